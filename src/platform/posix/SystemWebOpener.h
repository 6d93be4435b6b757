// Opening a web page with xdg-open, without a shell and without waiting for the browser.
#pragma once

#include "engine/services/WebOpener.h"

namespace bw::platform {

// Starts xdg-open (found on PATH) with the address as its one argument and returns as soon as it
// has started. xdg-open runs in a session of its own, as no child of the game: it may outlive
// the game and is never left as a zombie. Its standard input and output are /dev/null, so it
// cannot read the game's input or print into its output.
class SystemWebOpener : public IWebOpener {
 public:
  bool Open(std::string_view url) override;
};

}  // namespace bw::platform

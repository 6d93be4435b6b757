// Opening a web page in a new browser tab, with no way back into the game's page.
#pragma once

#include "engine/services/WebOpener.h"

namespace bw::platform {

// window.open with "noopener,noreferrer": the opened page gets no handle on the game. The browser
// does not say whether a pop-up blocker stopped it, so an http(s) address counts as opened.
class WebOpener : public IWebOpener {
 public:
  bool Open(std::string_view url) override;
};

}  // namespace bw::platform

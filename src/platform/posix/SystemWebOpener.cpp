// The desktop's browser, started apart from the game.
#include "platform/posix/SystemWebOpener.h"

#include "platform/posix/DetachedProcess.h"

namespace bw::platform {

bool SystemWebOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) return false;
  return StartDetached("xdg-open", {std::string(url)});
}

}  // namespace bw::platform

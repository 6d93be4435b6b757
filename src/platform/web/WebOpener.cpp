// The browser's new tab.
#include "platform/web/WebOpener.h"

#include <emscripten.h>

#include <string>

namespace {
// clang-format off
EM_JS(void, bw_open_page, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on
}  // namespace

namespace bw::platform {

bool WebOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) return false;
  bw_open_page(std::string(url).c_str());
  return true;
}

}  // namespace bw::platform

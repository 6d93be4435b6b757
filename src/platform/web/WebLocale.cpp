// The browser's language tag, read once.
#include "platform/web/WebLocale.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/web/LanguageTag.h"

namespace {
// clang-format off
EM_JS(char*, bw_browser_language, (), {
  const tag = (typeof navigator !== "undefined" && navigator.language) || "";
  const size = lengthBytesUTF8(tag) + 1;
  const p = _malloc(size);
  stringToUTF8(tag, p, size);
  return p;
});
// clang-format on
}  // namespace

namespace bw::platform {

WebLocale::WebLocale() {
  char* p = bw_browser_language();
  const LanguageTag tag = ParseLanguageTag(p ? p : "");
  std::free(p);
  language_ = tag.language;
  numberLocale_ = tag.numberLocale;
}

}  // namespace bw::platform

// The browser's language tag, read once.
#include "platform/web/WebLocale.h"

#include <emscripten.h>

#include <cctype>
#include <cstdlib>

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

std::string BrowserLanguage() {
  char* p = bw_browser_language();
  std::string tag = p ? p : "";
  std::free(p);
  return tag;
}
}  // namespace

namespace bw::platform {

WebLocale::WebLocale() : WebLocale(BrowserLanguage()) {}

WebLocale::WebLocale(std::string tag) {
  if (tag.empty()) tag = "en-US";
  // "sr-Latn-RS": the language, then the region (two letters or three digits) where there is one.
  std::string language = tag.substr(0, tag.find_first_of("-_"));
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string region;
  std::size_t from = language.size();
  while (from < tag.size()) {
    const std::size_t begin = from + 1;
    const std::size_t end = tag.find_first_of("-_", begin);
    const std::string part = tag.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (part.size() == 2 || (part.size() == 3 && std::isdigit(static_cast<unsigned char>(part[0])))) {
      region = part;
      for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      break;
    }
    if (end == std::string::npos) break;
    from = end;
  }
  language_ = language;
  numberLocale_ = region.empty() ? language : language + "_" + region;
}

}  // namespace bw::platform

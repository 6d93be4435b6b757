// Reading a language tag.
#include "platform/web/LanguageTag.h"

#include <cctype>

namespace bw::platform {

namespace {
// Judges a part by its shape alone, not by a list of real regions: in "sr-Latn-RS" the four
// letters of "Latn" fail and "RS" passes, and so would "419".
bool IsRegion(std::string_view part) {
  auto all = [&](int (*is)(int)) {
    for (char c : part)
      if (!is(static_cast<unsigned char>(c))) return false;
    return true;
  };
  return (part.size() == 2 && all(std::isalpha)) || (part.size() == 3 && all(std::isdigit));
}
}  // namespace

LanguageTag ParseLanguageTag(std::string_view tag) {
  if (tag.empty()) return {"en", "en_US"};
  LanguageTag result;
  std::size_t begin = 0;
  // The first part becomes the language whatever its shape; later parts are passed over until one
  // looks like a region, so "sr-Latn-RS" gives "sr" and "sr_RS".
  for (bool first = true;; first = false) {
    const std::size_t end = tag.find_first_of("-_", begin);
    const std::string_view part = tag.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    if (first) {
      for (char c : part) result.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (IsRegion(part)) {
      std::string region;
      for (char c : part) region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      result.numberLocale = result.language + "_" + region;
      return result;
    }
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  // No part was a region: "en" gives "en" for both fields.
  result.numberLocale = result.language;
  return result;
}

}  // namespace bw::platform

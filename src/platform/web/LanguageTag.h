// A browser's language tag ("ru-RU", "en", "sr-Latn-RS") as the game's language code and number
// locale. Plain text work, apart from the browser, so that it is tested on the desktop too.
#pragma once

#include <string>
#include <string_view>

namespace bw::platform {

struct LanguageTag {
  std::string language;      // "ru": the tag's first part, in lower case
  std::string numberLocale;  // "ru_RU": with the region (two letters or three digits) where there is one
};

// An empty tag is the untranslated, English one: "en" and "en_US".
LanguageTag ParseLanguageTag(std::string_view tag);

}  // namespace bw::platform

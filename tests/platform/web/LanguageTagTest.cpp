// The browser's language tag as the game's language and number locale.
#include "platform/web/LanguageTag.h"

#include <gtest/gtest.h>

namespace bw::platform {
namespace {

TEST(LanguageTagTest, LanguageAndRegion) {
  struct Case {
    const char* tag;
    const char* language;
    const char* numberLocale;
  };
  const Case cases[] = {
      {"ru-RU", "ru", "ru_RU"},
      {"en-US", "en", "en_US"},
      {"en", "en", "en"},
      {"", "en", "en_US"},          // no tag at all: untranslated
      {"DE-de", "de", "de_DE"},     // case as the game writes it
      {"sr-Latn-RS", "sr", "sr_RS"},  // a script before the region
      {"es-419", "es", "es_419"},   // a numeric region
      {"zh-Hant", "zh", "zh"},      // a script and no region
      {"uk_UA", "uk", "uk_UA"},     // the underscore some systems report
      {"be-", "be", "be"},
  };
  for (const Case& c : cases) {
    const LanguageTag t = ParseLanguageTag(c.tag);
    EXPECT_EQ(t.language, c.language) << c.tag;
    EXPECT_EQ(t.numberLocale, c.numberLocale) << c.tag;
  }
}

}  // namespace
}  // namespace bw::platform

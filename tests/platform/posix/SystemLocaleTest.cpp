// The system locale, read from the environment as a desktop does.
#include "platform/posix/SystemLocale.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace bw {
namespace {

// Checks how SystemLocale turns the four locale variables into a language and a number locale.
// Each table row is written into the real process environment, then a fresh SystemLocale is asked
// for both answers. The environment is shared by the whole process, so the fixture saves it before
// each row and restores it afterwards.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

struct LocaleCase {
  const char* name;
  const char* lcAll;
  const char* lcMessages;
  const char* lcNumeric;
  const char* lang;
  const char* language;
  const char* numberLocale;
};

class ServicesSystemLocaleTest : public ::testing::TestWithParam<LocaleCase> {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to an empty string. The text is
      // copied because a later setenv may invalidate the pointer from getenv.
      saved_.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    // saved_ was filled in the order of kNames, so one index pairs each name with its old value.
    for (std::size_t i = 0; i < std::size(kNames); ++i) Put(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  static void Put(const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"};

 private:
  std::vector<std::optional<std::string>> saved_;
};

TEST_P(ServicesSystemLocaleTest, FollowsTheDesktopsVariables) {
  const LocaleCase& c = GetParam();
  // All four are written for each row, null meaning removed, so nothing from the host's own
  // environment reaches the result.
  Put("LC_ALL", c.lcAll);
  Put("LC_MESSAGES", c.lcMessages);
  Put("LC_NUMERIC", c.lcNumeric);
  Put("LANG", c.lang);
  platform::SystemLocale locale;
  EXPECT_EQ(locale.SystemLanguage(), c.language);
  EXPECT_EQ(locale.NumberLocale(), c.numberLocale);
}

// In CategoriesApart the language be comes from LC_MESSAGES and de_DE from LC_NUMERIC, with LANG
// unused. In Posix only the messages category is overridden, so numbers still follow LANG to
// ru_RU.
INSTANTIATE_TEST_SUITE_P(
    Environments, ServicesSystemLocaleTest,
    ::testing::Values(LocaleCase{"LangOnly", nullptr, nullptr, nullptr, "ru_RU.UTF-8", "ru", "ru_RU"},
                      LocaleCase{"LcAllWins", "uk_UA.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", "uk",
                                 "uk_UA"},
                      LocaleCase{"CategoriesApart", nullptr, "be_BY.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "be",
                                 "de_DE"},
                      LocaleCase{"EmptyMeansUnset", "", "", "", "ru_RU", "ru", "ru_RU"},
                      LocaleCase{"Modifier", nullptr, nullptr, nullptr, "sr_RS@latin", "sr", "sr_RS"},
                      LocaleCase{"NothingSet", nullptr, nullptr, nullptr, nullptr, "en", "en_US"},
                      LocaleCase{"PlainC", nullptr, nullptr, nullptr, "C", "en", "en_US"},
                      LocaleCase{"CUtf8", "C.UTF-8", nullptr, nullptr, "ru_RU.UTF-8", "en", "en_US"},
                      LocaleCase{"Posix", nullptr, "POSIX", nullptr, "ru_RU.UTF-8", "en", "ru_RU"}),
    CaseName<LocaleCase>);

}  // namespace
}  // namespace bw

// The game's configuration: the shipped file holds every value; a broken or partial file is
// logged and leaves values empty, and the password never reaches the log.
#include "app/GameConfig.h"

#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace bw::testing {
namespace {

TEST(GameConfigTest, TheShippedFileHoldsEveryValue) {
  MemoryStorage storage;
  CopyShippedAssets(storage);
  MemoryLog log;
  const app::GameConfig c = app::GameConfig::Read(storage, log);
  // Read logs a line for a value it can't find, so an empty log shows that none is missing; the
  // privacy URL is empty text and still counts as present.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(c.privacyUrl, "") << "the game's own privacy page";
  EXPECT_EQ(c.entryLogin.size(), 1u);
  EXPECT_EQ(c.entryPassword.size(), 1u);
  for (const std::string* unit : {&c.adUnits.banner, &c.adUnits.interstitial, &c.adUnits.rewarded, &c.adUnits.appOpen})
    EXPECT_TRUE(unit->starts_with("ca-app-pub-")) << *unit;
}

struct BrokenCase {
  const char* name;
  const char* text;
  // The exact number of lines Parse must log for the text, so a value reported twice or passed
  // over fails the case.
  std::size_t logLines;
};

class BrokenConfig : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenConfig, IsLoggedAndLeavesTheValuesEmpty) {
  MemoryLog log;
  const app::GameConfig c = app::GameConfig::Parse(GetParam().text, log);
  EXPECT_EQ(log.lines.size(), GetParam().logLines);
  EXPECT_TRUE(c.entryPassword.empty());
  // Only the onlyTheUrl text contains this word, as its URL, so there the check shows that the
  // lines about the missing values don't quote the one that was read.
  for (const auto& line : log.lines) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}

// Text that is no JSON object costs one line in all, otherwise each bad value costs one: the
// numeric password gives 1, as the empty ad units pass, and a lone URL leaves login, password and
// four ad units, 6.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenConfig,
    ::testing::Values(BrokenCase{"notJson", "{\"entry\": ", 1}, BrokenCase{"array", "[1, 2]", 1},
                      BrokenCase{"passwordNotText",
                                 R"({"privacyPolicyUrl": "https://a.b/", "entry": {"login": "x", "password": 7},
                                     "adUnits": {"banner": "", "interstitial": "", "rewarded": "", "appOpen": ""}})",
                                 1},
                      BrokenCase{"onlyTheUrl", R"({"privacyPolicyUrl": "secret"})", 6}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GameConfigTest, AMissingFileIsLogged) {
  MemoryStorage storage;
  MemoryLog log;
  const app::GameConfig c = app::GameConfig::Read(storage, log);
  EXPECT_TRUE(c.privacyUrl.empty());
  // Stops the test here on an empty log, since the next line indexes the first entry.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find("/assets/config.json"), std::string::npos) << log.lines[0].text;
}

}  // namespace
}  // namespace bw::testing

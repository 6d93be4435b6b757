// The privacy control of the consent screen and the settings panel: the game's own page when the
// configuration names none (or the one it names cannot be opened), the web page otherwise; the
// own page leafed through, closed, in the player's language, and taking every press while up.
#include "screens/PrivacyPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Navigation.h"
#include "base/StoredKeys.h"
#include "engine/services/WebOpener.h"
#include "support/GameFixture.h"

namespace bw::testing {
namespace {

class RefusingWebOpener : public IWebOpener {
 public:
  bool Open(std::string_view url) override {
    asked.emplace_back(url);
    return false;
  }
  std::vector<std::string> asked;
};

struct PrivacyCase {
  const char* name;
  const char* scene;
  const char* url;      // the configuration's address
  bool browserRefuses;  // no browser could be started
  bool ownPage;         // the game's own page is shown
};

class PrivacyControl : public GameFixture, public ::testing::WithParamInterface<PrivacyCase> {
 protected:
  void Configure(const std::string& url) {
    Storage().files()[Storage().AssetPath("config.json")] =
        R"({"privacyPolicyUrl": ")" + url + R"(", "entry": {"login": "b", "password": "7"},
            "adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r", "appOpen": "a"}})";
  }
  // Opens the scene and presses its privacy control with the pointer; returns the page's path.
  std::string PressPrivacy(const std::string& scene) {
    app::RegisterScenes(engine);
    engine.LoadScene(scene);
    engine.Frame();
    if (scene == "LoadAd") {
      ClickOn("consent/privacy");
      return "privacyPage";
    }
    ClickOn("Settings/open");
    ClickOn("Settings/settings/privacy");
    return "Settings/privacyPage";
  }
};

TEST_P(PrivacyControl, ShowsTheRightPage) {
  const PrivacyCase& c = GetParam();
  Configure(c.url);
  auto refusing = std::make_shared<RefusingWebOpener>();
  if (c.browserRefuses) engine.services().web = refusing;
  const std::string page = PressPrivacy(c.scene);
  EXPECT_EQ(Find(page).activeInHierarchy(), c.ownPage);
  if (c.browserRefuses) {
    EXPECT_EQ(refusing->asked, std::vector<std::string>{c.url});
    EXPECT_TRUE(dynamic_cast<MemoryLog&>(engine.log()).Contains("the privacy page " + std::string(c.url) +
                                                                   " could not be opened; the game's own page is shown"));
  } else {
    const auto& opened = dynamic_cast<RecordingWebOpener&>(*engine.services().web).opened;
    EXPECT_EQ(opened.size(), c.ownPage ? 0u : 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, PrivacyControl,
    ::testing::Values(PrivacyCase{"consentOwnPage", "LoadAd", "", false, true},
                      PrivacyCase{"settingsOwnPage", "Game", "", false, true},
                      PrivacyCase{"consentWebPage", "LoadAd", "https://example.org/privacy", false, false},
                      PrivacyCase{"settingsWebPage", "Game", "https://example.org/privacy", false, false},
                      PrivacyCase{"notAWebAddress", "Game", "builtin", false, true},
                      PrivacyCase{"consentNoBrowser", "LoadAd", "https://example.org/privacy", true, true},
                      PrivacyCase{"settingsNoBrowser", "Game", "https://example.org/privacy", true, true}),
    [](const auto& p) { return std::string(p.param.name); });

class OwnPrivacyPage : public PrivacyControl {};

// Leafed through with the pointer from the first page to the last and back; the ends are
// greyed out; Escape closes it as its close control does.
TEST_F(OwnPrivacyPage, LeafsThroughItsPagesAndCloses) {
  Configure("");
  const std::string page = PressPrivacy("LoadAd");
  PrivacyPage& own = Get<PrivacyPage>(page);
  const std::string& body = TextAt(page + "/sheet/body");
  EXPECT_EQ(body.rfind("What the game keeps.", 0), 0u) << body;
  EXPECT_NE(body.find("data folder"), std::string::npos);
  EXPECT_NE(body.find("browser"), std::string::npos);
  EXPECT_EQ(TextAt(page + "/sheet/pageNumber"), "1 / 4");
  EXPECT_FALSE(Get<Button>(page + "/sheet/back").interactable);
  for (const char* start : {"Advertising.", "No account.", "Removing it all."}) {
    ClickOn(page + "/sheet/next");
    EXPECT_EQ(body.rfind(start, 0), 0u) << body;
  }
  EXPECT_EQ(TextAt(page + "/sheet/pageNumber"), "4 / 4");
  EXPECT_FALSE(Get<Button>(page + "/sheet/next").interactable);
  ClickOn(page + "/sheet/next");
  EXPECT_EQ(own.Page(), 3);
  ClickOn(page + "/sheet/back");
  EXPECT_EQ(own.Page(), 2);
  ClickOn(page + "/sheet/close");
  EXPECT_FALSE(own.IsOpen());
  ClickOn("consent/privacy");
  EXPECT_EQ(own.Page(), 0) << "it opens on its first page";
  EXPECT_TRUE(app::CloseTopPanel(engine));
  engine.Frame();
  EXPECT_FALSE(own.IsOpen());
}

// While it is up, a press on the consent screen's answer under it answers nothing.
TEST_F(OwnPrivacyPage, TakesThePressesMeantForTheScreenUnderIt) {
  Configure("");
  PressPrivacy("LoadAd");
  ClickOn("consent/accept");
  engine.Frame();
  EXPECT_EQ(engine.CurrentScene(), "LoadAd");
  EXPECT_EQ(engine.settings().GetInt(keys::kStartNpa), 0);
}

// In Russian, and following a switch of the language in the settings.
TEST_F(OwnPrivacyPage, SpeaksThePlayersLanguage) {
  Configure("");
  engine.settings().SetString(keys::kLanguage, "ru_RU");
  const std::string page = PressPrivacy("Game");
  const std::string& body = TextAt(page + "/sheet/body");
  EXPECT_EQ(body.rfind("Что хранит игра.", 0), 0u) << body;
  EXPECT_EQ(TextAt(page + "/sheet/title"), "Политика конфиденциальности");
  ClickOn(page + "/sheet/close");
  ClickOn("Settings/settings/en_US");
  ClickOn("Settings/settings/privacy");
  EXPECT_EQ(body.rfind("What the game keeps.", 0), 0u) << body;
}

}  // namespace
}  // namespace bw::testing

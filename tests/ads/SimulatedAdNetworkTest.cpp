// The simulated network: the load delay in the game's time, the full-screen tip card with its
// countdown and close control, the reward on closing, the texts, a scene that goes while an
// advertisement shows, a scene without a screen, and a revival played through it end to end.
#include "ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/SimulatedAdScreen.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "localisation/LoadLocalizahen.h"

namespace bw::testing {
namespace {

class SimulatedAdsTest : public ::testing::Test {
 protected:
  Engine engine{Services::ForTests()};
  std::shared_ptr<SimulatedAdNetwork> net = std::make_shared<SimulatedAdNetwork>(engine.services().log);
  SimulatedAdScreen::TextLookup lookup;  // the scene's texts; none by default

  void SetUp() override {
    engine.services().ads = net;
    // A scene with something of its own to tap, and the network's screen.
    engine.RegisterScene("Ads", 0, [this](GameObject& root) {
      root.CreateChild("game").AddComponent<Button>();
      SimulatedAdScreen& screen = root.CreateChild("adScreen").AddComponent<SimulatedAdScreen>();
      if (lookup) screen.text = lookup;
    });
    engine.RegisterScene("Bare", 1, [](GameObject&) {});
    engine.LoadScene("Ads");
  }

  std::unique_ptr<IRewardedAd> LoadedRewarded() {
    auto ad = net->CreateRewarded("r");
    ad->OnAdLoaded.Add({this, 0}, [this] { ++loadedReports; });
    ad->OnUserEarnedReward.Add({this, 0}, [this](const AdReward& r) { rewards.push_back(r); });
    ad->LoadAd({});
    engine.RunFrames(2 * 60 + 1);
    return ad;
  }

  GameObject* Overlay() { return engine.SceneRoot().FindChild("adOverlay"); }
  // A part of the overlay by the names on its way down: "close/label".
  GameObject& Part(std::string_view path) {
    GameObject* o = Overlay() ? Overlay()->FindPath(path) : nullptr;
    if (o == nullptr) throw std::runtime_error("no overlay part " + std::string(path));
    return *o;
  }
  const std::string& PartText(const char* name) { return Part(name).GetComponent<Text>()->text(); }
  void TapClose() { Part("close").GetComponent<Button>()->Tap(); }

  int loadedReports = 0;
  std::vector<AdReward> rewards;
};

// A load asked for between frames is answered in the frame two seconds later.
TEST_F(SimulatedAdsTest, AnAdvertisementLoadsTwoSecondsAfterItIsAskedFor) {
  auto ad = net->CreateRewarded("r");
  ad->OnAdLoaded.Add({this, 0}, [this] { ++loadedReports; });
  ad->LoadAd({});
  engine.RunFrames(2 * 60);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(loadedReports, 0);
  engine.RunFrames(1);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(loadedReports, 1);
  engine.RunFrames(600);
  EXPECT_EQ(loadedReports, 1);
}

TEST_F(SimulatedAdsTest, ARewardedAdvertisementCountsDownOffersTheCloseAndRewardsOnClosing) {
  auto ad = LoadedRewarded();
  ad->Show();
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(engine.SceneRoot().children().back().get(), Overlay());  // over everything
  const Rect r = ScreenRect(*Overlay());
  EXPECT_EQ((std::vector<float>{r.x, r.y, r.width, r.height}), (std::vector<float>{270, 480, 540, 960}));
  EXPECT_EQ(PartText("title"), "tipTitle");  // no language: the keys show
  EXPECT_EQ(PartText("tip"), "tipVents");
  EXPECT_EQ(PartText("countdown"), "adCountdown 5");
  EXPECT_FALSE(Part("close").activeSelf());
  TapClose();  // not there yet
  EXPECT_TRUE(rewards.empty());

  engine.RunFrames(61);
  EXPECT_EQ(PartText("countdown"), "adCountdown 4");
  engine.RunFrames(4 * 60 - 1);
  EXPECT_EQ(PartText("countdown"), "adCountdown 1");
  EXPECT_FALSE(Part("close").activeSelf());
  engine.RunFrames(1);
  EXPECT_TRUE(Part("close").activeSelf());
  EXPECT_FALSE(Part("countdown").activeSelf());
  EXPECT_EQ(PartText("close/label"), "close");
  EXPECT_EQ(net->Showing(), AdKind::Rewarded);

  TapClose();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].amount, 1.0);
  EXPECT_EQ(rewards[0].type, "tip");
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_FALSE(net->Showing());
}

TEST_F(SimulatedAdsTest, TheTextsComeFromTheScenesLookupAndTheTipsTakeTurns) {
  const std::map<std::string, std::string, std::less<>> texts = {
      {"tipTitle", "Tip"}, {"adCountdown", "Close in {0} s"}, {"tipExchangers", "Exchangers move heat"}};
  lookup = [&texts](std::string_view key) {
    auto it = texts.find(key);
    return it == texts.end() ? std::string(key) : it->second;
  };
  engine.LoadScene("Ads");
  auto inters = net->CreateInterstitial("i");
  for (const char* tip : {"tipVents", "tipExchangers", "tipFullStore", "tipVents"}) {
    inters->LoadAd({});
    engine.RunFrames(2 * 60 + 1);
    inters->Show();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(PartText("title"), "Tip");
    EXPECT_EQ(PartText("countdown"), "Close in 5 s");
    EXPECT_EQ(PartText("tip"), texts.count(tip) ? texts.at(tip) : std::string(tip));
    engine.RunFrames(5 * 60 + 1);
    TapClose();
    EXPECT_FALSE(net->Showing());
  }
  EXPECT_EQ(net->ShowCount(AdKind::Interstitial), 4);
  EXPECT_TRUE(rewards.empty());
}

// The overlay goes with the scene and the show ends unrewarded; a load still waiting when the
// scene went is answered by the next scene's screen.
TEST_F(SimulatedAdsTest, ASceneThatGoesTakesTheAdvertisementWithItUnrewarded) {
  auto ad = LoadedRewarded();
  ad->Show();
  ad->LoadAd({});
  engine.RunFrames(60);
  engine.LoadScene("Ads");
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_FALSE(net->Showing());
  EXPECT_TRUE(rewards.empty());
  EXPECT_FALSE(ad->IsLoaded());
  engine.RunFrames(2 * 60 + 1);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(loadedReports, 2);
}

TEST_F(SimulatedAdsTest, WithoutAScreenLoadsWaitAndShowsEndAtOnce) {
  auto ad = LoadedRewarded();
  engine.LoadScene("Bare");
  EXPECT_FALSE(net->HasScreen());
  ad->Show();
  EXPECT_FALSE(net->Showing());
  EXPECT_TRUE(rewards.empty());
  ad->LoadAd({});
  engine.RunFrames(600);
  EXPECT_FALSE(ad->IsLoaded());
  engine.LoadScene("Ads");
  engine.RunFrames(2 * 60 + 1);
  EXPECT_TRUE(ad->IsLoaded());
}

// ---- in the game -----------------------------------------------------------------------------

class SimulatedAdsInTheGame : public AdmobppFixture {
 protected:
  void SetUp() override { engine.services().ads = std::make_shared<SimulatedAdNetwork>(engine.services().log); }
};

// The whole way back from a meltdown through an advertisement: it loads, plays its countdown,
// and closing it revives the reactor. The next one has loaded meanwhile, so the controls stay on.
TEST_F(SimulatedAdsInTheGame, ARevivalThroughTheSimulatedNetwork) {
  engine.settings().SetInt("GameOver", 1);
  Item save = FreshSave();
  save.many = 1000;
  save.maxen = 5000;
  StartGame(save);
  Admobpp& ads = Ads();
  EXPECT_FALSE(ControlsOn());
  engine.RunFrames(2 * 60);
  ASSERT_TRUE(ControlsOn());

  ads.ShowVideoAdGameOwer();
  ASSERT_EQ(engine.SceneRoot().children().back()->name(), "adOverlay");
  engine.RunFrames(5 * 60 + 1);
  Tap("adOverlay/close");
  EXPECT_EQ(gl().many, 1150);
  EXPECT_EQ(gl().maxEnergy, 100);
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 0);
  EXPECT_TRUE(ControlsOn());
  engine.RunFrames(40);
  EXPECT_FALSE(gl().panelGameOver->activeSelf());
  EXPECT_EQ(engine.SceneRoot().FindChild("adOverlay"), nullptr);
}

// One language at a time: a switch in the settings reaches the banner at once, and the tip card
// whether it opens after the switch or is on screen when the language changes (a script's call).
TEST_F(SimulatedAdsInTheGame, TheBannerAndTheTipCardFollowTheLanguage) {
  StartGame(FreshSave());
  engine.RunFrames(2 * 60 + 1);
  const std::string& banner = TextAt("adBanner/text");
  EXPECT_EQ(banner, "Advertisement · Brumewick tips: vents keep the hull cool");
  ClickOn("Settings/open");
  ClickOn("Settings/settings/ru_RU");
  EXPECT_EQ(banner, "Реклама · Советы Brumewick: вентиляторы охлаждают корпус");
  ClickOn("Settings/settings/close");

  ClickOn("GameLogic/controls/adMoney");
  ASSERT_NE(engine.SceneRoot().FindChild("adOverlay"), nullptr);
  EXPECT_EQ(TextAt("adOverlay/title"), "Совет");
  EXPECT_EQ(TextAt("adOverlay/countdown"), "Закрыть можно через 5 с");
  EXPECT_EQ(TextAt("adOverlay/close/label"), "Закрыть");

  LoadLocalizahen::loadLocalizahen(engine)->SetCurrentLanguage("en_US");
  EXPECT_EQ(TextAt("adOverlay/title"), "Tip");
  EXPECT_EQ(TextAt("adOverlay/countdown"), "You can close it in 5 s");
  EXPECT_EQ(TextAt("adOverlay/close/label"), "Close");
  EXPECT_EQ(TextAt("adOverlay/tip").rfind("Vents shed heat", 0), 0u) << TextAt("adOverlay/tip");
  EXPECT_EQ(banner, "Advertisement · Brumewick tips: vents keep the hull cool");
  engine.RunFrames(60);
  EXPECT_EQ(TextAt("adOverlay/countdown"), "You can close it in 4 s");
}

}  // namespace
}  // namespace bw::testing

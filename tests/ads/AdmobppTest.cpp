// The advertising controller in the game scene: the rewards fixed at the start, the ready flag
// and the controls, "npa" on every request, what each rewarded request grants, the loading panel,
// the draws for interstitials and the app-open advertisement, the revival through an
// advertisement, and what happens when the scene goes.
#include "ads/Admobpp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "screens/GameOverBah.h"

namespace bw::testing {
namespace {

using AdmobppTest = AdmobppFixture;

// ---- rewards ---------------------------------------------------------------------------------

struct RewardCase {
  std::int64_t money, atoms;
  std::int64_t moneyReward, atomReward;
  const char* moneyText;
  const char* atomText;
};

class RewardAmounts : public AdmobppTest, public ::testing::WithParamInterface<RewardCase> {};

// 15 % on exact decimals, ties to the even integer; below 20 the fallback (70 money, 50 atoms).
TEST_P(RewardAmounts, AreFifteenPercentOfWhatThePlayerHoldsAtTheStart) {
  const RewardCase c = GetParam();
  Admobpp& ads = Open(c.money, c.atoms);
  EXPECT_EQ(ads.many, c.moneyReward);
  EXPECT_EQ(ads.atomel, c.atomReward);
  EXPECT_EQ(TextAt(std::string(kForMoney) + "/reward"), c.moneyText);
  EXPECT_EQ(TextAt(std::string(kForAtoms) + "/reward"), c.atomText);
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardAmounts,
    ::testing::Values(RewardCase{129, 10, 70, 50, "+70", "+50"},        // 19.35 -> 19; 1.5 -> 2: both below 20
                      RewardCase{130, 130, 20, 20, "+20", "+20"},       // 19.5 -> 20
                      RewardCase{1000, 200, 150, 30, "+150", "+30"},
                      RewardCase{190, 170, 28, 26, "+28", "+26"},       // 28.5 -> 28, 25.5 -> 26
                      RewardCase{100000, 0, 15000, 50, "+15K", "+50"},  // suffix form
                      RewardCase{-5000, -1, 70, 50, "+70", "+50"},
                      RewardCase{kMax, kMax, 1383505805528216371, 1383505805528216371, "+1.38Qn", "+1.38Qn"}));

// The rewards are fixed at the start: a later change of money changes nothing, and the
// advertisement's own amount is not used.
TEST_F(AdmobppTest, TheRewardStaysAsComputedWhenMoneyChangesLater) {
  Open(1000, 200);
  gl().many = 1'000'000;
  Net().ReportLoaded();
  Tap(kForMoney);
  ASSERT_TRUE(Net().ReportReward(999, "coins"));
  EXPECT_EQ(gl().many, 1'000'150);
  EXPECT_EQ(gl().atommany, 200);
  EXPECT_TRUE(Log().Contains("HandleRewardedAdRewarded event received for 999 coins"));
}

// ---- set-up ----------------------------------------------------------------------------------

TEST_F(AdmobppTest, TheSetUpPausesTheReactorAndAsksForEveryKindOnce) {
  StartGame(FreshSave());
  EXPECT_TRUE(gl().pause);
  EXPECT_FALSE(ControlsOn());
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Net().InitializeCalls(), 1);
  EXPECT_EQ(Net().RequestCount(AdKind::Interstitial), 1u);
  EXPECT_EQ(Net().RequestCount(AdKind::Rewarded), 1u);
  EXPECT_EQ(Net().RequestCount(AdKind::Banner), 1u);
  EXPECT_EQ(Net().RequestCount(AdKind::AppOpen), 1u);
  EXPECT_EQ(Net().requests()[0].unit, "unit-app-open");
  EXPECT_EQ(Net().LiveAds(AdKind::Banner), 1u);
  EXPECT_EQ(Ads().rewardedAd->OnAdLoaded.Count(), 1u);
  EXPECT_EQ(Ads().rewardedAd->OnUserEarnedReward.Count(), 1u);
  EXPECT_TRUE(Log().Contains("ad request rewarded unit=unit-rewarded npa=0"));
}

// ---- the ready flag and the controls ---------------------------------------------------------

TEST_F(AdmobppTest, TheControlsWorkOnlyFromALoadUntilTheNextReward) {
  Admobpp& ads = Open(1000, 200);
  Tap(kForAtoms);  // not interactive: nothing happens
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(ads.atom);

  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(Net().ReportLoaded(), 1);
    EXPECT_TRUE(ads.adload);
    EXPECT_TRUE(ControlsOn());
    Tap(kForAtoms);
    EXPECT_EQ(Net().Showing(), AdKind::Rewarded);
    EXPECT_FALSE(ads.adload);
    EXPECT_TRUE(ControlsOn());  // until the reward arrives
    ASSERT_TRUE(Net().ReportReward(10, "coins"));
    EXPECT_FALSE(ControlsOn());
    EXPECT_EQ(gl().atommany, 200 + 30 * (round + 1));
  }
  EXPECT_EQ(Log().Count("HandleRewardedAdRewarded event received for 10 coins"), 2u);
  EXPECT_EQ(Net().RequestCount(AdKind::Rewarded), 3u);  // the start's and one after each show
}

// The next advertisement, asked for right after the show, may finish loading while the current
// one still plays: its "loaded" came before the reward, so the reward must not switch the
// controls off for good.
TEST_F(AdmobppTest, ANextAdvertisementLoadedDuringTheShowKeepsTheControlsOn) {
  Admobpp& ads = Open();
  Net().ReportLoaded();
  Tap(kForMoney);
  ASSERT_EQ(Net().ReportLoaded(), 1);
  ASSERT_TRUE(Net().ReportReward(1, "coins"));
  EXPECT_TRUE(ControlsOn());
  EXPECT_TRUE(ads.adload);
  Tap(kForMoney);
  EXPECT_EQ(Net().Showing(), AdKind::Rewarded);
}

// How each request treats the ready flag: the atoms and revival requests clear it, the money
// request leaves it.
TEST_F(AdmobppTest, TheMoneyRequestLeavesTheReadyFlagTheOthersClearIt) {
  Admobpp& ads = Open();
  struct Step {
    void (Admobpp::*request)();
    bool flagAfter;
  };
  for (const Step& s : {Step{&Admobpp::ShowVideoAdMany, true}, Step{&Admobpp::ShowVideoAdElite, false},
                        Step{&Admobpp::ShowVideoAdGameOwer, false}}) {
    Net().Close();
    Net().ReportLoaded();
    ASSERT_TRUE(ads.adload);
    (ads.*s.request)();
    EXPECT_EQ(ads.adload, s.flagAfter);
    EXPECT_EQ(Net().Showing(), AdKind::Rewarded);
  }
}

// ---- "npa" -----------------------------------------------------------------------------------

struct NpaCase {
  bool stored;
  std::int32_t value;
  const char* expected;
};

class NpaOnEveryRequest : public AdmobppTest, public ::testing::WithParamInterface<NpaCase> {};

TEST_P(NpaOnEveryRequest, CarriesTheStoredChoiceAlsoOnTheLoadsAfterAShow) {
  const NpaCase c = GetParam();
  if (c.stored) engine.settings().SetInt("npagame", c.value);
  Admobpp& ads = Open();
  ScriptAdDraws({0, 0});
  Net().ReportLoaded(AdKind::Interstitial);
  ads.AdShowInters();
  Net().Close();
  Net().ReportLoaded();
  ads.ShowVideoAdElite();
  Net().ReportReward(1, "coins");
  Net().ReportLoaded();
  ads.ShowVideoAdGameOwer();
  ads.ShowBanner();

  EXPECT_EQ(ads.npaValue, c.value);
  EXPECT_EQ(Net().RequestCount(AdKind::Interstitial), 2u);
  EXPECT_EQ(Net().RequestCount(AdKind::Rewarded), 3u);
  EXPECT_EQ(Net().RequestCount(AdKind::Banner), 2u);
  EXPECT_EQ(Net().RequestCount(AdKind::AppOpen), 1u);
  EXPECT_EQ(Net().RequestsWithout("npa"), 0u);
  EXPECT_EQ(Net().DistinctExtraValues("npa"), std::set<std::string>{c.expected});
  EXPECT_EQ(ads.request1.Extra("npa"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NpaOnEveryRequest,
                         ::testing::Values(NpaCase{false, 0, "0"}, NpaCase{true, 0, "0"}, NpaCase{true, 1, "1"}));

// The consent screen's choice is read at the start: a change reaches the next entry.
TEST_F(AdmobppTest, AChangedChoiceReachesTheRequestsOfTheNextEntry) {
  Open();
  engine.settings().SetInt("npagame", 1);
  Net().ReportLoaded();
  Tap(kForMoney);
  const std::size_t before = Net().RequestCount();
  EXPECT_EQ(Net().DistinctExtraValues("npa"), std::set<std::string>{"0"});

  engine.LoadScene("Game");
  engine.Frame();
  ASSERT_GT(Net().RequestCount(), before);
  for (std::size_t k = before; k < Net().RequestCount(); ++k) EXPECT_EQ(Net().requests()[k].Extra("npa"), "1");
}

// ---- what each request grants ----------------------------------------------------------------

enum class Ask { Atoms, Money, Revival };

struct GrantCase {
  const char* name;
  std::vector<Ask> asks;  // each one shown and rewarded in turn
  std::int64_t money, atoms, capacity;
  std::int32_t gameOverStored;
};

class WhatARequestGrants : public AdmobppTest, public ::testing::WithParamInterface<GrantCase> {};

// From 1000 money and 200 atoms (rewards 150 and 30), on the game-over screen with a capacity
// of 5000.
TEST_P(WhatARequestGrants, FollowsTheMostRecentRequestForAtomsOrMoney) {
  const GrantCase c = GetParam();
  engine.settings().SetInt("GameOver", 1);
  Open(1000, 200, 5000);
  ASSERT_TRUE(GameOverPanel().activeSelf());
  for (Ask ask : c.asks) {
    Net().ReportLoaded();
    if (ask == Ask::Atoms) Tap(kForAtoms);
    if (ask == Ask::Money) Tap(kForMoney);
    if (ask == Ask::Revival) Ads().ShowVideoAdGameOwer();
    ASSERT_TRUE(Net().ReportReward(5, "coins"));
  }
  EXPECT_EQ(gl().many, c.money);
  EXPECT_EQ(gl().atommany, c.atoms);
  EXPECT_EQ(gl().maxEnergy, c.capacity);
  EXPECT_EQ(engine.settings().GetInt("GameOver"), c.gameOverStored);
  // Granted progress is written at once, though the reactor is paused and writes nothing.
  EXPECT_EQ(SavedItem().many, c.money);
  EXPECT_EQ(SavedItem().atom, c.atoms);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatARequestGrants,
    ::testing::Values(GrantCase{"atoms", {Ask::Atoms}, 1000, 230, 5000, 1},
                      GrantCase{"money", {Ask::Money}, 1150, 200, 5000, 1},
                      GrantCase{"revivalWithoutAnEarlierRequest", {Ask::Revival}, 1150, 200, 100, 0},
                      GrantCase{"revivalAfterAtoms", {Ask::Atoms, Ask::Revival}, 1000, 260, 100, 0},
                      GrantCase{"revivalAfterMoney", {Ask::Money, Ask::Revival}, 1300, 200, 100, 0},
                      GrantCase{"atomsAfterARevival", {Ask::Revival, Ask::Atoms}, 1150, 230, 100, 0}),
    [](const ::testing::TestParamInfo<GrantCase>& p) { return std::string(p.param.name); });

TEST_F(AdmobppTest, ARevivalThroughAnAdvertisementClosesThePanel) {
  engine.settings().SetInt("GameOver", 1);
  Admobpp& ads = Open(1000, 200, 5000);
  ASSERT_TRUE(GameOverPanel().activeSelf());
  Net().ReportLoaded();
  ads.ShowVideoAdGameOwer();
  engine.RunFrames(120);  // the advertisement plays; the panel waits for the reward
  EXPECT_TRUE(GameOverPanel().activeSelf());
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 1);
  ASSERT_TRUE(Net().ReportReward(5, "coins"));
  EXPECT_EQ(gl().maxEnergy, 100);
  EXPECT_EQ(gl().maxtempReactor, 1100);
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 0);
  EXPECT_EQ(SavedItem().maxen, 100);
  engine.RunFrames(40);
  EXPECT_FALSE(GameOverPanel().activeSelf());
}

// After a revival a money advertisement only adds money: the capacity bought since stays.
TEST_F(AdmobppTest, AMoneyAdvertisementAfterARevivalLeavesTheCapacity) {
  engine.settings().SetInt("GameOver", 1);
  Admobpp& ads = Open(1000, 200, 5000);
  Net().ReportLoaded();
  ads.ShowVideoAdGameOwer();
  Net().ReportReward(5, "coins");
  gl().maxEnergy = 700;
  engine.settings().SetInt("GameOver", 1);
  Net().ReportLoaded();
  Tap(kForMoney);
  Net().ReportReward(5, "coins");
  EXPECT_EQ(gl().maxEnergy, 700);
  EXPECT_EQ(gl().many, 1300);
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 1);
}

// ---- the loading panel -----------------------------------------------------------------------

TEST_F(AdmobppTest, ARequestWithNothingLoadedShowsThePanelForTwentyFiveSecondsAndGrantsNothing) {
  Admobpp& ads = Open(1000, 200);
  ads.ShowVideoAdGameOwer();
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(Net().Showing());
  engine.RunFrames(10 * 60);
  ads.ShowVideoAdMany();  // a second request starts a wait of its own
  EXPECT_EQ(engine.routines().PendingOf(&ads), 2u);
  Net().ReportLoaded();  // the panel stays: only a request shows the advertisement
  EXPECT_TRUE(ads.adload);
  // The first wait began between frames: it ends in the frame 25 s after it.
  engine.RunFrames(15 * 60);
  EXPECT_TRUE(PanelShown());
  engine.RunFrames(1);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(ads.adload);
  EXPECT_EQ(gl().many, 1000);
  EXPECT_EQ(gl().atommany, 200);
}

TEST_F(AdmobppTest, ARequestThatFindsTheAdvertisementLoadedHidesThePanelAndShowsIt) {
  Admobpp& ads = Open();
  ads.ShowVideoAdMany();
  ASSERT_TRUE(PanelShown());
  Net().ReportLoaded();
  ads.ShowVideoAdMany();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Net().Showing(), AdKind::Rewarded);
  Net().ReportReward(1, "coins");
  EXPECT_FALSE(PanelShown());
}

// ---- interstitials and the app-open advertisement --------------------------------------------

struct DrawCase {
  std::int32_t draw;
  bool loaded;
  bool shown;
};

class InterstitialDraw : public AdmobppTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(InterstitialDraw, ShowsForADrawUpToFourWhenOneIsLoaded) {
  const DrawCase c = GetParam();
  Admobpp& ads = Open();
  ScriptedStream& draws = ScriptAdDraws({c.draw});
  if (c.loaded) Net().ReportLoaded(AdKind::Interstitial);
  ads.AdShowInters();
  EXPECT_EQ(draws.draws, 1);
  EXPECT_EQ(Net().ShowCount(AdKind::Interstitial), c.shown ? 1 : 0);
  EXPECT_EQ(Net().RequestCount(AdKind::Interstitial), c.shown ? 2u : 1u);  // the next one at once
}

INSTANTIATE_TEST_SUITE_P(Cases, InterstitialDraw,
                         ::testing::Values(DrawCase{0, true, true}, DrawCase{4, true, true}, DrawCase{5, true, false},
                                           DrawCase{9, true, false}, DrawCase{0, false, false}));

class AppOpenDraw : public AdmobppTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(AppOpenDraw, ShowsForADrawOfEightOrNineWhenOneIsAvailable) {
  const DrawCase c = GetParam();
  if (c.loaded) {
    Net().RequestAppOpenAd("unit-app-open", AdRequest{});
    Net().ReportLoaded(AdKind::AppOpen);
  }
  ScriptedStream& draws = ScriptAdDraws({c.draw});
  Open();
  EXPECT_EQ(draws.draws, 1);
  EXPECT_EQ(Net().ShowCount(AdKind::AppOpen), c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppOpenDraw,
                         ::testing::Values(DrawCase{0, true, false}, DrawCase{7, true, false}, DrawCase{8, true, true},
                                           DrawCase{9, true, true}, DrawCase{9, false, false}));

// ---- the banner ------------------------------------------------------------------------------

TEST_F(AdmobppTest, OneBannerAtATimeAndDestroyingAMissingOneIsIgnored) {
  Admobpp& ads = Open();
  ads.ShowBanner();
  EXPECT_EQ(Net().LiveAds(AdKind::Banner), 1u);
  EXPECT_EQ(Net().RequestCount(AdKind::Banner), 2u);
  ads.DestroyBanner();
  ads.DestroyBanner();
  EXPECT_EQ(Net().LiveAds(AdKind::Banner), 0u);
  EXPECT_EQ(ads.bannerView, nullptr);
}

// ---- the scene goes --------------------------------------------------------------------------

TEST_F(AdmobppTest, AfterTheSceneGoesNothingTheNetworkReportsReachesTheController) {
  Open(1000, 200);
  Net().ReportLoaded();
  Tap(kForMoney);
  ASSERT_EQ(Net().Showing(), AdKind::Rewarded);
  engine.LoadScene("Home");
  engine.Frame();
  EXPECT_FALSE(Net().ReportReward(5, "coins"));
  EXPECT_EQ(Net().ReportLoaded(), 0);
  EXPECT_FALSE(Log().Contains("HandleRewardedAdRewarded event received for 5 coins"));
  for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded})
    EXPECT_EQ(Net().LiveAds(kind), 0u) << AdKindName(kind);
  // The app-open advertisement belongs to the network and stays for the next entry.
  EXPECT_EQ(Net().LiveAds(AdKind::AppOpen), 1u);
}

TEST_F(AdmobppTest, WithoutANetworkTheSceneRunsWithoutAdvertisements) {
  engine.services().ads = nullptr;
  Admobpp& ads = Open(1000, 200);
  EXPECT_EQ(Log().Count("no ad network: the scene shows no advertisements"), 1u);
  EXPECT_EQ(TextAt(std::string(kForMoney) + "/reward"), "+150");
  EXPECT_TRUE(gl().pause);
  ads.ShowBanner();
  ads.DestroyBanner();
  ads.AdShowInters();
  ads.ShowVideoAdGameOwer();
  EXPECT_TRUE(PanelShown());
  engine.RunFrames(25 * 60 + 1);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(ControlsOn());
  EXPECT_EQ(gl().many, 1000);
}

}  // namespace
}  // namespace bw::testing

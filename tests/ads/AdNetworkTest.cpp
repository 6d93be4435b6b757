// The scripted ad network: what it records and logs of each request, that it answers only when
// told, one full-screen advertisement at a time, the app-open component, and advertisement
// objects and subscribers that go while the network still reports.
#include "engine/services/AdNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bw {
namespace {

class ScriptedAdNetworkTest : public ::testing::Test {
 protected:
  // Must stay declared before net: members are initialised in declaration order, and net is
  // constructed from this pointer.
  std::shared_ptr<MemoryLog> log = std::make_shared<MemoryLog>();
  ScriptedAdNetwork net{log};

  static AdRequest Npa(const char* value) {
    AdRequest r;
    r.AddExtra("npa", value);
    return r;
  }
};

TEST_F(ScriptedAdNetworkTest, RecordsAndLogsEveryRequestWithItsUnitAndExtras) {
  auto banner = net.CreateBanner("b", BannerSize::Standard, BannerPosition::Bottom);
  auto rewarded = net.CreateRewarded("r");
  banner->LoadAd(Npa("0"));
  AdRequest twoExtras = Npa("1");
  twoExtras.AddExtra("max_ad_content_rating", "G").AddExtra("npa", "1");  // the same key replaces
  rewarded->LoadAd(twoExtras);
  net.RequestAppOpenAd("a", AdRequest{});

  ASSERT_EQ(net.RequestCount(), 3u);
  EXPECT_EQ(net.RequestCount(AdKind::Rewarded), 1u);
  EXPECT_EQ(net.requests()[1].unit, "r");
  EXPECT_EQ(net.requests()[1].extras.size(), 2u);
  EXPECT_TRUE(log->Contains("ad request banner unit=b npa=0"));
  // Replacing npa keeps its first place in the logged line, ahead of the key added after it.
  EXPECT_TRUE(log->Contains("ad request rewarded unit=r npa=1 max_ad_content_rating=G"));
  EXPECT_TRUE(log->Contains("ad request app-open unit=a"));
  EXPECT_EQ(net.DistinctExtraValues("npa"), (std::set<std::string>{"0", "1"}));
  // The one request without npa is the app-open one, sent with an empty AdRequest.
  EXPECT_EQ(net.RequestsWithout("npa"), 1u);
}

TEST_F(ScriptedAdNetworkTest, AnswersOnlyWhenToldAndOnlyTheKindAsked) {
  auto inters = net.CreateInterstitial("i");
  auto rewarded = net.CreateRewarded("r");
  int loaded = 0;
  // A subscriber is named by an owner and a number, so one object can hold several subscriptions
  // and remove each by the same pair.
  rewarded->OnAdLoaded.Add({this, 0}, [&] { ++loaded; });
  EXPECT_EQ(net.ReportLoaded(), 0);  // nothing asked for yet
  inters->LoadAd({});
  rewarded->LoadAd({});
  EXPECT_FALSE(rewarded->IsLoaded());
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(net.ReportLoaded(AdKind::Rewarded), 1);
  EXPECT_TRUE(rewarded->IsLoaded());
  EXPECT_FALSE(inters->IsLoaded());
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(net.ReportLoaded(AdKind::Rewarded), 0);  // answered once
  // A failure answers the waiting request just as a load does, so the ReportLoaded that follows
  // finds nothing left to answer and returns 0.
  EXPECT_EQ(net.ReportLoadFailed(AdKind::Interstitial), 1);
  EXPECT_EQ(net.ReportLoaded(AdKind::Interstitial), 0);
  EXPECT_FALSE(inters->IsLoaded());
}

TEST_F(ScriptedAdNetworkTest, ShowsOneLoadedAdvertisementAtATimeAndRewardsOnlyTheRewardedOne) {
  auto inters = net.CreateInterstitial("i");
  auto rewarded = net.CreateRewarded("r");
  std::vector<std::string> rewards;
  rewarded->OnUserEarnedReward.Add({this, 0}, [&](const AdReward& r) { rewards.push_back(r.type); });

  rewarded->Show();  // not loaded
  EXPECT_FALSE(net.Showing());
  inters->LoadAd({});
  rewarded->LoadAd({});
  net.ReportLoaded(AdKind::Interstitial);
  net.ReportLoaded(AdKind::Rewarded);
  inters->Show();
  EXPECT_EQ(net.Showing(), AdKind::Interstitial);
  EXPECT_FALSE(inters->IsLoaded());  // used up by the show
  rewarded->Show();                  // refused while the interstitial shows
  EXPECT_TRUE(rewarded->IsLoaded());
  // No reward can be reported here, because the advertisement showing is the interstitial; the
  // rewarded one is loaded but its Show was refused.
  EXPECT_FALSE(net.ReportReward(1, "coins"));
  EXPECT_TRUE(net.Close());
  rewarded->Show();
  EXPECT_TRUE(net.ReportReward(2.5, "coins"));
  // The reward itself ends the show; no Close is needed after it.
  EXPECT_FALSE(net.Showing());
  EXPECT_EQ(rewards, std::vector<std::string>{"coins"});
  EXPECT_EQ(net.ShowCount(AdKind::Interstitial), 1);
  // Show was called three times on the rewarded advertisement, but the call before loading and the
  // one refused during the interstitial do not count.
  EXPECT_EQ(net.ShowCount(AdKind::Rewarded), 1);
}

// The app-open component keeps one advertisement across requests: what has loaded stays
// available until shown, even while the next request waits.
TEST_F(ScriptedAdNetworkTest, TheAppOpenAdvertisementShowsOnlyWhenAvailable) {
  net.ShowAppOpenAdIfAvailable();
  net.RequestAppOpenAd("a", {});
  net.ShowAppOpenAdIfAvailable();
  // Neither call showed anything: the first came before any request, the second while the request
  // was still unanswered.
  EXPECT_EQ(net.ShowCount(AdKind::AppOpen), 0);
  net.ReportLoaded(AdKind::AppOpen);
  net.RequestAppOpenAd("a", {});
  EXPECT_TRUE(net.IsLoaded(AdKind::AppOpen));
  net.ShowAppOpenAdIfAvailable();
  net.ShowAppOpenAdIfAvailable();  // already showing
  EXPECT_EQ(net.ShowCount(AdKind::AppOpen), 1);
  EXPECT_EQ(net.Showing(), AdKind::AppOpen);
  // Two requests for the same unit still leave a single live app-open advertisement.
  EXPECT_EQ(net.LiveAds(AdKind::AppOpen), 1u);
}

TEST_F(ScriptedAdNetworkTest, AnAdvertisementThatGoesIsForgottenEvenWhileItShows) {
  auto rewarded = net.CreateRewarded("r");
  auto banner = net.CreateBanner("b", BannerSize::Standard, BannerPosition::Bottom);
  rewarded->LoadAd({});
  // Without a kind, the report answers waiting requests of whatever kind; here only the rewarded
  // one has asked.
  net.ReportLoaded();
  rewarded->Show();
  // Destroying the object in mid-show must also end the show on the network's side, or the network
  // would go on to report a reward to an object that is gone.
  rewarded.reset();
  EXPECT_FALSE(net.Showing());
  EXPECT_FALSE(net.ReportReward(1, "coins"));
  banner->Destroy();
  banner->LoadAd({});  // a destroyed banner asks for nothing
  EXPECT_EQ(net.LiveAds(AdKind::Banner), 0u);
  EXPECT_EQ(net.RequestCount(AdKind::Banner), 0u);
}

// A handler may let the advertisement go, or remove another subscriber, while it is notified.
TEST_F(ScriptedAdNetworkTest, AHandlerMayDestroyItsAdvertisementOrAnotherSubscriber) {
  auto rewarded = net.CreateRewarded("r");
  int second = 0;
  // Subscriber 0 is notified first and removes subscriber 1 before its turn. The removal counts
  // within the running notification, so second stays 0 and one subscriber is left.
  rewarded->OnAdLoaded.Add({this, 0}, [&] { rewarded->OnAdLoaded.Remove({this, 1}); });
  rewarded->OnAdLoaded.Add({this, 1}, [&] { ++second; });
  // Resetting the pointer here destroys the advertisement whose event is being raised. The report
  // must still finish without touching it again: it returns true and the show is over.
  rewarded->OnUserEarnedReward.Add({this, 0}, [&](const AdReward&) { rewarded.reset(); });
  rewarded->LoadAd({});
  net.ReportLoaded();
  EXPECT_EQ(second, 0);
  EXPECT_EQ(rewarded->OnAdLoaded.Count(), 1u);
  rewarded->Show();
  EXPECT_TRUE(net.ReportReward(1, "coins"));
  EXPECT_EQ(rewarded, nullptr);
  EXPECT_FALSE(net.Showing());
}

TEST(AdNetworkLifetime, AnAdvertisementOutlivingItsNetworkDoesNothing) {
  auto net = std::make_shared<ScriptedAdNetwork>(std::make_shared<MemoryLog>());
  auto rewarded = net->CreateRewarded("r");
  auto banner = net->CreateBanner("b", BannerSize::Standard, BannerPosition::Bottom);
  rewarded->LoadAd({});
  net->ReportLoaded();
  net.reset();
  // The advertisement had loaded before the network went, yet it no longer counts as loaded. The
  // calls below pass by reaching the end without touching the destroyed network.
  EXPECT_FALSE(rewarded->IsLoaded());
  rewarded->LoadAd({});
  rewarded->Show();
  banner->Destroy();
}

TEST(AdNetworkInitialize, CompletesEveryCallAndLogsTheFirstOnly) {
  auto log = std::make_shared<MemoryLog>();
  ScriptedAdNetwork net(log);
  int completed = 0;
  net.Initialize([&] { ++completed; });
  net.Initialize([&] { ++completed; });
  net.Initialize(nullptr);
  // Both callbacks have run by now without any Report call, so completion does not wait to be
  // told. The null callback is accepted and counted as a call, which gives three calls but two
  // completions.
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(net.InitializeCalls(), 3);
  EXPECT_EQ(log->Count("ad network initialised"), 1u);
}

}  // namespace
}  // namespace bw

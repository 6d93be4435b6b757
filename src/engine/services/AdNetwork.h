// The advertising network: what the game needs of a mobile advertising SDK (a banner, interstitial
// and rewarded advertisements for a unit, requests carrying extras, the rewarded advertisement's
// two notifications, and the app-open advertisement), the workings our own networks share, and
// the scripted network of the tests and the headless runner. Leaves out everything the game never
// asks for: ad sizes other than the standard banner, mediation, consent forms, revenue reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "engine/services/Log.h"

namespace bw {

enum class AdKind { Banner, Interstitial, Rewarded, AppOpen };
// "banner", "interstitial", "rewarded", "app-open": how log lines and the runner name a kind.
std::string_view AdKindName(AdKind kind);

// What goes with a load: key/value extras ("npa" = "1" asks for non-personalised advertising).
class AdRequest {
 public:
  using Extras = std::vector<std::pair<std::string, std::string>>;
  // Adds the extra, or replaces the value of one with the same key.
  AdRequest& AddExtra(std::string_view key, std::string_view value);
  std::optional<std::string_view> Extra(std::string_view key) const;
  const Extras& extras() const { return extras_; }

 private:
  Extras extras_;
};

struct AdReward {
  double amount = 0;
  std::string type;
};

// One notification of an advertisement. A subscriber is known by its key and removes itself
// again when it goes; a handler removed while the notification is being raised is not called, and
// a handler may destroy the advertisement that carries the notification.
template <class... Args>
using AdNotification = SubscriberList<RemovedDuringRaise::Skipped, Args...>;

enum class BannerSize { Standard };       // the network's standard banner, 320 × 50
enum class BannerPosition { Bottom };     // along the bottom edge of the screen

// Every advertisement object ends with its owner: destroying it takes it off the screen and
// forgets its loads, so nothing of it is reported afterwards.
class IBannerView {
 public:
  virtual ~IBannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;  // and shows it once loaded
  virtual void Destroy() = 0;
};

class IInterstitialAd {
 public:
  virtual ~IInterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class IRewardedAd {
 public:
  virtual ~IRewardedAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  AdNotification<> OnAdLoaded;
  AdNotification<AdReward> OnUserEarnedReward;
};

// The network. Everything runs on the main thread. A load or a show returns before any
// notification that it causes: those arrive later, between or inside frames, never inside the
// call, so a caller may subscribe after asking for its first load.
class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  // Once per run does the work; every call's completion is reported.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::unique_ptr<IBannerView> CreateBanner(std::string_view unitId, BannerSize size,
                                                    BannerPosition position) = 0;
  virtual std::unique_ptr<IInterstitialAd> CreateInterstitial(std::string_view unitId) = 0;
  virtual std::unique_ptr<IRewardedAd> CreateRewarded(std::string_view unitId) = 0;
  // The app-open component: it keeps one advertisement of its own across scenes. A new request
  // leaves an advertisement already loaded available until the new one replaces it.
  virtual void RequestAppOpenAd(std::string_view unitId, const AdRequest& request) = 0;
  // Shows the app-open advertisement when one is loaded and nothing is showing; else nothing.
  virtual void ShowAppOpenAdIfAvailable() = 0;
};

// The workings our own networks share: the advertisement objects and their states (loading,
// loaded, showing; one full-screen advertisement at a time), the log line of every request, and
// a record of the requests that tests and the headless runner read.
class AdNetworkBase : public IAdNetwork {
 public:
  using AdId = std::uint64_t;
  struct RecordedRequest {
    AdKind kind;
    std::string unit;
    AdRequest::Extras extras;
    std::optional<std::string_view> Extra(std::string_view key) const;
  };
  struct AdState {
    AdKind kind;
    std::string unit;
    bool loading = false;  // a load was asked for and has not been answered
    bool loaded = false;
    bool showing = false;
    IRewardedAd* rewarded = nullptr;  // the object whose notifications a rewarded state raises
  };

  explicit AdNetworkBase(std::shared_ptr<ILog> log);
  ~AdNetworkBase() override;

  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<IBannerView> CreateBanner(std::string_view unitId, BannerSize size, BannerPosition position) override;
  std::unique_ptr<IInterstitialAd> CreateInterstitial(std::string_view unitId) override;
  std::unique_ptr<IRewardedAd> CreateRewarded(std::string_view unitId) override;
  void RequestAppOpenAd(std::string_view unitId, const AdRequest& request) override;
  void ShowAppOpenAdIfAvailable() override;

  // What has arrived so far.
  const std::vector<RecordedRequest>& requests() const { return requests_; }
  std::size_t RequestCount() const { return requests_.size(); }
  std::size_t RequestCount(AdKind kind) const;
  // The different values the requests carried for the extra `key` ("npa"), and how many
  // requests carried none.
  std::set<std::string> DistinctExtraValues(std::string_view key) const;
  std::size_t RequestsWithout(std::string_view key) const;
  int InitializeCalls() const { return initializeCalls_; }
  bool Initialized() const { return initializeCalls_ > 0; }

  // The advertisements alive now.
  std::size_t LiveAds(AdKind kind) const;
  bool IsLoaded(AdKind kind) const;   // one of the kind is loaded
  bool IsLoading(AdKind kind) const;  // one of the kind waits for its load to be answered
  std::optional<AdKind> Showing() const;
  int ShowCount(AdKind kind) const;

 protected:
  // A load was asked for / a full-screen advertisement began to show / the showing one went
  // without closing (its object was destroyed). What a network does about them.
  virtual void LoadStarted(AdId) {}
  virtual void ShowStarted(AdId) {}
  virtual void ShowEnded(AdId) {}

  // Answers a pending load: loaded (the rewarded advertisement reports it) or failed. False when
  // the advertisement is gone or waits for no load.
  bool CompleteLoad(AdId id);
  bool FailLoad(AdId id);
  // The showing advertisement closes; a reward given is reported first. False when it is not
  // showing (or gone).
  bool FinishShow(AdId id, const std::optional<AdReward>& reward);
  const AdState* Find(AdId id) const;
  std::vector<AdId> AdsWhere(const std::function<bool(const AdState&)>& test) const;
  std::optional<AdId> ShowingAd() const { return showing_; }
  ILog& log() const { return *log_; }

 private:
  class Banner;
  template <class Interface>
  class ShowableAd;
  class Interstitial;
  class Rewarded;
  // The objects handed out reach the network through this: it empties when the network goes.
  using Self = std::shared_ptr<AdNetworkBase*>;

  AdId Register(AdKind kind, std::string_view unit);
  void Forget(AdId id);
  void Load(AdId id, const AdRequest& request);
  bool AdIsLoaded(AdId id) const;
  void Show(AdId id);

  std::shared_ptr<ILog> log_;
  Self self_;
  std::map<AdId, AdState> ads_;
  std::vector<RecordedRequest> requests_;
  std::map<AdKind, int> shows_;
  std::optional<AdId> showing_;
  AdId appOpen_ = 0;  // the app-open component's advertisement, 0 before the first request
  AdId nextId_ = 1;
  int initializeCalls_ = 0;
};

// The network of the tests and the headless runner. It answers nothing by itself: a load is
// answered by ReportLoaded (or ReportLoadFailed), and the showing rewarded advertisement earns
// its reward by ReportReward.
class ScriptedAdNetwork : public AdNetworkBase {
 public:
  using AdNetworkBase::AdNetworkBase;

  // Answers every pending load of the kind; the rewarded advertisement reports "loaded". How
  // many loads were answered.
  int ReportLoaded(AdKind kind = AdKind::Rewarded);
  int ReportLoadFailed(AdKind kind = AdKind::Rewarded);
  // The rewarded advertisement that is showing was watched to the end: it reports the reward and
  // closes. False when no rewarded advertisement is showing.
  bool ReportReward(double amount, std::string_view type);
  // The showing advertisement closes without a reward. False when nothing shows.
  bool Close();
};

}  // namespace bw

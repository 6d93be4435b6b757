// The advertisement objects our networks hand out, their states, the request log and the
// scripted network's answers.
#include "engine/services/AdNetwork.h"

#include <algorithm>

namespace bw {

// Keeps the state of each advertisement in a map keyed by id, while the object handed to the
// caller holds just that id and a weak link back. A call on the object goes through the link to
// Load, Show or Forget, which change the map entry, and a derived network answers later through
// CompleteLoad, FailLoad or FinishShow. An entry goes from loading to loaded to showing, and one
// optional id marks the full-screen advertisement on display. Handlers run in the middle of those
// answers and may destroy the advertisement, so no entry found before a handler ran is relied on
// after it.
std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::AppOpen: return "app-open";
  }
  return "unknown";
}

AdRequest& AdRequest::AddExtra(std::string_view key, std::string_view value) {
  for (auto& [k, v] : extras_)
    if (k == key) {
      // Replacing in place keeps one pair per key and its position in the log line: npa=1 followed
      // by npa=0 leaves the single pair npa=0.
      v = value;
      return *this;
    }
  extras_.emplace_back(std::string(key), std::string(value));
  return *this;
}

namespace {
// The view points into the stored string, so it goes stale once the extras are changed or
// destroyed. An empty value is still found; nullopt means that the key is absent.
std::optional<std::string_view> FindExtra(const AdRequest::Extras& extras, std::string_view key) {
  for (const auto& [k, v] : extras)
    if (k == key) return std::string_view(v);
  return std::nullopt;
}
}  // namespace

std::optional<std::string_view> AdRequest::Extra(std::string_view key) const { return FindExtra(extras_, key); }

std::optional<std::string_view> AdNetworkBase::RecordedRequest::Extra(std::string_view key) const {
  return FindExtra(extras, key);
}

// ---- the objects handed out ------------------------------------------------------------------
// Each knows the network only through a weak link, so that one outliving its network does
// nothing instead of reaching into it, and each forgets its state when it goes.

namespace {
template <class Self>
auto* Reach(const std::weak_ptr<Self>& link) {
  // The lock ends on return and a bare pointer is left. That is enough because everything runs on
  // the main thread, so the network does not go between this check and the call that follows it.
  std::shared_ptr<Self> s = link.lock();
  return s ? *s : nullptr;
}
}  // namespace

class AdNetworkBase::Banner : public IBannerView {
 public:
  Banner(const Self& network, AdId id) : network_(network), id_(id) {}
  // An earlier Destroy has already erased the entry, and Forget does nothing for an unknown id, so
  // both may run.
  ~Banner() override { Destroy(); }
  void LoadAd(const AdRequest& request) override {
    if (AdNetworkBase* n = Reach(network_)) n->Load(id_, request);
  }
  void Destroy() override {
    if (AdNetworkBase* n = Reach(network_)) n->Forget(id_);
  }

 private:
  std::weak_ptr<AdNetworkBase*> network_;
  AdId id_;
};

// An advertisement that loads and shows, as an interstitial and a rewarded one both do.
template <class Interface>
class AdNetworkBase::ShowableAd : public Interface {
 public:
  ShowableAd(const Self& network, AdId id) : network_(network), id_(id) {}
  // This body runs before the Interface base is destroyed, so the entry and its raw pointer to a
  // rewarded object are gone before the notifications are.
  ~ShowableAd() override {
    if (AdNetworkBase* n = Reach(network_)) n->Forget(id_);
  }
  void LoadAd(const AdRequest& request) override {
    if (AdNetworkBase* n = Reach(network_)) n->Load(id_, request);
  }
  bool IsLoaded() const override {
    AdNetworkBase* n = Reach(network_);
    return n != nullptr && n->AdIsLoaded(id_);
  }
  void Show() override {
    if (AdNetworkBase* n = Reach(network_)) n->Show(id_);
  }

 private:
  std::weak_ptr<AdNetworkBase*> network_;
  AdId id_;
};

class AdNetworkBase::Interstitial : public ShowableAd<IInterstitialAd> {
 public:
  using ShowableAd::ShowableAd;
};

class AdNetworkBase::Rewarded : public ShowableAd<IRewardedAd> {
 public:
  using ShowableAd::ShowableAd;
};

// ---- the network -----------------------------------------------------------------------------

AdNetworkBase::AdNetworkBase(std::shared_ptr<ILog> log)
    : log_(log ? std::move(log) : std::make_shared<MemoryLog>()), self_(std::make_shared<AdNetworkBase*>(this)) {}

// The objects still out there lose their link first and do nothing from now on.
AdNetworkBase::~AdNetworkBase() { self_.reset(); }

void AdNetworkBase::Initialize(std::function<void()> onComplete) {
  // Each call is counted but the first alone is logged. The callback runs before this call
  // returns.
  if (initializeCalls_++ == 0) log_->Info("ad network initialised");
  if (onComplete) onComplete();
}

std::unique_ptr<IBannerView> AdNetworkBase::CreateBanner(std::string_view unitId, BannerSize, BannerPosition) {
  return std::make_unique<Banner>(self_, Register(AdKind::Banner, unitId));
}

std::unique_ptr<IInterstitialAd> AdNetworkBase::CreateInterstitial(std::string_view unitId) {
  return std::make_unique<Interstitial>(self_, Register(AdKind::Interstitial, unitId));
}

std::unique_ptr<IRewardedAd> AdNetworkBase::CreateRewarded(std::string_view unitId) {
  const AdId id = Register(AdKind::Rewarded, unitId);
  auto ad = std::make_unique<Rewarded>(self_, id);
  // The entry borrows the object, which the caller owns. The pointer stays good because the
  // object's destructor erases the entry.
  ads_.at(id).rewarded = ad.get();
  return ad;
}

void AdNetworkBase::RequestAppOpenAd(std::string_view unitId, const AdRequest& request) {
  auto it = ads_.find(appOpen_);
  // appOpen_ starts at 0 and ids start at 1, so the first request finds no entry and registers
  // one. A repeat for the same unit reuses the entry, and an advertisement already loaded stays
  // showable while the new load is pending.
  if (it == ads_.end() || it->second.unit != unitId) {
    Forget(appOpen_);
    appOpen_ = Register(AdKind::AppOpen, unitId);
  }
  Load(appOpen_, request);
}

void AdNetworkBase::ShowAppOpenAdIfAvailable() {
  // Testing here first keeps Show from logging a refusal when nothing is ready.
  if (AdIsLoaded(appOpen_) && !showing_) Show(appOpen_);
}

AdNetworkBase::AdId AdNetworkBase::Register(AdKind kind, std::string_view unit) {
  // Ids are not reused, so an id whose entry was forgotten cannot reach a newer advertisement.
  const AdId id = nextId_++;
  ads_.emplace(id, AdState{kind, std::string(unit)});
  return id;
}

void AdNetworkBase::Forget(AdId id) {
  auto it = ads_.find(id);
  if (it == ads_.end()) return;
  // The flag is read before the erase invalidates the iterator. showing_ is cleared before
  // ShowEnded, so the hook finds the screen free.
  const bool wasShowing = it->second.showing;
  ads_.erase(it);
  if (showing_ == id) showing_.reset();
  if (wasShowing) ShowEnded(id);
}

void AdNetworkBase::Load(AdId id, const AdRequest& request) {
  auto it = ads_.find(id);
  if (it == ads_.end()) return;
  AdState& ad = it->second;
  std::string line = "ad request ";
  line += AdKindName(ad.kind);
  line += " unit=";
  line += ad.unit;
  for (const auto& [key, value] : request.extras()) {
    line += ' ';
    line += key;
    line += '=';
    line += value;
  }
  log_->Info(line);
  requests_.push_back({ad.kind, ad.unit, request.extras()});
  // This is a flag and not a count: two loads asked for before an answer leave two records in
  // requests_, but one answer settles both. It is set before LoadStarted so that the hook finds
  // the load pending.
  ad.loading = true;
  LoadStarted(id);
}

bool AdNetworkBase::AdIsLoaded(AdId id) const {
  const AdState* ad = Find(id);
  return ad != nullptr && ad->loaded;
}

void AdNetworkBase::Show(AdId id) {
  auto it = ads_.find(id);
  if (it == ads_.end()) return;
  AdState& ad = it->second;
  if (!ad.loaded || showing_) {
    log_->Info(std::string("ad show refused: ") + std::string(AdKindName(ad.kind)) +
               (ad.loaded ? " while another advertisement shows" : " not loaded"));
    return;
  }
  // One load pays for one show, so the next show needs a new load. The whole state is in place
  // before ShowStarted, and the reference is not used after the hook.
  ad.loaded = false;
  ad.showing = true;
  showing_ = id;
  ++shows_[ad.kind];
  ShowStarted(id);
}

bool AdNetworkBase::CompleteLoad(AdId id) {
  auto it = ads_.find(id);
  if (it == ads_.end() || !it->second.loading) return false;
  // Both flags change before the notification, so a handler can show the advertisement or ask for
  // the next load. The iterator is not touched after Raise, since a handler may destroy the object
  // and with it the entry.
  it->second.loading = false;
  it->second.loaded = true;
  if (IRewardedAd* ad = it->second.rewarded) ad->OnAdLoaded.Raise();
  return true;
}

bool AdNetworkBase::FailLoad(AdId id) {
  auto it = ads_.find(id);
  if (it == ads_.end() || !it->second.loading) return false;
  // loaded is left alone, so an advertisement from an earlier load can still be shown after a
  // failed reload.
  it->second.loading = false;
  log_->Info(std::string("ad load failed: ") + std::string(AdKindName(it->second.kind)) + " unit=" + it->second.unit);
  return true;
}

bool AdNetworkBase::FinishShow(AdId id, const std::optional<AdReward>& reward) {
  auto it = ads_.find(id);
  if (it == ads_.end() || !it->second.showing) return false;
  if (IRewardedAd* ad = it->second.rewarded; ad != nullptr && reward) {
    // The advertisement still counts as showing while the handlers run, so a Show from one of them
    // is refused unless it has destroyed this advertisement first.
    const AdReward earned = *reward;
    ad->OnUserEarnedReward.Raise(earned);
  }
  // The reward's handler may have let the advertisement go.
  it = ads_.find(id);
  if (it != ads_.end()) it->second.showing = false;
  // A handler that destroyed this advertisement may have started another, whose id is then in
  // showing_ and has to stay.
  if (showing_ == id) showing_.reset();
  return true;
}

const AdNetworkBase::AdState* AdNetworkBase::Find(AdId id) const {
  auto it = ads_.find(id);
  return it == ads_.end() ? nullptr : &it->second;
}

std::vector<AdNetworkBase::AdId> AdNetworkBase::AdsWhere(const std::function<bool(const AdState&)>& test) const {
  // Callers get a list of ids of their own, so they can go through it while handlers add or erase
  // entries. The ids ascend, which is the order of creation.
  std::vector<AdId> ids;
  for (const auto& [id, ad] : ads_)
    if (test(ad)) ids.push_back(id);
  return ids;
}

std::size_t AdNetworkBase::RequestCount(AdKind kind) const {
  return static_cast<std::size_t>(
      std::count_if(requests_.begin(), requests_.end(), [kind](const RecordedRequest& r) { return r.kind == kind; }));
}

std::set<std::string> AdNetworkBase::DistinctExtraValues(std::string_view key) const {
  // Requests with npa=1, npa=0 and npa=1 give the two values "0" and "1"; a request without the
  // key adds nothing.
  std::set<std::string> values;
  for (const RecordedRequest& r : requests_)
    if (std::optional<std::string_view> v = r.Extra(key)) values.emplace(*v);
  return values;
}

std::size_t AdNetworkBase::RequestsWithout(std::string_view key) const {
  return static_cast<std::size_t>(std::count_if(requests_.begin(), requests_.end(),
                                                [key](const RecordedRequest& r) { return !r.Extra(key); }));
}

std::size_t AdNetworkBase::LiveAds(AdKind kind) const {
  return AdsWhere([kind](const AdState& a) { return a.kind == kind; }).size();
}

bool AdNetworkBase::IsLoaded(AdKind kind) const {
  return !AdsWhere([kind](const AdState& a) { return a.kind == kind && a.loaded; }).empty();
}

bool AdNetworkBase::IsLoading(AdKind kind) const {
  return !AdsWhere([kind](const AdState& a) { return a.kind == kind && a.loading; }).empty();
}

std::optional<AdKind> AdNetworkBase::Showing() const {
  if (const AdState* ad = showing_ ? Find(*showing_) : nullptr) return ad->kind;
  return std::nullopt;
}

int AdNetworkBase::ShowCount(AdKind kind) const {
  auto it = shows_.find(kind);
  return it == shows_.end() ? 0 : it->second;
}

// ---- the scripted network --------------------------------------------------------------------

int ScriptedAdNetwork::ReportLoaded(AdKind kind) {
  int answered = 0;
  // The ids are collected before the first answer. If a handler destroys an advertisement further
  // down the list, CompleteLoad returns false for it and it is not counted.
  for (AdId id : AdsWhere([kind](const AdState& a) { return a.kind == kind && a.loading; }))
    if (CompleteLoad(id)) ++answered;
  return answered;
}

int ScriptedAdNetwork::ReportLoadFailed(AdKind kind) {
  int answered = 0;
  for (AdId id : AdsWhere([kind](const AdState& a) { return a.kind == kind && a.loading; }))
    if (FailLoad(id)) ++answered;
  return answered;
}

bool ScriptedAdNetwork::ReportReward(double amount, std::string_view type) {
  const std::optional<AdId> id = ShowingAd();
  const AdState* ad = id ? Find(*id) : nullptr;
  // While an advertisement of another kind shows, this returns false and leaves it showing.
  if (ad == nullptr || ad->kind != AdKind::Rewarded) return false;
  return FinishShow(*id, AdReward{amount, std::string(type)});
}

bool ScriptedAdNetwork::Close() {
  const std::optional<AdId> id = ShowingAd();
  // Without a reward FinishShow raises no notification, so this closes whichever kind is showing.
  return id && FinishShow(*id, std::nullopt);
}

}  // namespace bw

// The game scene's advertising: set-up, banner, interstitials, the rewarded requests and their
// rewards.
#include "ads/Admobpp.h"

#include <charconv>
#include <string>

#include "base/Decimal.h"
#include "base/SaturatingMath.h"
#include "base/StoredKeys.h"
#include "core/FixValue.h"
#include "core/GameLogic.h"
#include "screens/GameOverBah.h"

namespace bw {

namespace {
constexpr Event::Key RewardKey(const Admobpp* self) { return {self, 0}; }
constexpr Event::Key LoadedKey(const Admobpp* self) { return {self, 1}; }

// A double as its shortest decimal text that reads back the same ("10", "0.5", "1e+21").
std::string DoubleText(double value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

void ShowReward(Text* label, std::int64_t reward, const NumberFormat& nf) {
  if (label == nullptr) return;
  std::string text = "+";
  FixValue::AppendSuffix(text, reward, nf);
  label->SetText(std::move(text));
}
}  // namespace

std::int64_t Admobpp::RewardFor(std::int64_t held, std::int64_t fallback) {
  std::int64_t reward = 0;
  try {
    reward = (Decimal::FromInt64(held) / Decimal::FromInt64(100) * Decimal::FromInt64(kRewardPercent)).RoundToInt64();
  } catch (const DecimalError&) {
    return fallback;
  }
  return reward < kSmallestReward ? fallback : reward;
}

AdRequest Admobpp::NewRequest() const {
  AdRequest request;
  request.AddExtra("npa", std::to_string(npaValue));
  return request;
}

void Admobpp::Start() {
  SetControls(false);
  GameLogic* g = GameLogic::gl(engine());
  if (g) g->pause = true;
  npaValue = engine().settings().GetInt(keys::kNpaGame);
  many = RewardFor(g ? g->many : 0, kFallbackMoney);
  atomel = RewardFor(g ? g->atommany : 0, kFallbackAtoms);
  ShowReward(Atom, atomel, engine().numberFormat());
  ShowReward(Many, many, engine().numberFormat());
  ShowLoadPanel(false);

  network_ = engine().services().ads;
  if (!network_) {
    engine().log().Info("no ad network: the scene shows no advertisements");
    return;
  }
  network_->Initialize([] {});
  rewardedAd = network_->CreateRewarded(adRev);
  interstitial = network_->CreateInterstitial(adUnitId);
  const AdRequest request = NewRequest();
  request1 = NewRequest();
  network_->RequestAppOpenAd(adUnitIdAppOpen, NewRequest());
  if (interstitial) interstitial->LoadAd(request);
  if (rewardedAd) {
    rewardedAd->LoadAd(request1);
    rewardedAd->OnUserEarnedReward.Add(RewardKey(this), [this](const AdReward& r) { HandleUserEarnedReward(r); });
    rewardedAd->OnAdLoaded.Add(LoadedKey(this), [this] { HandleRewardedAdLoaded(); });
  }
  ShowBanner();
  if (engine().random().Stream(RandomSource::kAds).Range(0, kDrawEnd) > kAppOpenAboveDraw)
    network_->ShowAppOpenAdIfAvailable();
}

// The scene goes: nothing the network reports later may reach this controller, and the banner
// leaves the screen with it instead of staying over the next scene.
void Admobpp::OnDestroy() {
  if (rewardedAd) {
    rewardedAd->OnUserEarnedReward.Remove(RewardKey(this));
    rewardedAd->OnAdLoaded.Remove(LoadedKey(this));
  }
  DestroyBanner();
  rewardedAd.reset();
  interstitial.reset();
  network_.reset();
}

// A banner asked for again replaces the one on screen rather than stacking a second one on it.
void Admobpp::ShowBanner() {
  if (!network_) return;
  DestroyBanner();
  bannerView = network_->CreateBanner(adUnitIdBaner, BannerSize::Standard, BannerPosition::Bottom);
  if (bannerView) bannerView->LoadAd(NewRequest());
}

void Admobpp::DestroyBanner() {
  if (!bannerView) return;
  bannerView->Destroy();
  bannerView.reset();
}

void Admobpp::AdShowInters() {
  if (!interstitial) return;
  if (engine().random().Stream(RandomSource::kAds).Range(0, kDrawEnd) > kIntersHighestDraw) return;
  if (!interstitial->IsLoaded()) return;
  interstitial->Show();
  interstitial->LoadAd(NewRequest());
}

void Admobpp::AskWhileNotReady() {
  if (adload) return;
  ShowLoadPanel(true);
  StartRoutine(TimePan());
}

void Admobpp::ShowVideoAdElite() {
  atom = true;
  gameOver = false;
  AskWhileNotReady();
  RewardLogic();
  adload = false;
}

void Admobpp::ShowVideoAdMany() {
  AskWhileNotReady();
  atom = false;
  gameOver = false;
  RewardLogic();
}

void Admobpp::ShowVideoAdGameOwer() {
  AskWhileNotReady();
  RewardLogic();
  gameOver = true;
  adload = false;
}

void Admobpp::RewardLogic() {
  if (!rewardedAd || !rewardedAd->IsLoaded()) return;
  ShowLoadPanel(false);
  rewardedAd->Show();
  rewardedAd->LoadAd(NewRequest());
}

Routine Admobpp::TimePan() {
  co_await Wait(kLoadPanelTime);
  ShowLoadPanel(false);
  adload = false;
}

void Admobpp::HandleRewardedAdLoaded() {
  adload = true;
  SetControls(true);
}

void Admobpp::HandleUserEarnedReward(const AdReward& reward) {
  engine().log().Info("HandleRewardedAdRewarded event received for " + DoubleText(reward.amount) + " " + reward.type);
  GameLogic* g = GameLogic::gl(engine());
  if (g) {
    if (atom)
      g->atommany = AddSat(g->atommany, atomel);
    else
      g->many = AddSat(g->many, many);
  }
  // Until the next advertisement has loaded; the one asked for right after the show may have
  // loaded while this one played, and then no later notification would switch them on again.
  SetControls(rewardedAd && rewardedAd->IsLoaded());
  if (gameOver) {
    if (g) {
      g->maxEnergy = GameOverBah::kRevivedCapacity;
      g->TempReactorUpdate();
    }
    if (GameOverBah* panel = GameOverBah::gob(engine())) panel->LoadAdVideo();
    engine().settings().SetInt(keys::kGameOver, 0);
  }
  if (g) g->UpdateText();
  ShowLoadPanel(false);
  // The reward is progress: a paused reactor writes no save, and a player who leaves now must
  // not lose what the advertisement granted.
  engine().RequestSave();
}

void Admobpp::SetControls(bool interactable) {
  if (buttonAtom) buttonAtom->interactable = interactable;
  if (buttonMany) buttonMany->interactable = interactable;
}

void Admobpp::ShowLoadPanel(bool shown) {
  if (panelAdLoad) panelAdLoad->SetActive(shown);
}

}  // namespace bw

// Admobpp: the game scene's advertising. A banner along the bottom, interstitials that the
// interface asks for now and then and that appear half of the time, rewarded advertisements that
// grant atoms, money or a revival after a meltdown, and an app-open advertisement that may appear
// as the scene opens. The rewards are fixed when the scene opens; every request carries the
// stored personalisation choice as "npa".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/services/AdNetwork.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace bw {

class Admobpp : public Component {
 public:
  // A reward is this share, in percent, of what the player holds when the scene opens.
  static constexpr std::int64_t kRewardPercent = 15;
  // Below this a reward is replaced by the fallback, as it is when the computation fails.
  static constexpr std::int64_t kSmallestReward = 20;
  static constexpr std::int64_t kFallbackMoney = 70;
  static constexpr std::int64_t kFallbackAtoms = 50;
  // The loading panel shows for at most this long after a request that found nothing ready.
  static constexpr double kLoadPanelTime = 25.0;
  // Draws from 0 to 9: an interstitial shows for a draw up to 4, the app-open advertisement for
  // one above 7.
  static constexpr std::int32_t kDrawEnd = 10;
  static constexpr std::int32_t kIntersHighestDraw = 4;
  static constexpr std::int32_t kAppOpenAboveDraw = 7;

  // Scene-supplied.
  Text* Atom = nullptr;  // "+" and the atom reward
  Text* Many = nullptr;  // "+" and the money reward
  std::string adUnitIdBaner;
  std::string adUnitId;  // the interstitial's unit
  std::string adRev;     // the rewarded advertisement's unit
  std::string adUnitIdAppOpen;  // the app-open advertisement's unit
  GameObject* panelAdLoad = nullptr;
  Button* buttonAtom = nullptr;
  Button* buttonMany = nullptr;

  // State.
  std::unique_ptr<IInterstitialAd> interstitial;
  std::unique_ptr<IRewardedAd> rewardedAd;  // one object serves every rewarded request of the scene
  std::unique_ptr<IBannerView> bannerView;
  bool adload = false;    // a rewarded advertisement has reported loaded and no request has used it since
  bool atom = false;      // the next reward is atoms (else money)
  bool gameOver = false;  // the next reward also revives the reactor
  std::int32_t npaValue = -1;
  std::int64_t many = 0;    // money reward
  std::int64_t atomel = 0;  // atom reward
  AdRequest request1;

  void ShowBanner();
  void DestroyBanner();
  void AdShowInters();
  void ShowVideoAdElite();
  void ShowVideoAdMany();
  void ShowVideoAdGameOwer();
  void HandleRewardedAdLoaded();
  void HandleUserEarnedReward(const AdReward& reward);
  void RewardLogic();

  // The reward for holding `held`: 15 % on exact decimals, rounded half to even; the fallback
  // when that is below 20 or cannot be computed.
  static std::int64_t RewardFor(std::int64_t held, std::int64_t fallback);
  // A request as this controller builds every one: with "npa" set to npaValue.
  AdRequest NewRequest() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine TimePan();
  void AskWhileNotReady();
  void SetControls(bool interactable);
  void ShowLoadPanel(bool shown);

  std::shared_ptr<IAdNetwork> network_;
};

}  // namespace bw

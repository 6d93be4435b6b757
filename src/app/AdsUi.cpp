// The advertising's part of the game scene: the controls that ask for atoms or money for an
// advertisement (in the run-control strip), the loading panel, the game-over panel's
// advertisement control, and the screen on which our own simulated network shows its tip cards.
#include "ads/Admobpp.h"
#include "ads/SimulatedAdScreen.h"
#include "app/GameConfig.h"
#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "core/GameLogic.h"
#include "engine/widgets/Image.h"
#include "localisation/LanguageFollower.h"
#include "localisation/LoadLocalizahen.h"

namespace bw::app {

Admobpp& BuildAds(GameObject& root, GameLogic& reactor, const GameConfig& config) {
  GameObject& host = Layer(root, "Admobpp");
  Admobpp& ads = host.AddComponent<Admobpp>();
  ads.adUnitIdBaner = config.adUnits.banner;
  ads.adUnitId = config.adUnits.interstitial;
  ads.adRev = config.adUnits.rewarded;
  ads.adUnitIdAppOpen = config.adUnits.appOpen;
  SimulatedAdScreen& screen = host.AddComponent<SimulatedAdScreen>();
  screen.text = LoadLocalizahen::TextsOf(root.engine());
  host.AddComponent<LanguageFollower>().onChanged = [&screen] { screen.Retext(); };

  GameObject& controls = *reactor.gameObject().FindChild("controls");
  const ScreenLayout l = ScreenLayout::Of(root.engine());
  Button& forMoney = ButtonAt(controls, "adMoney", kAnchorLeft, l.Mix(294, 304), 0, l.Mix(104, 100), l.RunButtonHeight(), "button_ad", [&ads] { ads.ShowVideoAdMany(); });
  ads.buttonMany = &forMoney;
  // Each control's glyph carries the icon of the currency its reward comes in.
  ads.Many = &Label(forMoney.gameObject(), "reward", 15, 0, 62, 26);
  Icon(forMoney.gameObject(), "currency", -24, 13, 18, "icon_money");
  Button& forAtoms = ButtonAt(controls, "adAtoms", kAnchorLeft, l.Mix(404, 408), 0, l.Mix(104, 100), l.RunButtonHeight(), "button_ad", [&ads] { ads.ShowVideoAdElite(); });
  ads.buttonAtom = &forAtoms;
  ads.Atom = &Label(forAtoms.gameObject(), "reward", 15, 0, 62, 26);
  Icon(forAtoms.gameObject(), "currency", -24, 13, 18, "icon_atoms");

  GameObject& loading = Panel(host, "adLoading", 0, 0, 360, 120);
  loading.AddComponent<Image>().picture = "panel";
  LocalLabel(loading, "text", 0, 0, 320, 40, "adLoading");
  ads.panelAdLoad = &loading;

  if (GameObject* viaAd = reactor.panelGameOver->FindChild("reviveAd"))
    if (Button* button = viaAd->GetComponent<Button>()) button->OnClick([&ads] { ads.ShowVideoAdGameOwer(); });
  return ads;
}

}  // namespace bw::app

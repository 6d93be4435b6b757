// The consent screen (scene "LoadAd") and the game's own privacy page, which the consent screen
// and the settings panel both show.
#include <string>

#include "app/GameConfig.h"
#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "engine/widgets/Image.h"
#include "screens/AdGPDR.h"
#include "screens/PrivacyPage.h"

namespace bw::app {

// The game's own privacy page, over the whole screen (its dim ground takes every press meant
// for what lies under it), hidden until the privacy control shows it. Escape and the back
// gesture close it through its close control.
PrivacyPage& BuildPrivacyPage(GameObject& parent) {
  GameObject& cover = Layer(parent, "privacyPage");
  cover.AddComponent<Image>().color = Color::FromBytes(8, 12, 20, 200);
  cover.AddComponent<Button>();
  PrivacyPage& page = cover.AddComponent<PrivacyPage>();
  const ScreenLayout l = ScreenLayout::Of(parent.engine());
  GameObject& sheet = Panel(cover, "sheet", 0, -40, 480, 800);
  sheet.AddComponent<Image>().picture = "panel";
  LocalLabel(sheet, "title", 0, -350, 450, 50, "privacyPolicy").bold = true;
  page.body = &LocalLabel(sheet, "body", 0, -40, 430, 520, std::string(PrivacyPage::kPages[0]));
  page.body->align = TextAlign::Left;
  page.showKey = ShowKeyInLanguage;
  page.pageNumber = &Label(sheet, "pageNumber", 0, 255, 200, 30);
  page.back = &ButtonAt(sheet, "back", -152, 320, 144, l.Touch(56), "button", [&page] { page.Back(); });
  Caption(*page.back, "privacyBack");
  Caption(ButtonAt(sheet, "close", 0, 320, 144, l.Touch(56), "button", [&page] { page.Close(); }), "close");
  page.next = &ButtonAt(sheet, "next", 152, 320, 144, l.Touch(56), "button", [&page] { page.Next(); });
  Caption(*page.next, "privacyNext");
  cover.SetActive(false);
  return page;
}

void BuildLoadAdScene(GameObject& root) {
  BuildLanguage(root);
  const GameConfig config = GameConfig::Read(root.engine().storage(), root.engine().log());
  GameObject& screen = Layer(root, "consent");
  screen.AddComponent<Image>().picture = "background";
  AdGPDR& consent = screen.AddComponent<AdGPDR>();
  consent.privacyUrl = config.privacyUrl;
  LocalLabel(screen, "title", 0, -240, 460, 60, "consentTitle");
  LocalLabel(screen, "question", 0, -100, 460, 180, "consentText");
  Caption(ButtonAt(screen, "accept", 0, 100, 360, 72, "button_buy", [&consent] { consent.Accept(); }), "consentAccept");
  Caption(ButtonAt(screen, "cancel", 0, 190, 360, 72, "button", [&consent] { consent.Cancel(); }), "consentCancel");
  Caption(ButtonAt(screen, "privacy", 0, 300, 360, ScreenLayout::Of(root.engine()).Touch(52), "button", [&consent] { consent.ShowPrivatePolice(); }),
          "privacyPolicy");
  consent.privacyPage = &BuildPrivacyPage(root);
}

}  // namespace bw::app

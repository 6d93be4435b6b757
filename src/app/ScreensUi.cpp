// The screens around the reactor: the consent screen (scene "LoadAd"), the settings panel of the
// game scene, and the entry screen (scene "Home").
#include "app/GameConfig.h"
#include "app/Scenes.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Toggle.h"
#include "persistence/SavesGame.h"
#include "screens/AdGPDR.h"
#include "screens/Settings.h"
#include "screens/Vhod.h"

namespace bw::app {

void BuildLoadAdScene(GameObject& root) {
  const GameConfig config = GameConfig::Read(root.engine().storage(), root.engine().log());
  GameObject& screen = Panel(root, "consent", 270, 480, 540, 960);
  screen.AddComponent<Image>().picture = "background";
  AdGPDR& consent = screen.AddComponent<AdGPDR>();
  consent.privacyUrl = config.privacyUrl;
  Label(screen, "title", 270, 240, 460, 60, "consentTitle");
  Label(screen, "question", 270, 380, 460, 180, "consentText");
  ButtonAt(screen, "accept", 270, 580, 360, 72, "button_buy", [&consent] { consent.Accept(); });
  ButtonAt(screen, "cancel", 270, 670, 360, 72, "button", [&consent] { consent.Cancel(); });
  ButtonAt(screen, "privacy", 270, 780, 300, 48, "button", [&consent] { consent.ShowPrivatePolice(); });
}

Settings& BuildSettings(GameObject& root, const GameConfig& config) {
  GameObject& host = root.CreateChild("Settings");
  GameObject& panel = Panel(host, "settings", 270, 480, 440, 460);
  panel.AddComponent<Image>().picture = "panel";
  Settings& settings = panel.AddComponent<Settings>();
  settings.privacyUrl = config.privacyUrl;
  settings.resetProgress = [] {
    if (SavesGame* s = SavesGame::saveh) s->NullSave();
  };
  Label(panel, "title", 270, 290, 360, 44, "settingsTitle");
  GameObject& reminders = Panel(panel, "reminders", 270, 370, 360, 56);
  Toggle& toggle = reminders.AddComponent<Toggle>();
  toggle.OnValueChanged([&settings](bool) { settings.PuhActiv(); });
  settings.tPuh = &toggle;
  ButtonAt(panel, "adSettings", 270, 450, 360, 56, "button", [&settings] { settings.AdSettings(); });
  ButtonAt(panel, "reset", 270, 530, 360, 56, "button", [&settings] { settings.NullSave(); });
  ButtonAt(panel, "privacy", 270, 610, 360, 48, "button", [&settings] { settings.ShowPrivatePolice(); });
  ButtonAt(panel, "close", 470, 270, 48, 40, "button_close", [&panel] { panel.SetActive(false); });
  panel.SetActive(false);
  ButtonAt(host, "open", 515, 20, 44, 36, "button_settings", [&panel] { panel.SetActive(true); });
  return settings;
}

void BuildHomeScene(GameObject& root) {
  const GameConfig config = GameConfig::Read(root.engine().storage(), root.engine().log());
  GameObject& screen = Panel(root, "entry", 270, 480, 540, 960);
  Vhod& entry = screen.AddComponent<Vhod>();
  entry.expectedLogin = config.entryLogin;
  entry.expectedPassword = config.entryPassword;
  Label(screen, "title", 270, 200, 400, 80, "Brumewick");
  ButtonAt(screen, "play", 270, 700, 240, 80, "button", [&entry] { entry.LoadScene(); });

  GameObject& login = Panel(screen, "login", 270, 420, 400, 220);
  login.AddComponent<Image>().picture = "panel";
  entry.loginAvt = &Panel(login, "loginField", 270, 370, 340, 48).AddComponent<InputField>();
  entry.passAvt = &Panel(login, "passwordField", 270, 430, 340, 48).AddComponent<InputField>();
  ButtonAt(login, "confirm", 270, 490, 200, 48, "button", [&entry] { entry.VhodPozv(); });

  GameObject& opened = Panel(screen, "entryPanel", 270, 580, 400, 100);
  opened.AddComponent<Image>().picture = "panel";
  Label(opened, "welcome", 270, 580, 360, 48, "entryWelcome");
  entry.panVhod = &opened;
}

}  // namespace bw::app

// The screens around the reactor: the consent screen (scene "LoadAd"), the settings panel of the
// game scene, and the entry screen (scene "Home").
#include "app/GameConfig.h"
#include "app/Scenes.h"
#include "engine/widgets/Image.h"
#include "engine/Placement3D.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ModelView.h"
#include "engine/widgets/Toggle.h"
#include "persistence/SavesGame.h"
#include "screens/AdGPDR.h"
#include "screens/Camera.h"
#include "screens/Settings.h"
#include "screens/Vhod.h"

namespace bw::app {

// Reads its own GameConfig, as nothing hands one to a scene builder, and takes just the privacy
// address from it. The button handlers keep a reference to the AdGPDR component, so that component
// has to outlive the buttons.
void BuildLoadAdScene(GameObject& root) {
  const GameConfig config = GameConfig::Read(root.engine().storage(), root.engine().log());
  GameObject& screen = Layer(root, "consent");
  screen.AddComponent<Image>().picture = "background";
  AdGPDR& consent = screen.AddComponent<AdGPDR>();
  consent.privacyUrl = config.privacyUrl;
  Label(screen, "title", 0, -240, 460, 60, "consentTitle");
  Label(screen, "question", 0, -100, 460, 180, "consentText");
  ButtonAt(screen, "accept", 0, 100, 360, 72, "button_buy", [&consent] { consent.Accept(); });
  ButtonAt(screen, "cancel", 0, 190, 360, 72, "button", [&consent] { consent.Cancel(); });
  ButtonAt(screen, "privacy", 0, 300, 300, 48, "button", [&consent] { consent.ShowPrivatePolice(); });
}

// The Settings component sits on the inner panel, not on the full-screen host, so gameObject() of
// the returned reference is the very object that the open and close buttons switch on and off.
Settings& BuildSettings(GameObject& root, const GameConfig& config) {
  GameObject& host = Layer(root, "Settings");
  GameObject& panel = Panel(host, "settings", 0, 0, 440, 460);
  panel.AddComponent<Image>().picture = "panel";
  Settings& settings = panel.AddComponent<Settings>();
  settings.privacyUrl = config.privacyUrl;
  // A default that looks the save controller up at the moment of the reset and does nothing when
  // there is none. BuildGameScene later replaces it with the handler it also gives the game-over
  // panel.
  settings.resetProgress = [] {
    if (SavesGame* s = SavesGame::saveh) s->NullSave();
  };
  Label(panel, "title", 0, -190, 360, 44, "settingsTitle");
  GameObject& reminders = Panel(panel, "reminders", 0, -110, 360, 56);
  Toggle& toggle = reminders.AddComponent<Toggle>();
  // The new value is ignored here; PuhActiv has the toggle itself through tPuh, set just below.
  toggle.OnValueChanged([&settings](bool) { settings.PuhActiv(); });
  settings.tPuh = &toggle;
  ButtonAt(panel, "adSettings", 0, -30, 360, 56, "button", [&settings] { settings.AdSettings(); });
  ButtonAt(panel, "reset", 0, 50, 360, 56, "button", [&settings] { settings.NullSave(); });
  ButtonAt(panel, "privacy", 0, 130, 360, 48, "button", [&settings] { settings.ShowPrivatePolice(); });
  // Offsets run from the panel's centre with y growing downwards: 200 + 24 = 224 ends 4 past the
  // right edge at 220, and -210 - 20 = -230 meets the top edge.
  ButtonAt(panel, "close", 200, -210, 48, 40, "button_close", [&panel] { panel.SetActive(false); });
  panel.SetActive(false);
  // Belongs to the host because the panel starts inactive: as the panel's child it would be hidden
  // along with it, and nothing here could open the panel.
  ButtonAt(host, "open", kAnchorTopRight, -25, 20, 44, 36, "button_settings", [&panel] { panel.SetActive(true); });
  return settings;
}

// The entry screen: the title, the reactor as a small model the player turns with a drag and
// brings nearer with the wheel, the login panel, and the way into the game.
void BuildHomeScene(GameObject& root) {
  const GameConfig config = GameConfig::Read(root.engine().storage(), root.engine().log());
  GameObject& screen = Layer(root, "entry");
  Vhod& entry = screen.AddComponent<Vhod>();
  entry.expectedLogin = config.entryLogin;
  entry.expectedPassword = config.entryPassword;
  Label(screen, "title", 0, -390, 400, 80, "Brumewick");

  GameObject& view = Panel(screen, "reactorView", 0, -170, 480, 300);
  view.AddComponent<Image>().picture = "panel_dark";
  // The eye's placement is on the view and the subject's on a child, so each moves separately.
  // ModelView and Camera share both by pointer, so these components must keep their addresses
  // while others are added.
  Placement3D& eye = view.AddComponent<Placement3D>();
  GameObject& reactor = view.CreateChild("reactor");
  Placement3D& subject = reactor.AddComponent<Placement3D>();
  ModelView& model = view.AddComponent<ModelView>();
  model.model = "reactor";
  model.subject = &subject;
  model.eye = &eye;
  Camera& camera = view.AddComponent<Camera>();
  camera.target = &subject;
  camera.placement = &eye;
  // Puts the eye 6 units from the subject along negative z.
  camera.offset = {0, 0, -6};

  GameObject& login = Panel(screen, "login", 0, 100, 400, 220);
  login.AddComponent<Image>().picture = "panel";
  entry.loginAvt = &Panel(login, "loginField", 0, -50, 340, 48).AddComponent<InputField>();
  entry.passAvt = &Panel(login, "passwordField", 0, 10, 340, 48).AddComponent<InputField>();
  ButtonAt(login, "confirm", 0, 70, 200, 48, "button", [&entry] { entry.VhodPozv(); });

  // Fills the gap between its neighbours: the login panel ends at 100 + 110 = 210, this one spans
  // 230 to 330, and the play button starts at 390 - 40 = 350.
  GameObject& opened = Panel(screen, "entryPanel", 0, 280, 400, 100);
  opened.AddComponent<Image>().picture = "panel";
  Label(opened, "welcome", 0, 0, 360, 48, "entryWelcome");
  entry.panVhod = &opened;

  ButtonAt(screen, "play", 0, 390, 240, 80, "button", [&entry] { entry.LoadScene(); });
}

}  // namespace bw::app

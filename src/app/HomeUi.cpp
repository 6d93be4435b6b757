// The entry screen (scene "Home"): the title, the reactor as a model to turn, the login, the
// way into the game.
#include "app/GameConfig.h"
#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "engine/Placement3D.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ModelView.h"
#include "screens/Camera.h"
#include "screens/Vhod.h"

namespace bw::app {

// The entry screen: the title, the reactor as a small model the player turns with a drag and
// brings nearer with the wheel, the login panel, and the way into the game.
void BuildHomeScene(GameObject& root) {
  BuildLanguage(root);
  const GameConfig config = GameConfig::Read(root.engine().storage(), root.engine().log());
  GameObject& screen = Layer(root, "entry");
  Vhod& entry = screen.AddComponent<Vhod>();
  entry.expectedLogin = config.entryLogin;
  entry.expectedPassword = config.entryPassword;
  Label(screen, "title", 0, -390, 400, 80, "Brumewick");

  GameObject& view = Panel(screen, "reactorView", 0, -170, 480, 300);
  view.AddComponent<Image>().picture = "panel_dark";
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
  camera.offset = {0, 0, -6};
  // Nearer than this the vessel no longer fits the view's height; farther, it is a speck.
  camera.zoomMin = 4.5f;
  camera.zoomMax = 10;

  const ScreenLayout l = ScreenLayout::Of(root.engine());
  GameObject& login = Panel(screen, "login", 0, 100, 400, l.Mix(220, 250));
  login.AddComponent<Image>().picture = "panel";
  // Each field with its name at its left.
  const float loginY = l.Mix(-50, -80), passwordY = l.Mix(10, -8);
  LocalLabel(login, "loginName", -135, loginY, 110, 30, "entryLogin").align = TextAlign::Left;
  LocalLabel(login, "passwordName", -135, passwordY, 110, 30, "entryPassword").align = TextAlign::Left;
  entry.loginAvt = &Panel(login, "loginField", 55, loginY, 270, l.Touch(46)).AddComponent<InputField>();
  entry.passAvt = &Panel(login, "passwordField", 55, passwordY, 270, l.Touch(46)).AddComponent<InputField>();
  entry.passAvt->masked = true;
  Caption(ButtonAt(login, "confirm", 0, 70, 200, l.Touch(48), "button", [&entry] { entry.VhodPozv(); }), "entryConfirm");

  GameObject& opened = Panel(screen, "entryPanel", 0, 280, 400, 100);
  opened.AddComponent<Image>().picture = "panel";
  LocalLabel(opened, "welcome", 0, 0, 360, 48, "entryWelcome");
  entry.panVhod = &opened;

  Caption(ButtonAt(screen, "play", 0, 390, 240, 80, "button", [&entry] { entry.LoadScene(); }), "play");
}

}  // namespace bw::app

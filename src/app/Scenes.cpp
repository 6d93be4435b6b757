// The scene list and the game scene's assembly.
#include "app/Scenes.h"

#include "core/GameLogic.h"
#include "economy/ShopLogic.h"
#include "economy/UpdateElite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "persistence/SavesGame.h"

namespace bw::app {

void RegisterScenes(Engine& engine) {
  engine.RegisterScene("LoadAd", 0, BuildLoadAdScene);
  engine.RegisterScene("Game", 1, BuildGameScene);
  engine.RegisterScene("Home", 2, BuildHomeScene);
}

GameObject& Layer(GameObject& parent, const char* name) {
  return Panel(parent, name, 0, 0, kScreenWidth, kScreenHeight);
}

GameObject& Panel(GameObject& parent, const char* name, float x, float y, float w, float h) {
  return Panel(parent, name, kAnchorCentre, x, y, w, h);
}

GameObject& Panel(GameObject& parent, const char* name, Anchor anchor, float x, float y, float w, float h) {
  GameObject& o = parent.CreateChild(name);
  o.rect = {anchor, x, y, w, h};
  return o;
}

Text& Label(GameObject& parent, const char* name, float x, float y, float w, float h, std::string text) {
  return Label(parent, name, kAnchorCentre, x, y, w, h, std::move(text));
}

Text& Label(GameObject& parent, const char* name, Anchor anchor, float x, float y, float w, float h,
            std::string text) {
  Text& t = Panel(parent, name, anchor, x, y, w, h).AddComponent<Text>();
  t.SetText(std::move(text));
  return t;
}

Button& ButtonAt(GameObject& parent, const char* name, float x, float y, float w, float h, std::string picture,
                 std::function<void()> onTap) {
  return ButtonAt(parent, name, kAnchorCentre, x, y, w, h, std::move(picture), std::move(onTap));
}

Button& ButtonAt(GameObject& parent, const char* name, Anchor anchor, float x, float y, float w, float h,
                 std::string picture, std::function<void()> onTap) {
  GameObject& o = Panel(parent, name, anchor, x, y, w, h);
  o.AddComponent<Image>().picture = std::move(picture);
  Button& b = o.AddComponent<Button>();
  if (onTap) b.OnClick(std::move(onTap));
  return b;
}

// The reactor, the shop and the upgrade list publish themselves before the save controller
// loads the file into them, so they are created first.
void BuildGameScene(GameObject& root) {
  BuildReactor(root);
  BuildShop(root);
  BuildUpgrades(root);
  root.CreateChild("SavesGame").AddComponent<SavesGame>();
}

void BuildHomeScene(GameObject& root) {
  Label(root, "title", 0, -180, 400, 80, "Brumewick");
  ButtonAt(root, "play", 0, 20, 240, 80, "button", [&engine = root.engine()] { engine.LoadScene("Game"); });
}

void BuildLoadAdScene(GameObject& root) {
  // Until the consent screen exists the game starts at once.
  struct PassThrough : Component {
    void Start() override { engine().LoadScene("Game"); }
  };
  root.CreateChild("consent").AddComponent<PassThrough>();
}

}  // namespace bw::app

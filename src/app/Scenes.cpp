// The scene list and the game scene's assembly.
#include "app/Scenes.h"

#include "app/Boot.h"
#include "app/Confirm.h"
#include "app/GameConfig.h"
#include "app/Guide.h"
#include "app/Notice.h"

#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/GameLogic.h"
#include "core/Upgrades.h"
#include "economy/ShopLogic.h"
#include "economy/UpdateElite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "persistence/SavesGame.h"
#include "screens/GameOverBah.h"
#include "screens/Settings.h"

namespace bw::app {

void RegisterScenes(Engine& engine) { RegisterScenes(engine, {}); }

namespace {
// The game-over panel over every panel of the scene, whoever added them, the question before a
// destructive control over it (the start over asks on the panel), and the advertising's own over
// both: the loading panel, and the advertisement it plays to revive.
void RaiseModalLayers(GameObject& root) {
  for (const char* layer : {"GameOver", "Confirm", "Admobpp"})
    if (GameObject* o = root.FindChild(layer)) o->SetAsLastSibling();
}
}  // namespace

void RegisterScenes(Engine& engine, const SceneExtensions& extensions) {
  engine.RegisterScene("LoadAd", 0, BuildLoadAdScene);
  engine.RegisterScene("Game", 1, [extend = extensions.game](GameObject& root) {
    BuildGameScene(root);
    if (extend) extend(root);
    RaiseModalLayers(root);
  });
  engine.RegisterScene("Home", 2, BuildHomeScene);
}

GameObject& Layer(GameObject& parent, const char* name) {
  return Panel(parent, name, 0, 0, kScreenWidth, parent.engine().ScreenHeight());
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

void GrowDownwards(GameObject& panel, float extra) {
  for (const auto& child : panel.children()) child->rect.offsetY -= child->rect.anchor.y * extra;
  panel.rect.offsetY += extra / 2;
  panel.rect.height += extra;
}

Image& Icon(GameObject& parent, const char* name, float x, float y, float size, std::string picture) {
  return Icon(parent, name, kAnchorCentre, x, y, size, std::move(picture));
}

Image& Icon(GameObject& parent, const char* name, Anchor anchor, float x, float y, float size, std::string picture) {
  Image& icon = Panel(parent, name, anchor, x, y, size, size).AddComponent<Image>();
  icon.picture = std::move(picture);
  icon.blocksPointer = false;
  return icon;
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

// ---- the game scene ---------------------------------------------------------------------------

namespace {

// The record's level arrays follow the battery kinds and the upgrade rows, in their order.
static_assert(Item::kBatteryKinds == static_cast<std::size_t>(CelsCatalog::kBatteryCount));
static_assert(Item::kUpgrades == static_cast<std::size_t>(kUpgradeRows));
static_assert(Item::kTempLimitUpgrade == static_cast<std::size_t>(UpgradeRow::TempLimit));
static_assert(Item::kAtomChanceUpgrade == static_cast<std::size_t>(UpgradeRow::AtomChance));

// The save record from the values' owners: the grid and the reactor's numbers, the battery
// levels, the upgrade levels. A slot whose view the reactor has not built yet holds 0 hit points.
void GatherRecord(Item& item, const GameLogic& g, const ShopLogic& shop, const UpdateElite& list) {
  for (int row = 0; row < GameLogic::kRows; ++row)
    for (int column = 0; column < GameLogic::kColumns; ++column) {
      const std::size_t k = static_cast<std::size_t>(row * GameLogic::kColumns + column);
      item.qMap[k] = g.celsMap[row][column];
      const CelsBlock* cell = g.poolCelsBlock[row][column];
      item.hpMap[k] = cell ? cell->Hp() : 0;
    }
  for (int i = 0; i < CelsCatalog::kBatteryCount; ++i) item.lvlBater[static_cast<std::size_t>(i)] = shop.GetLvlBater(i);
  item.many = g.many;
  item.maxen = g.maxEnergy;
  item.enrgi = g.energy;
  item.atom = g.atommany;
  item.tempReactor = g.tempReactor;
  item.lvlUpdateElite = list.lvlupdate;
}

// The loaded record to the owners. An id that no cell has would index past the pictures: the
// slot loads empty, and the record says so too. The upgrade levels wait in the save controller
// until the upgrade list starts.
void HandOutRecord(Item& item, GameLogic& g, ShopLogic& shop, ILog& log) {
  for (int row = 0; row < GameLogic::kRows; ++row)
    for (int column = 0; column < GameLogic::kColumns; ++column) {
      std::int32_t& id = item.qMap[static_cast<std::size_t>(row * GameLogic::kColumns + column)];
      if (!CelsCatalog::IsKnownId(id)) {
        log.Error("slot " + std::to_string(row) + "," + std::to_string(column) + " held the unknown cell id " +
                  std::to_string(id) + "; it loads empty");
        id = CelsCatalog::kEmpty;
      }
      g.SetcelsMap(row, column, id);
    }
  for (int i = 0; i < CelsCatalog::kBatteryCount; ++i) shop.LvlBater(i, item.lvlBater[static_cast<std::size_t>(i)]);
  g.many = item.many;
  g.atommany = item.atom;
  g.maxEnergy = item.maxen;
  g.energy = item.enrgi;
  g.tempReactor = item.tempReactor;
}

}  // namespace

// The language manager comes first, so that it has chosen and loaded the language before any
// text starts. The reactor, the shop and the upgrade list have woken (and published themselves
// in the engine's context) before the save controller loads the file into them, so they are
// created before it; the advertising controller starts after the load, so its rewards come from
// the player's money and atoms. The parts are then wired together: the slots read the shop's
// prices and pictures and the upgrade levels, the reactor and the upgrade list read what the save
// controller loaded, the save controller gathers from and hands out to the owners it is given
// here, and every save request and reset reaches it.
void BuildGameScene(GameObject& root) {
  const GameConfig config = GameConfig::Read(root.engine().storage(), root.engine().log());
  BuildLanguage(root);
  GameLogic& reactor = BuildReactor(root);
  ShopLogic& shop = BuildShop(root);
  UpdateElite& upgrades = BuildUpgrades(root);
  SavesGame& saves = root.CreateChild("SavesGame").AddComponent<SavesGame>();
  GameOverBah& gameOver = BuildGameOver(reactor);
  Settings& settings = BuildSettings(root, config);
  BuildAds(root, reactor, config);
  BuildReminder(root, settings);
  BuildGuide(root);
  Notice& notice = BuildNotice(root);
  BuildConfirmation(root);

  reactor.celsBlock = [&shop, &upgrades, view = reactor.celsBlock](GameObject& o) {
    view(o);
    if (CelsBlock* cell = o.GetComponentInChildren<CelsBlock>()) {
      cell->prices = &shop.prise;
      cell->pictures = &shop.imReact;
      cell->upgradeLevels = &upgrades.lvlupdate;
    }
  };
  reactor.upgradeLevels = &upgrades.lvlupdate;
  reactor.loadedLevels = &saves.lvlup;
  reactor.loadedHp = &saves.hp;
  upgrades.loadedLevels = &saves.lvlup;

  gameOver.resetProgress = [&saves] { saves.NullSave(); };
  settings.resetProgress = gameOver.resetProgress;
  saves.gather = [&reactor, &shop, &upgrades](Item& item) { GatherRecord(item, reactor, shop, upgrades); };
  saves.handOut = [&reactor, &shop, &log = root.engine().log()](Item& item) { HandOutRecord(item, reactor, shop, log); };
  // Failures speak: a run of failed saves is told once, and put away when saving works again; a
  // storage that keeps nothing (a browser's private window) is told at the start. A run that began
  // while the save controller loaded (a full disk at the first start) is told as well.
  saves.savesFailing = [&notice] { notice.Show("saveFailing"); };
  saves.savingAgain = [&notice] { notice.HideIf("saveFailing"); };
  if (saves.FailedSaves() > 0)
    notice.Show("saveFailing");
  else if (!root.engine().storage().KeepsFiles())
    notice.Show("storageNotKept");
  root.engine().SetSaveHandler([&saves] { saves.Save(); });
}

}  // namespace bw::app

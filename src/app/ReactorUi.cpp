// The reactor's part of the game scene: the meters on top, the 14 × 9 grid, the run controls.
#include "app/Scenes.h"
#include "core/CelsBlock.h"
#include "core/GameLogic.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"

namespace bw::app {

namespace {
constexpr float kCellW = 54, kCellH = 50;

// One slot of the grid: its picture, its wear bar along the bottom edge, and the tap.
void CellView(GameObject& view) {
  Image& picture = view.AddComponent<Image>();
  Button& tap = view.AddComponent<Button>();
  GameObject& bar = view.CreateChild("wear");
  Slider& wear = bar.AddComponent<Slider>();
  CelsBlock& cell = view.AddComponent<CelsBlock>();
  cell.panIm = &picture;
  cell.slHp = &wear;
  tap.OnClick([&cell] { cell.TapCels(); });
}
}  // namespace

GameLogic& BuildReactor(GameObject& root) {
  GameObject& reactor = root.CreateChild("GameLogic");
  GameLogic& g = reactor.AddComponent<GameLogic>();

  GameObject& top = Panel(reactor, "meters", 270, 45, 540, 90);
  top.AddComponent<Image>().picture = "panel";
  g.textMany = &Label(top, "money", 90, 20, 170, 30);
  g.textAtommany = &Label(top, "atoms", 270, 20, 170, 30);
  g.textEnergy = &Label(top, "energy", 120, 55, 230, 24);
  g.textTempReaktor = &Label(top, "temperature", 400, 55, 230, 24);
  g.slEnergy = &Panel(top, "energyBar", 120, 78, 230, 10).AddComponent<Slider>();
  g.slTemp = &Panel(top, "temperatureBar", 400, 78, 230, 10).AddComponent<Slider>();

  GameObject& grid = Panel(reactor, "grid", 270, 96 + 14 * kCellH / 2, 9 * kCellW, 14 * kCellH);
  GridLayout& layout = grid.AddComponent<GridLayout>();
  layout.columns = GameLogic::kColumns;
  layout.cellWidth = kCellW;
  layout.cellHeight = kCellH;
  g.parentCels = &grid;
  g.celsBlock = CellView;

  GameObject& controls = Panel(reactor, "controls", 270, 840, 540, 70);
  g.buttPaus = &ButtonAt(controls, "pause", 40, 840, 64, 56, "button_pause", [&g] { g.PausePlayGame(); }).gameObject();
  g.buttOneTic = &ButtonAt(controls, "oneTick", 110, 840, 64, 56, "button_tick", [&g] { g.TapUpdateCels(); }).gameObject();
  GameObject& lock = Panel(controls, "pauseLock", 40, 808, 20, 20);
  lock.AddComponent<Image>().picture = "lock";
  lock.SetActive(false);
  g.checkPause = &lock;
  Button& sell = ButtonAt(controls, "sell", 200, 840, 100, 56, "button_sell", [&g] { g.UpdateEnergy(); });
  g.textManyButt = &Label(sell.gameObject(), "text", 200, 840, 100, 24);

  GameObject& sold = Panel(reactor, "moneyPanel", 270, 760, 300, 60);
  sold.AddComponent<Image>().picture = "panel";
  g.textmanyadd = &Label(sold, "money", 270, 760, 280, 40);
  sold.SetActive(false);
  g.panelMany = &sold;

  GameObject& gameOver = Panel(reactor, "gameOver", 270, 480, 460, 520);
  gameOver.AddComponent<Image>().picture = "panel";
  g.textManyst = &Label(gameOver, "money", 270, 400, 400, 40);
  g.textAtomst = &Label(gameOver, "atoms", 270, 450, 400, 40);
  gameOver.SetActive(false);
  g.panelGameOver = &gameOver;

  GameObject& upgradesBar = Panel(reactor, "atomsBar", 470, 840, 120, 56);
  g.textAtommany1 = &Label(upgradesBar, "atoms", 470, 840, 120, 24);
  return g;
}

}  // namespace bw::app

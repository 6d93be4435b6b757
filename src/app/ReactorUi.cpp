// The reactor's part of the game scene: the meters on top, the 14 × 9 grid, the run controls.
#include "app/Scenes.h"
#include "core/CelsBlock.h"
#include "core/GameLogic.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

namespace bw::app {

namespace {
constexpr float kCellW = 54, kCellH = 47;

// One slot of the grid: its picture, its wear bar along the bottom edge, and the tap. The grid's
// layout gives the slot its place.
void CellView(GameObject& view) {
  Image& picture = view.AddComponent<Image>();
  Button& tap = view.AddComponent<Button>();
  GameObject& bar = Panel(view, "wear", kAnchorBottom, 0, -5, kCellW - 8, 6);
  Slider& wear = bar.AddComponent<Slider>();
  wear.color = Color::FromBytes(96, 214, 128, 255);
  CelsBlock& cell = view.AddComponent<CelsBlock>();
  cell.panIm = &picture;
  cell.slHp = &wear;
  tap.OnClick([&cell] { cell.TapCels(); });
}
}  // namespace

GameLogic& BuildReactor(GameObject& root) {
  GameObject& reactor = Layer(root, "GameLogic");
  GameLogic& g = reactor.AddComponent<GameLogic>();

  // The meters along the top edge, placed from the panel's top left: money and atoms in large
  // type, the energy store and the hull's heat with their bars, each behind its icon.
  GameObject& top = Panel(reactor, "meters", kAnchorTop, 0, 45, 540, 90);
  top.AddComponent<Image>().picture = "panel";
  Icon(top, "moneyIcon", kAnchorTopLeft, 24, 22, 26, "icon_money");
  g.textMany = &Label(top, "money", kAnchorTopLeft, 112, 22, 150, 30);
  Icon(top, "atomsIcon", kAnchorTopLeft, 214, 22, 26, "icon_atoms");
  g.textAtommany = &Label(top, "atoms", kAnchorTopLeft, 297, 22, 140, 30);
  Icon(top, "energyIcon", kAnchorTopLeft, 16, 56, 18, "icon_energy");
  g.textEnergy = &Label(top, "energy", kAnchorTopLeft, 125, 56, 190, 22);
  Icon(top, "temperatureIcon", kAnchorTopLeft, 296, 56, 18, "icon_heat");
  g.textTempReaktor = &Label(top, "temperature", kAnchorTopLeft, 405, 56, 190, 22);
  g.slEnergy = &Panel(top, "energyBar", kAnchorTopLeft, 120, 78, 230, 10).AddComponent<Slider>();
  g.slTemp = &Panel(top, "temperatureBar", kAnchorTopLeft, 400, 78, 230, 10).AddComponent<Slider>();
  for (Text* t : {g.textMany, g.textAtommany, g.textEnergy, g.textTempReaktor}) t->align = TextAlign::Left;
  g.textMany->bold = g.textAtommany->bold = true;
  g.textMany->color = Color::FromBytes(255, 214, 102, 255);
  g.textAtommany->color = Color::FromBytes(255, 168, 232, 255);
  g.slEnergy->color = Color::FromBytes(150, 220, 80, 255);
  g.slTemp->color = Color::FromBytes(240, 110, 60, 255);

  // The grid hangs 96 below the top edge.
  GameObject& grid = Panel(reactor, "grid", kAnchorTop, 0, 96 + 14 * kCellH / 2, 9 * kCellW, 14 * kCellH);
  GridLayout& layout = grid.AddComponent<GridLayout>();
  layout.columns = GameLogic::kColumns;
  layout.cellWidth = kCellW;
  layout.cellHeight = kCellH;
  g.parentCels = &grid;
  g.celsBlock = CellView;

  // The run controls in a strip 162 above the bottom edge (over the tabs and the banner's place), placed from its left end: pause and
  // one tick, then the sale (its glyph left of the money it brings), then the advertisements'
  // rewards and the atoms the upgrades are bought with.
  GameObject& controls = Panel(reactor, "controls", kAnchorBottom, 0, -162, 540, 70);
  g.buttPaus = &ButtonAt(controls, "pause", kAnchorLeft, 34, 0, 56, 56, "button_pause", [&g] { g.PausePlayGame(); }).gameObject();
  g.buttOneTic = &ButtonAt(controls, "oneTick", kAnchorLeft, 94, 0, 56, 56, "button_tick", [&g] { g.TapUpdateCels(); }).gameObject();
  GameObject& lock = Panel(controls, "pauseLock", kAnchorLeft, 34, -32, 20, 20);
  lock.AddComponent<Image>().picture = "lock";
  lock.SetActive(false);
  g.checkPause = &lock;
  Button& sell = ButtonAt(controls, "sell", kAnchorLeft, 182, 0, 110, 56, "button_sell", [&g] { g.UpdateEnergy(); });
  g.textManyButt = &Label(sell.gameObject(), "text", 15, 0, 68, 26);
  g.textManyButt->bold = true;

  GameObject& sold = Panel(reactor, "moneyPanel", 0, 240, 300, 60);
  sold.AddComponent<Image>().picture = "panel";
  g.textmanyadd = &Label(sold, "money", 0, 0, 280, 40);
  sold.SetActive(false);
  g.panelMany = &sold;

  // The game-over panel on a layer of its own, which the scene raises over every other panel.
  // Under its face a shade far taller than the screen, so that it covers the whole screen
  // wherever the panel slides: while the panel is up only its own controls take the pointer.
  GameObject& gameOver = Panel(Layer(root, "GameOver"), "gameOver", 0, 0, 460, 520);
  Image& shade = Panel(gameOver, "shade", 0, 0, kScreenWidth, 3 * kScreenHeight).AddComponent<Image>();
  shade.color = Color::FromBytes(4, 6, 10, 170);
  Panel(gameOver, "face", 0, 0, 460, 520).AddComponent<Image>().picture = "panel";
  // The short forms, beside the plain numbers the game-over screen writes, dimmer: a gloss.
  g.textManyst = &Label(gameOver, "money", 165, -140, 110, 30);
  g.textAtomst = &Label(gameOver, "atoms", 165, -105, 110, 30);
  g.textManyst->color = g.textAtomst->color = Color::FromBytes(150, 164, 190, 255);
  gameOver.SetActive(false);
  g.panelGameOver = &gameOver;

  GameObject& upgradesBar = Panel(reactor, "atomsBar", kAnchorBottom, 229, -162, 78, 56);
  upgradesBar.AddComponent<Image>().picture = "panel_row";
  Icon(upgradesBar, "icon", 0, -12, 22, "icon_atoms");
  g.textAtommany1 = &Label(upgradesBar, "atoms", 0, 14, 72, 22);
  return g;
}

}  // namespace bw::app

// The reactor's part of the game scene: the meters on top, the 14 × 9 grid, the run controls.
#include "app/ScreenLayout.h"
#include "app/Scenes.h"
#include "core/CelsBlock.h"
#include "core/GameLogic.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

namespace bw::app {

namespace {
// One slot of the grid: its picture, its wear bar along the bottom edge, and the tap. The grid's
// layout gives the slot its place.
void CellView(GameObject& view) {
  Image& picture = view.AddComponent<Image>();
  Button& tap = view.AddComponent<Button>();
  GameObject& bar = Panel(view, "wear", kAnchorBottom, 0, -5, ScreenLayout::Now().CellWidth() - 8, 6);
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
  const ScreenLayout l = ScreenLayout::Now();
  const float kCellW = l.CellWidth(), kCellH = l.CellHeight();

  // The meters along the top edge, placed from the panel's top left: money and atoms in large
  // type, the energy store and the hull's heat with their bars, each behind its icon.
  GameObject& top = Panel(reactor, "meters", kAnchorTop, 0, l.MetersHeight() / 2, 540, l.MetersHeight());
  top.AddComponent<Image>().picture = "panel";
  // On a tall screen the meters keep left of the settings' and the planner's larger controls.
  const float row1 = l.Mix(22, 24), row2 = l.Mix(56, 60), bars = l.Mix(78, 84);
  Icon(top, "moneyIcon", kAnchorTopLeft, l.Mix(24, 20), row1, 26, "icon_money");
  g.textMany = &Label(top, "money", kAnchorTopLeft, l.Mix(112, 100), row1, l.Mix(150, 130), 30);
  Icon(top, "atomsIcon", kAnchorTopLeft, l.Mix(214, 190), row1, 26, "icon_atoms");
  g.textAtommany = &Label(top, "atoms", kAnchorTopLeft, l.Mix(297, 268), row1, l.Mix(140, 130), 30);
  Icon(top, "energyIcon", kAnchorTopLeft, l.Mix(16, 14), row2, 18, "icon_energy");
  g.textEnergy = &Label(top, "energy", kAnchorTopLeft, l.Mix(125, 100), row2, l.Mix(190, 150), 22);
  Icon(top, "temperatureIcon", kAnchorTopLeft, l.Mix(296, 186), row2, 18, "icon_heat");
  g.textTempReaktor = &Label(top, "temperature", kAnchorTopLeft, l.Mix(405, 262), row2, l.Mix(190, 150), 22);
  g.slEnergy = &Panel(top, "energyBar", kAnchorTopLeft, l.Mix(120, 95), bars, l.Mix(230, 150), 10).AddComponent<Slider>();
  g.slTemp = &Panel(top, "temperatureBar", kAnchorTopLeft, l.Mix(400, 262), bars, l.Mix(230, 150), 10).AddComponent<Slider>();
  for (Text* t : {g.textMany, g.textAtommany, g.textEnergy, g.textTempReaktor}) t->align = TextAlign::Left;
  g.textMany->bold = g.textAtommany->bold = true;
  g.textMany->color = Color::FromBytes(255, 214, 102, 255);
  g.textAtommany->color = Color::FromBytes(255, 168, 232, 255);
  g.slEnergy->color = Color::FromBytes(150, 220, 80, 255);
  g.slTemp->color = Color::FromBytes(240, 110, 60, 255);

  // The grid hangs 96 below the top edge.
  GameObject& grid = Panel(reactor, "grid", kAnchorTop, 0, l.GridTop() + 14 * kCellH / 2, 9 * kCellW, 14 * kCellH);
  GridLayout& layout = grid.AddComponent<GridLayout>();
  layout.columns = GameLogic::kColumns;
  layout.cellWidth = kCellW;
  layout.cellHeight = kCellH;
  g.parentCels = &grid;
  g.celsBlock = CellView;

  // The run controls in a strip 162 above the bottom edge (over the tabs and the banner's place), placed from its left end: pause and
  // one tick, then the sale (its glyph left of the money it brings), then the advertisements'
  // rewards and the atoms the upgrades are bought with.
  GameObject& controls = Panel(reactor, "controls", kAnchorBottom, 0, l.ControlsY(), 540, l.ControlsHeight());
  const float runH = l.RunButtonHeight();
  g.buttPaus = &ButtonAt(controls, "pause", kAnchorLeft, l.Mix(34, 39), 0, l.Touch(56), runH, "button_pause", [&g] { g.PausePlayGame(); }).gameObject();
  g.buttOneTic = &ButtonAt(controls, "oneTick", kAnchorLeft, l.Mix(94, 109), 0, l.Touch(56), runH, "button_tick", [&g] { g.TapUpdateCels(); }).gameObject();
  GameObject& lock = Panel(controls, "pauseLock", kAnchorLeft, l.Mix(34, 39), l.Mix(-32, -46), 20, 20);
  lock.AddComponent<Image>().picture = "lock";
  lock.SetActive(false);
  g.checkPause = &lock;
  Button& sell = ButtonAt(controls, "sell", kAnchorLeft, l.Mix(182, 198), 0, l.Mix(110, 104), runH, "button_sell", [&g] { g.UpdateEnergy(); });
  g.textManyButt = &Label(sell.gameObject(), "text", l.Mix(15, 13), 0, l.Mix(68, 66), 26);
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
  Image& shade = Panel(gameOver, "shade", 0, 0, kScreenWidth, 3 * l.height).AddComponent<Image>();
  shade.color = Color::FromBytes(4, 6, 10, 170);
  Panel(gameOver, "face", 0, 0, 460, 520).AddComponent<Image>().picture = "panel";
  // The short forms, beside the plain numbers the game-over screen writes, dimmer: a gloss.
  g.textManyst = &Label(gameOver, "money", 165, -140, 110, 30);
  g.textAtomst = &Label(gameOver, "atoms", 165, -105, 110, 30);
  g.textManyst->color = g.textAtomst->color = Color::FromBytes(150, 164, 190, 255);
  gameOver.SetActive(false);
  g.panelGameOver = &gameOver;

  GameObject& upgradesBar = Panel(reactor, "atomsBar", kAnchorBottom, 229, l.ControlsY(), l.Mix(78, 74), runH);
  upgradesBar.AddComponent<Image>().picture = "panel_row";
  Icon(upgradesBar, "icon", 0, -12, 22, "icon_atoms");
  g.textAtommany1 = &Label(upgradesBar, "atoms", 0, 14, 72, 22);
  return g;
}

}  // namespace bw::app

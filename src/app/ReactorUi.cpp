// The reactor's part of the game scene: the meters on top, the 14 × 9 grid, the run controls.
#include <string>

#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/FixValue.h"
#include "core/GameLogic.h"
#include "engine/InputRouter.h"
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
  GameObject& bar = Panel(view, "wear", kAnchorBottom, 0, -5, ScreenLayout::Of(view.engine()).CellWidth() - 8, 6);
  Slider& wear = bar.AddComponent<Slider>();
  wear.color = Color::FromBytes(96, 214, 128, 255);
  CelsBlock& cell = view.AddComponent<CelsBlock>();
  cell.panIm = &picture;
  cell.slHp = &wear;
  tap.OnClick([&cell] { cell.TapCels(); });
}

// The demolish tool's warning colour: its box, and its mark over the slot a tap would clear.
constexpr Color kWarningFace = Color::FromBytes(204, 48, 40, 255);
constexpr Color kWarningText = Color::FromBytes(255, 226, 220, 255);
constexpr Color kToolFace = Color::FromBytes(255, 255, 255, 255);

// The picture of cell type `id` as the slots draw it (the shop's table, which every slot reads).
std::string PictureOf(const GameLogic& g, std::int32_t id) {
  const CelsBlock* any = g.poolCelsBlock[0][0];
  if (any == nullptr || any->pictures == nullptr || id < 0 || id >= CelsCatalog::kTypeCount) return {};
  return (*any->pictures)[static_cast<std::size_t>(id)];
}

// The current tool beside the meters, its picture and its name: what the next tap on a slot
// does. The demolish tool, with which every scene starts, is drawn in the warning colour.
class ToolBox : public Component {
 public:
  GameLogic* g = nullptr;
  Image* face = nullptr;
  Image* picture = nullptr;
  Text* name = nullptr;

 protected:
  void Update() override {
    const std::string now = PictureOf(*g, g->idCelsShop);
    if (g->idCelsShop == shown_ && now == picture->picture) return;
    shown_ = g->idCelsShop;
    const bool demolish = shown_ == 0;
    picture->picture = now;
    const std::string_view key = demolish ? std::string_view("demolish") : CelsCatalog::NameKey(shown_);
    if (!key.empty()) ShowKeyInLanguage(*name, key);  // a selection outside the catalogue is logged where it is used
    face->picture = demolish ? "" : "panel_row";  // a plain area in the warning colour
    face->color = demolish ? kWarningFace : kToolFace;
    name->color = demolish ? kWarningText : Color::FromBytes(240, 242, 245, 255);
  }

 private:
  std::int32_t shown_ = -1;
};

// "Paused" or "Running" in words beside the run controls, and the one-tick control veiled while
// the reactor runs (a press on it still reaches it, and does nothing then, as always).
class RunState : public Component {
 public:
  GameLogic* g = nullptr;
  Text* words = nullptr;
  GameObject* veil = nullptr;

 protected:
  void Update() override {
    if (shownOnce_ && g->pause == shownPause_) return;
    shownOnce_ = true;
    shownPause_ = g->pause;
    ShowKeyInLanguage(*words, shownPause_ ? "reactorPaused" : "reactorRunning");
    words->color = shownPause_ ? Color::FromBytes(255, 196, 92, 255) : Color::FromBytes(120, 230, 140, 255);
    veil->SetActive(!shownPause_);
  }

 private:
  bool shownOnce_ = false, shownPause_ = true;
};

// Press and hold on a run control: a panel says what it does and which key does the same; the
// pause control's also says what the pause lock is and whether it is on. The release puts it
// away; the press itself does what it always does.
class RunInfo : public Component {
 public:
  enum Control { kNone = -1, kPause, kTick, kSell };
  static constexpr int kHoldFrames = 61;  // as long as a shop item's hold
  GameLogic* g = nullptr;
  GameObject* panel = nullptr;
  Text* title = nullptr;
  Text* body = nullptr;
  Text* state = nullptr;
  Text* key = nullptr;

  void Press(Control c) {
    held_ = c;
    frames_ = 0;
  }
  void Release() {
    held_ = kNone;
    panel->SetActive(false);
  }

 protected:
  void Update() override {
    if (held_ == kNone || ++frames_ < kHoldFrames) return;
    static constexpr const char* kTitles[] = {"reactorLockTitle", "oneTick", "sell"};
    static constexpr const char* kBodies[] = {"reactorLockInfo", "reactorTickInfo", "reactorSellInfo"};
    static constexpr const char* kKeys[] = {"reactorKeySpace", "reactorKeyT", "reactorKeyS"};
    ShowKeyInLanguage(*title, kTitles[held_]);
    ShowKeyInLanguage(*body, kBodies[held_]);
    ShowKeyInLanguage(*key, kKeys[held_]);
    state->gameObject().SetActive(held_ == kPause);
    if (held_ == kPause) ShowKeyInLanguage(*state, g->pausetap ? "reactorLockOn" : "reactorLockOff");
    if (!panel->activeSelf()) panel->SetActive(true);
  }

 private:
  Control held_ = kNone;
  int frames_ = 0;
};

// What the last sale brought, "+15" beside the coin.
class SaleReadout : public Component {
 public:
  GameLogic* g = nullptr;
  Text* amount = nullptr;

 protected:
  void OnEnable() override { shown_ = -1; }
  void Update() override {
    if (g->lastSale == shown_) return;
    shown_ = g->lastSale;
    std::string text = "+";
    FixValue::AppendSuffix(text, shown_, engine().numberFormat());
    amount->SetText(std::move(text));
  }

 private:
  std::int64_t shown_ = -1;
};

// With a mouse over the grid (never a finger: a touch leaves nothing hovering), a faint picture
// of what a tap there would place follows it; with the demolish tool, a red mark over a slot a
// tap would clear.
class HoverGhost : public Component {
 public:
  GameLogic* g = nullptr;
  GameObject* ghost = nullptr;
  Image* image = nullptr;

 protected:
  void Update() override {
    const InputRouter& input = engine().input();
    GameObject* slot = nullptr;
    if (input.Hovering()) {
      slot = InputRouter::PressTargetAt(engine().SceneRoot(), input.PointerX(), input.PointerY());
      if (slot != nullptr && slot->parent() != g->parentCels) slot = nullptr;
    }
    const CelsBlock* cell = slot != nullptr ? slot->GetComponent<CelsBlock>() : nullptr;
    const std::int32_t tool = g->idCelsShop;
    const std::string picture = PictureOf(*g, tool);
    const bool show = cell != nullptr && !picture.empty() && (tool != 0 || cell->id != 0);
    if (ghost->activeSelf() != show) ghost->SetActive(show);
    if (!show) return;
    const Rect r = ScreenRect(*slot);
    ghost->rect = {kAnchorTopLeft, r.x, r.y, r.width, r.height};
    image->picture = picture;
    image->color = tool == 0 ? Color::FromBytes(255, 255, 255, 160) : Color::FromBytes(255, 255, 255, 110);
  }
};
}  // namespace

GameLogic& BuildReactor(GameObject& root) {
  GameObject& reactor = Layer(root, "GameLogic");
  GameLogic& g = reactor.AddComponent<GameLogic>();
  const ScreenLayout l = ScreenLayout::Of(root.engine());
  const float kCellW = l.CellWidth(), kCellH = l.CellHeight();

  // The meters along the top edge, placed from the panel's top left: money and atoms in large
  // type, the energy store and the hull's heat with their bars, each behind its icon.
  GameObject& top = Panel(reactor, "meters", kAnchorTop, 0, l.MetersHeight() / 2, kScreenWidth, l.MetersHeight());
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
  // The current tool, between the atoms and the planner's control: its picture, its name. On the
  // tall layout that row is full; the tool takes a wider, lower line under the two controls.
  const bool tallMeters = l.tall >= 1;
  GameObject& tool = tallMeters ? Panel(top, "tool", kAnchorTopLeft, 440, 82, 194, 26)
                                : Panel(top, "tool", kAnchorTopLeft, 303, 22, 108, 38);
  ToolBox& toolBox = tool.AddComponent<ToolBox>();
  toolBox.g = &g;
  toolBox.face = &tool.AddComponent<Image>();
  toolBox.face->picture = "panel_row";
  toolBox.face->blocksPointer = false;
  toolBox.picture = tallMeters ? &Icon(tool, "picture", kAnchorLeft, 14, 0, 22, "") : &Icon(tool, "picture", kAnchorLeft, 19, 0, 32, "");
  toolBox.name = tallMeters ? &LocalLabel(tool, "name", 14, 0, 160, 24, "") : &LocalLabel(tool, "name", 17, 0, 68, 34, "");
  toolBox.name->size = 14;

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
  GameObject& controls = Panel(reactor, "controls", kAnchorBottom, 0, l.ControlsY(), kScreenWidth, l.ControlsHeight());
  RunInfo& info = reactor.AddComponent<RunInfo>();
  const float runH = l.RunButtonHeight(), runW = l.Touch(56);
  Button& pause = ButtonAt(controls, "pause", kAnchorLeft, l.Mix(34, 39), 0, runW, runH, "button_pause", [&g] { g.PausePlayGame(); });
  g.buttPaus = &pause.gameObject();
  Button& oneTick = ButtonAt(controls, "oneTick", kAnchorLeft, l.Mix(94, 109), 0, runW, runH, "button_tick", [&g] { g.TapUpdateCels(); });
  g.buttOneTic = &oneTick.gameObject();
  // The veil over the one-tick control while the reactor runs lets every press through to it.
  GameObject& veil = Panel(oneTick.gameObject(), "veil", 0, 0, runW, runH);
  Image& veilImage = veil.AddComponent<Image>();
  veilImage.color = Color::FromBytes(14, 20, 32, 170);
  veilImage.blocksPointer = false;
  // The run state in words, in the free band between the grid and the run controls, right of
  // the pause lock's mark.
  Text& words = LocalLabel(controls, "runState", l.Mix(-184, -179), l.Mix(-36, -52), 76, 22, "reactorPaused");
  words.size = 13;
  words.bold = true;
  GameObject& lock = Panel(controls, "pauseLock", kAnchorLeft, l.Mix(34, 39), l.Mix(-32, -46), 20, 20);
  lock.AddComponent<Image>().picture = "lock";
  lock.SetActive(false);
  g.checkPause = &lock;
  RunState& run = controls.AddComponent<RunState>();
  run.g = &g;
  run.words = &words;
  run.veil = &veil;
  Button& sell = ButtonAt(controls, "sell", kAnchorLeft, l.Mix(182, 198), 0, l.Mix(110, 104), runH, "button_sell", [&g] { g.UpdateEnergy(); });
  g.textManyButt = &Label(sell.gameObject(), "text", l.Mix(15, 13), 0, l.Mix(68, 66), 26);
  g.textManyButt->bold = true;
  const std::pair<Button*, RunInfo::Control> held[] = {{&pause, RunInfo::kPause}, {&oneTick, RunInfo::kTick}, {&sell, RunInfo::kSell}};
  for (const auto& [button, control] : held) {
    button->OnPointerDown([&info, c = control] { info.Press(c); });
    button->OnPointerUp([&info] { info.Release(); });
  }

  GameObject& sold = Panel(reactor, "moneyPanel", 0, 240, 300, 60);
  sold.AddComponent<Image>().picture = "panel";
  // The money the reactor holds now stays on the meters; here what the sale brought.
  g.textmanyadd = &Label(sold, "money", 0, 0, 280, 40);
  g.textmanyadd->enabled = false;
  Text& soldFor = LocalLabel(sold, "caption", -70, 0, 140, 32, "soldFor");
  soldFor.align = TextAlign::Right;
  soldFor.size = 20;
  SaleReadout& readout = sold.AddComponent<SaleReadout>();
  readout.g = &g;
  readout.amount = &Label(sold, "amount", 40, 0, 80, 34);
  readout.amount->bold = true;
  readout.amount->size = 24;
  readout.amount->color = Color::FromBytes(255, 214, 102, 255);
  Icon(sold, "coin", 105, 0, 30, "icon_money");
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

  // The hold's panel over the lower grid, clear of the run controls; it takes no presses, so the
  // release still reaches the control held.
  GameObject& infoPanel = Panel(reactor, "runInfo", kAnchorBottom, 0, l.Mix(-300, -366), 500, 190);
  infoPanel.AddComponent<Image>().picture = "panel";
  infoPanel.GetComponent<Image>()->blocksPointer = false;
  info.g = &g;
  info.panel = &infoPanel;
  info.title = &LocalLabel(infoPanel, "title", 0, -70, 460, 30, "");
  info.title->bold = true;
  info.body = &LocalLabel(infoPanel, "text", 0, -5, 460, 90, "");
  info.body->size = 16;
  info.state = &LocalLabel(infoPanel, "state", -110, 65, 230, 26, "");
  info.key = &LocalLabel(infoPanel, "key", 120, 65, 210, 26, "");
  info.state->size = info.key->size = 16;
  info.state->color = Color::FromBytes(255, 196, 92, 255);
  info.key->color = Color::FromBytes(170, 186, 212, 255);
  infoPanel.SetActive(false);

  GameObject& ghost = Panel(reactor, "hoverGhost", kAnchorTopLeft, 0, 0, kCellW, kCellH);
  HoverGhost& hover = reactor.AddComponent<HoverGhost>();
  hover.g = &g;
  hover.ghost = &ghost;
  hover.image = &ghost.AddComponent<Image>();
  hover.image->blocksPointer = false;
  ghost.SetActive(false);
  return g;
}

}  // namespace bw::app

// Where the planner's widgets sit and which control calls what.
#include "planner/PlannerUi.h"

#include <string>
#include <tuple>

#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "core/CelsBlock.h"
#include "core/GameLogic.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Graph.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "planner/Planner.h"
#include "screens/Settings.h"

namespace bw::planner {

namespace {

constexpr float kPanelW = 520;
constexpr float kLineW = 490;
constexpr float kGraphW = 496, kGraphH = 102;

// A label in the player's language, placed as app::Label places one.
Text& KeyLabel(Planner& planner, GameObject& parent, const char* name, Anchor anchor, float x, float y, float w, float h,
               const char* key) {
  Text& text = app::Label(parent, name, anchor, x, y, w, h);
  planner.ShowKey(text, key);
  return text;
}

// One graph of the history with its caption above it, the caption's top `y` below the panel's top.
Graph& HistoryGraph(Planner& planner, GameObject& panel, const char* name, const char* key, float y) {
  KeyLabel(planner, panel, (std::string(name) + "Caption").c_str(), kAnchorTop, 0, y + 10, kGraphW, 20, key);
  Graph& graph = app::Panel(panel, name, kAnchorTop, 0, y + 22 + kGraphH / 2, kGraphW, kGraphH).AddComponent<Graph>();
  graph.marginRight = 22;  // room for the "now" label centred on the plot's right edge
  return graph;
}

}  // namespace

Planner* BuildPlanner(GameObject& root, PlannerOptions options) {
  GameObject* reactorLayer = root.FindChild("GameLogic");
  GameLogic* reactor = reactorLayer ? reactorLayer->GetComponent<GameLogic>() : nullptr;
  GameObject* meters = reactorLayer ? reactorLayer->FindChild("meters") : nullptr;
  if (reactor == nullptr || meters == nullptr) return nullptr;

  // Under the reactor's layer, so that the shop, the settings and the advertisements, which come
  // later in the scene, are drawn over the planner as over the grid.
  GameObject& host = app::Layer(*reactorLayer, "Planner");
  Planner& planner = host.AddComponent<Planner>();
  planner.forecastOnDemand = options.forecastOnDemand;
  const app::ScreenLayout l = app::ScreenLayout::Of(root.engine());

  // Between the meters and the tabs.
  GameObject& panel = app::Panel(host, "panel", 0, -15, kPanelW, l.Mix(728, 760));
  panel.AddComponent<Image>().picture = "panel";
  planner.panel = &panel;

  // The button beside the settings' on the meters: the forecast at a glance, and the way in.
  Button& open = app::ButtonAt(*meters, "planner", kAnchorTopRight, l.Mix(-116, -135), l.Mix(20, 36), l.Mix(128, 120), l.Touch(34), "button", [&panel] {
    panel.SetActive(!panel.activeSelf());
  });
  planner.summary = &app::Label(open.gameObject(), "summary", 0, 0, l.Mix(124, 116), 30);

  KeyLabel(planner, panel, "title", kAnchorTop, l.Mix(-20, -30), 26, l.Mix(440, 420), 32, "planTitle");
  app::ButtonAt(panel, "close", kAnchorTopRight, -l.CloseInsetX(), l.Mix(24, 37), l.CloseWidth(), l.CloseHeight(), "button_close", [&panel] { panel.SetActive(false); });
  for (std::size_t k = 0; k < planner.lines.size(); ++k) {
    const float h = k == 0 ? 32 : 24;
    const float y = k == 0 ? l.Mix(70, 88) : l.Mix(98, 112) + static_cast<float>(k) * 26;
    planner.lines[k] = &app::Label(panel, ("line" + std::to_string(k)).c_str(), kAnchorTop, 0, y, kLineW, h);
  }

  GameObject& heat = app::Panel(panel, "heatView", kAnchorTop, 0, l.Mix(272, 292), 460, l.Touch(40));
  heat.AddComponent<Image>().picture = "panel_row";
  Toggle& toggle = heat.AddComponent<Toggle>();
  toggle.OnValueChanged([&planner](bool on) { planner.SetHeatView(on); });
  KeyLabel(planner, heat, "caption", kAnchorCentre, -40, 0, 360, 32, "heatView");
  planner.heatToggle = &toggle;

  KeyLabel(planner, panel, "historyTitle", kAnchorTop, 0, l.Mix(314, 340), kLineW, 26, "historyTitle");
  planner.moneyGraph = &HistoryGraph(planner, panel, "moneyGraph", "money", l.Mix(332, 356));
  planner.energyGraph = &HistoryGraph(planner, panel, "energyGraph", "energy", l.Mix(458, 482));
  planner.heatGraph = &HistoryGraph(planner, panel, "heatGraph", "hullHeat", l.Mix(584, 608));
  panel.SetActive(false);

  // The held slot's numbers, drawn over the grid beside it; presses go through to the slots.
  GameObject& readout = app::Panel(host, "readout", kAnchorTopLeft, 0, 0, 250, 124);
  Image& back = readout.AddComponent<Image>();
  back.picture = "panel";
  back.blocksPointer = false;
  planner.readoutText = &app::Label(readout, "numbers", 0, 0, 238, 116);
  readout.SetActive(false);
  planner.readout = &readout;

  // Every change of the player's progress asks for a save: the planner looks at the layout then.
  root.engine().SetSaveHandler([save = root.engine().SaveHandler(), alive = planner.AliveToken(), &planner] {
    if (!alive.expired()) planner.ProgressChanged();
    if (save) save();
  });

  // The heat view's overlay on every slot: a tint over the picture that, while the view is on,
  // takes the slot's presses and shows its numbers.
  const GridLayout* grid = reactor->parentCels ? reactor->parentCels->GetComponent<GridLayout>() : nullptr;
  const float cellW = grid ? grid->cellWidth : 54, cellH = grid ? grid->cellHeight : 50;
  reactor->celsBlock = [view = reactor->celsBlock, &planner, cellW, cellH](GameObject& o) {
    view(o);
    CelsBlock* cell = o.GetComponentInChildren<CelsBlock>();
    if (cell == nullptr) return;
    GameObject& overlay = app::Panel(o, "heat", 0, 0, cellW, cellH);
    Image& tint = overlay.AddComponent<Image>();
    tint.color = Color::FromBytes(0, 0, 0, 0);
    Button& hold = overlay.AddComponent<Button>();
    hold.OnPointerDown([&planner, cell] { planner.HoldSlot(cell->i, cell->j); });
    planner.AddHeatOverlay(*cell, overlay, tint);
  };

  // Copy and paste of the layout code, below what the settings panel holds.
  if (Settings* settings = root.GetComponentInChildren<Settings>()) {
    GameObject& s = settings->gameObject();
    app::GrowDownwards(s, l.Mix(96, 100));
    for (const auto& [name, x, copy] : {std::tuple{"copyLayout", -90.0f, true}, std::tuple{"pasteLayout", 90.0f, false}}) {
      Button& b = app::ButtonAt(s, name, kAnchorBottom, x, l.Mix(-74, -67), 170, l.Touch(44), "button", [&planner, copy = copy] {
        if (copy)
          planner.CopyLayout();
        else
          planner.PasteLayout();
      });
      KeyLabel(planner, b.gameObject(), "caption", kAnchorCentre, 0, 0, 170 - 2 * app::kCaptionInset, 40, name).size = 18;
    }
    planner.layoutStatus = &app::Label(s, "layoutStatus", kAnchorBottom, 0, l.Mix(-28, -16), 400, 26);
  }
  return &planner;
}

app::SceneExtensions WithPlanner(PlannerOptions options) {
  app::SceneExtensions e;
  e.game = [options](GameObject& root) { BuildPlanner(root, options); };
  return e;
}

}  // namespace bw::planner

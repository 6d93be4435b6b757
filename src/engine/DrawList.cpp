// The drawing walk over the scene tree.
#include "engine/DrawList.h"

#include "engine/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Graph.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ModelView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace bw {

namespace {

// What a graph shows, as one number: two walks of a graph that did not change give the same.
std::uint64_t Fingerprint(const Graph& g) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t k = 0; k < size; ++k) h = (h ^ p[k]) * 1099511628211ull;
  };
  const float ranges[4] = {g.xMin, g.xMax, g.yMin, g.yMax};
  mix(ranges, sizeof ranges);
  for (const Graph::Series& s : g.series) {
    mix(&s.color, sizeof s.color);
    if (!s.points.empty()) mix(s.points.data(), s.points.size() * sizeof(Graph::Point));
    mix("|", 1);
  }
  for (const auto* labels : {&g.xLabels, &g.yLabels})
    for (const Graph::AxisLabel& l : *labels) {
      mix(&l.at, sizeof l.at);
      mix(l.text.data(), l.text.size());
      mix("|", 1);
    }
  return h;
}

// The list's next entry, blank: a list kept from walk to walk keeps its entries' text buffers,
// so that a walk of a scene that did not change allocates nothing.
DrawItem& Next(std::vector<DrawItem>& out, std::size_t& used) {
  if (used == out.size()) {
    out.emplace_back();
    return out[used++];
  }
  // Every field back to its start (DrawItem's own defaults), the strings emptied in place.
  DrawItem& item = out[used++];
  static const DrawItem blank;
  item.text.clear();
  item.picture.clear();
  item.color = blank.color;
  item.align = blank.align;
  item.bold = blank.bold;
  item.textSize = item.value = item.minValue = item.maxValue = item.fill = 0;
  item.interactable = item.isOn = item.focused = false;
  item.subject = blank.subject;
  item.eye = blank.eye;
  item.eyeAngles = blank.eyeAngles;
  item.graph = nullptr;
  item.graphRevision = 0;
  return item;
}

// What kind of widget `c` is, or -1.
signed char KindOf(const Component& c) {
  const auto kind = [](WidgetKind k) { return static_cast<signed char>(k); };
  if (dynamic_cast<const Image*>(&c)) return kind(WidgetKind::Image);
  if (dynamic_cast<const Text*>(&c)) return kind(WidgetKind::Text);
  if (dynamic_cast<const Slider*>(&c)) return kind(WidgetKind::Slider);
  if (dynamic_cast<const Button*>(&c)) return kind(WidgetKind::Button);
  if (dynamic_cast<const Toggle*>(&c)) return kind(WidgetKind::Toggle);
  if (dynamic_cast<const InputField*>(&c)) return kind(WidgetKind::InputField);
  if (dynamic_cast<const ModelView*>(&c)) return kind(WidgetKind::Model);
  if (dynamic_cast<const Graph*>(&c)) return kind(WidgetKind::Graph);
  return -1;  // not a widget: behaviour only
}

void Add(const GameObject& o, const Component& c, const Rect& rect, std::vector<DrawItem>& out, std::size_t& used) {
  if (c.drawKind == -2) c.drawKind = KindOf(c);
  if (c.drawKind < 0) return;
  DrawItem& item = Next(out, used);
  item.object = &o;
  item.widget = &c;
  item.rect = rect;
  item.kind = static_cast<WidgetKind>(c.drawKind);
  switch (item.kind) {
    case WidgetKind::Image: {
      const auto& image = static_cast<const Image&>(c);
      item.picture = image.picture;
      item.color = image.color;
      break;
    }
    case WidgetKind::Text: {
      const auto& text = static_cast<const Text&>(c);
      item.text = text.text();
      item.color = text.color;
      item.align = text.align;
      item.bold = text.bold;
      item.textSize = text.size;
      break;
    }
    case WidgetKind::Slider: {
      const auto& slider = static_cast<const Slider&>(c);
      item.value = slider.value();
      item.minValue = slider.minValue();
      item.maxValue = slider.maxValue();
      item.fill = slider.fill();
      item.color = slider.color;
      break;
    }
    case WidgetKind::Button: item.interactable = static_cast<const Button&>(c).interactable; break;
    case WidgetKind::Toggle: item.isOn = static_cast<const Toggle&>(c).isOn(); break;
    case WidgetKind::InputField: {
      const auto& field = static_cast<const InputField&>(c);
      item.text = field.Shown();
      item.focused = field.isFocused();
      break;
    }
    case WidgetKind::Model: {
      const auto& view = static_cast<const ModelView&>(c);
      item.picture = view.model;
      if (view.subject) item.subject = view.subject->position;
      if (view.eye) {
        item.eye = view.eye->position;
        item.eyeAngles = view.eye->localAngles();
      }
      break;
    }
    case WidgetKind::Graph: {
      const auto& graph = static_cast<const Graph&>(c);
      item.graph = &graph;
      item.graphRevision = Fingerprint(graph);
      break;
    }
  }
}

void Walk(const GameObject& o, const Rect& rect, std::vector<DrawItem>& out, std::size_t& used) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  // An object switched on outside the frame loop is not drawn until its start hooks have run: a
  // text that writes its words at its start, or a panel that moves to where it slides in from.
  for (const auto& c : o.components())
    if (c->StartPending()) return;
  for (const auto& c : o.components())
    if (c->enabled) Add(o, *c, rect, out, used);
  for (const auto& child : o.children()) Walk(*child, ChildRect(rect, child->rect), out, used);
}

}  // namespace

const char* WidgetKindName(WidgetKind kind) {
  switch (kind) {
    case WidgetKind::Image: return "image";
    case WidgetKind::Text: return "text";
    case WidgetKind::Slider: return "slider";
    case WidgetKind::Button: return "button";
    case WidgetKind::Toggle: return "toggle";
    case WidgetKind::InputField: return "input";
    case WidgetKind::Model: return "model";
    case WidgetKind::Graph: return "graph";
  }
  return "?";
}

void CollectDrawList(const GameObject& root, std::vector<DrawItem>& out) {
  std::size_t used = 0;
  Walk(root, ScreenRect(root), out, used);
  out.resize(used);
}

std::vector<DrawItem> DrawList(const GameObject& root) {
  std::vector<DrawItem> out;
  CollectDrawList(root, out);
  return out;
}

}  // namespace bw

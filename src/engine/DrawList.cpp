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

void Add(const GameObject& o, const Component& c, const Rect& rect, std::vector<DrawItem>& out) {
  DrawItem item;
  item.object = &o;
  item.widget = &c;
  item.rect = rect;
  if (const auto* image = dynamic_cast<const Image*>(&c)) {
    item.kind = WidgetKind::Image;
    item.picture = image->picture;
    item.color = image->color;
  } else if (const auto* text = dynamic_cast<const Text*>(&c)) {
    item.kind = WidgetKind::Text;
    item.text = text->text();
    item.color = text->color;
    item.align = text->align;
    item.bold = text->bold;
    item.textSize = text->size;
  } else if (const auto* slider = dynamic_cast<const Slider*>(&c)) {
    item.kind = WidgetKind::Slider;
    item.value = slider->value();
    item.minValue = slider->minValue();
    item.maxValue = slider->maxValue();
    item.fill = slider->fill();
    item.color = slider->color;
  } else if (const auto* button = dynamic_cast<const Button*>(&c)) {
    item.kind = WidgetKind::Button;
    item.interactable = button->interactable;
  } else if (const auto* toggle = dynamic_cast<const Toggle*>(&c)) {
    item.kind = WidgetKind::Toggle;
    item.isOn = toggle->isOn();
  } else if (const auto* field = dynamic_cast<const InputField*>(&c)) {
    item.kind = WidgetKind::InputField;
    item.text = field->Shown();
    item.focused = field->isFocused();
  } else if (const auto* view = dynamic_cast<const ModelView*>(&c)) {
    item.kind = WidgetKind::Model;
    item.picture = view->model;
    if (view->subject) item.subject = view->subject->position;
    if (view->eye) {
      item.eye = view->eye->position;
      item.eyeAngles = view->eye->localAngles();
    }
  } else if (const auto* graph = dynamic_cast<const Graph*>(&c)) {
    item.kind = WidgetKind::Graph;
    item.graph = graph;
    item.graphRevision = Fingerprint(*graph);
  } else {
    return;  // not a widget: behaviour only
  }
  out.push_back(std::move(item));
}

void Walk(const GameObject& o, const Rect& rect, std::vector<DrawItem>& out) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  // An object switched on outside the frame loop is not drawn until its start hooks have run: a
  // text that writes its words at its start, or a panel that moves to where it slides in from.
  for (const auto& c : o.components())
    if (c->StartPending()) return;
  for (const auto& c : o.components())
    if (c->enabled) Add(o, *c, rect, out);
  for (const auto& child : o.children()) Walk(*child, ChildRect(rect, child->rect), out);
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
  out.clear();
  Walk(root, ScreenRect(root), out);
}

std::vector<DrawItem> DrawList(const GameObject& root) {
  std::vector<DrawItem> out;
  CollectDrawList(root, out);
  return out;
}

}  // namespace bw

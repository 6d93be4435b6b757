// DrawList: the drawing walk. Every visible widget back to front (parents before children,
// siblings in creation order, an object's widgets in the order they were added), each with its
// kind, its rectangle on screen and the state a renderer needs. A window draws it; tests read it.
// Reading a text through the walk formats it, as drawing it would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Placement3D.h"
#include "engine/RectTransform.h"
#include "engine/widgets/Color.h"
#include "engine/widgets/Text.h"

namespace bw {

class Component;
class GameObject;
class Graph;

enum class WidgetKind { Image, Text, Slider, Button, Toggle, InputField, Model, Graph };

const char* WidgetKindName(WidgetKind kind);

struct DrawItem {
  const GameObject* object = nullptr;
  const Component* widget = nullptr;
  WidgetKind kind = WidgetKind::Image;
  Rect rect;                  // on screen
  std::string text;           // Text: its text; InputField: what was typed (dots for a secret)
  std::string picture;        // Image: the picture's name; Model: the model's
  Color color;                // Image: the tint; Text: its colour; Slider: the filled part's
  TextAlign align = TextAlign::Centre;  // Text
  bool bold = false;                    // Text
  float textSize = 0;                   // Text: its largest type size; 0 for what the height gives
  float value = 0, minValue = 0, maxValue = 0;
  float fill = 0;             // Slider: the filled part of the bar, 0 to 1
  bool interactable = false;  // Button: whether a tap reaches it
  bool isOn = false;          // Toggle
  bool focused = false;       // InputField: it takes typed text
  Vec3 subject;               // Model: where the model sits
  Vec3 eye, eyeAngles;        // Model: where it is seen from, and the camera's angles
  const Graph* graph = nullptr;  // Graph: the widget itself (its ranges, lines and labels)
  std::uint64_t graphRevision = 0;  // Graph: changes whenever what it shows does
};

// The walk below `root` (itself included; it sits where ScreenRect puts it), into `out`, whose
// entries it replaces (keeping their text buffers, so that a renderer can keep one list from frame
// to frame and a walk of a scene that did not change allocates nothing). Objects switched
// off or destroyed are left out with everything below them, and so are disabled widgets.
void CollectDrawList(const GameObject& root, std::vector<DrawItem>& out);
std::vector<DrawItem> DrawList(const GameObject& root);

}  // namespace bw

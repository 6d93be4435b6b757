// RectTransform: where an interface object sits, relative to its parent: a point of the parent's
// rectangle (the anchor, by default its centre), the offset of the object's centre from that
// point, and the object's size. ScreenRect gives the rectangle on the logical screen (y down),
// which the scene root covers: 540 wide, 960 tall by default, taller on a tall phone (see
// LogicalScreen below). Leaves out rotation, scale and stretching anchors.
#pragma once

namespace bw {

class GameObject;

// The logical screen every front end scales to its window: portrait, y down, always 540 wide.
// Its height follows the shape of the screen the game starts on: 960 for 9:16 and anything
// wider, more on a taller screen (a phone of 19.5:9 or 20:9), up to kMaxScreenHeight.
inline constexpr float kScreenWidth = 540;
inline constexpr float kDefaultScreenHeight = 960;
inline constexpr float kMaxScreenHeight = 1280;

// A point of the parent's rectangle, as fractions of its size from its top left corner.
struct Anchor {
  float x = 0.5f, y = 0.5f;
  friend bool operator==(const Anchor&, const Anchor&) = default;
};

inline constexpr Anchor kAnchorCentre{0.5f, 0.5f};
inline constexpr Anchor kAnchorTopLeft{0, 0};
inline constexpr Anchor kAnchorTop{0.5f, 0};
inline constexpr Anchor kAnchorTopRight{1, 0};
inline constexpr Anchor kAnchorLeft{0, 0.5f};
inline constexpr Anchor kAnchorRight{1, 0.5f};
inline constexpr Anchor kAnchorBottomLeft{0, 1};
inline constexpr Anchor kAnchorBottom{0.5f, 1};
inline constexpr Anchor kAnchorBottomRight{1, 1};

struct RectTransform {
  Anchor anchor;                 // the point of the parent the object hangs from
  float offsetX = 0, offsetY = 0;  // from that point to the object's centre
  float width = 0, height = 0;
};

// A rectangle on the screen: its centre and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float left() const { return x - width / 2; }
  float top() const { return y - height / 2; }
  float right() const { return x + width / 2; }
  float bottom() const { return y + height / 2; }
  // Left and top edges inside, right and bottom outside, so that tiles sharing an edge never
  // both hold a point. An empty or turned-over rectangle holds nothing.
  bool Contains(float px, float py) const { return px >= left() && px < right() && py >= top() && py < bottom(); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A logical screen's height kept in [kDefaultScreenHeight, kMaxScreenHeight]: anything else is
// clamped into it, and what is not a number gives the default. Each engine keeps its own
// (Engine::SetScreenHeight).
float ClampedScreenHeight(double height);
// The height for a screen of that shape: 540 × height / width, clamped as above; a degenerate
// size gives the default.
float ScreenHeightForAspect(double width, double height);
// The whole logical screen of that height, where a scene root sits.
inline Rect LogicalScreenRect(float height) { return {kScreenWidth / 2, height / 2, kScreenWidth, height}; }

// The rectangle of a child whose parent sits at `parent`.
Rect ChildRect(const Rect& parent, const RectTransform& child);
// The object's rectangle on the screen; an object without a parent covers the whole screen of
// its own engine.
Rect ScreenRect(const GameObject& object);

}  // namespace bw

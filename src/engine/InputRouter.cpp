// Pointer routing: hit testing in drawing order, the press held until release, taps, drags,
// the wheel and typed text.
#include "engine/InputRouter.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/GameObject.h"
#include "engine/PointerFollower.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Toggle.h"

namespace bw {

namespace {

template <class T>
T* Enabled(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && t->enabled) return t;
  return nullptr;
}

bool TakesPress(const GameObject& o) {
  return Enabled<Button>(o) != nullptr || Enabled<Toggle>(o) != nullptr || Enabled<InputField>(o) != nullptr;
}

bool TakesPointer(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* image = dynamic_cast<const Image*>(c.get()); image != nullptr && image->enabled && image->blocksPointer)
      return true;
  return TakesPress(o);
}

// The last object in drawing order that takes the pointer at (x, y).
void Hit(GameObject& o, const Rect& rect, float x, float y, GameObject*& hit) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  if (rect.Contains(x, y) && TakesPointer(o)) hit = &o;
  for (const auto& child : o.children()) Hit(*child, ChildRect(rect, child->rect), x, y, hit);
}

PointerFollower* FollowerOf(GameObject* hit) {
  for (GameObject* o = hit; o != nullptr; o = o->parent())
    if (PointerFollower* f = Enabled<PointerFollower>(*o)) return f;
  return nullptr;
}

}  // namespace

GameObject* InputRouter::HitAt(GameObject& root, float x, float y) {
  GameObject* hit = nullptr;
  Hit(root, ScreenRect(root), x, y, hit);
  return hit;
}

GameObject* InputRouter::PressTargetAt(GameObject& root, float x, float y) {
  for (GameObject* o = HitAt(root, x, y); o != nullptr; o = o->parent())
    if (TakesPress(*o)) return o;
  return nullptr;
}

// ---- the queue -------------------------------------------------------------------------------

bool InputRouter::Finite(const char* what, float a, float b) {
  if (std::isfinite(a) && std::isfinite(b)) return true;
  if (errorSink_) {
    char line[160];
    std::snprintf(line, sizeof line, "%s at (%g, %g) was ignored: not a position on the screen", what,
                  static_cast<double>(a), static_cast<double>(b));
    errorSink_(line);
  }
  return false;
}

void InputRouter::PointerDown(float x, float y) {
  if (Finite("a pointer press", x, y)) queue_.push_back({Kind::Down, x, y, {}});
}

void InputRouter::PointerUp(float x, float y) {
  if (Finite("a pointer release", x, y)) queue_.push_back({Kind::Up, x, y, {}});
}

// Moves one after another are one move to the last place: a drag's distance is the same.
void InputRouter::PointerMove(float x, float y) {
  if (!Finite("a pointer move", x, y)) return;
  if (!queue_.empty() && queue_.back().kind == Kind::Move) {
    queue_.back().x = x;
    queue_.back().y = y;
    return;
  }
  queue_.push_back({Kind::Move, x, y, {}});
}

void InputRouter::Wheel(float dy) {
  if (!std::isfinite(dy)) {
    if (errorSink_) errorSink_("a wheel turn that is not a finite number was ignored");
    return;
  }
  queue_.push_back({Kind::Wheel, 0, dy, {}});
}

void InputRouter::TypeText(std::string_view utf8) {
  if (!utf8.empty()) queue_.push_back({Kind::Type, 0, 0, std::string(utf8)});
}

// ---- the input phase -------------------------------------------------------------------------

void InputRouter::Deliver(GameObject& root) {
  if (queue_.empty()) return;
  std::vector<Event> events;
  events.swap(queue_);  // what the handlers give now waits for the next frame
  for (const Event& e : events) {
    // A handler of the previous event may have filled a list: place it before hit testing.
    GridLayout::RefreshUnder(root);
    switch (e.kind) {
      case Kind::Down: Down(root, e.x, e.y); break;
      case Kind::Up: Up(root, e.x, e.y); break;
      case Kind::Move: Move(root, e.x, e.y); break;
      case Kind::Wheel:
        if (PointerFollower* f = FollowerOf(HitAt(root, x_, y_))) f->OnWheel(e.y);
        break;
      case Kind::Type:
        if (focused_ != nullptr && focused_->IsActiveAndEnabled())
          focused_->Type(e.text);
        else
          Focus(nullptr);
        break;
    }
  }
}

// The press goes to what is under the pointer, even to a greyed-out button: holding it may
// show what it is. The focus goes to a pressed input field and leaves on any other press.
void InputRouter::Down(GameObject& root, float x, float y) {
  if (down_) Release(false, root);  // the release of the last press never came: it ends here
  x_ = downX_ = x;
  y_ = downY_ = y;
  hovering_ = false;
  GameObject* hit = HitAt(root, x, y);
  GameObject* target = hit;
  while (target != nullptr && !TakesPress(*target)) target = target->parent();
  down_ = true;
  pressed_ = target;
  follower_ = FollowerOf(hit);
  Focus(target != nullptr ? Enabled<InputField>(*target) : nullptr);
  if (target != nullptr)
    if (Button* b = Enabled<Button>(*target)) b->PointerDown();
}

void InputRouter::Up(GameObject& root, float x, float y) {
  if (x != x_ || y != y_) Move(root, x, y);
  if (down_) Release(true, root);
  hovering_ = false;
}

// The release always reaches the pressed object, so a hold ends; the tap only when the pointer
// is still over it.
void InputRouter::Release(bool tap, GameObject& root) {
  GameObject* pressed = pressed_;
  down_ = false;
  pressed_ = nullptr;
  follower_ = nullptr;
  if (pressed == nullptr) return;
  if (Button* b = Enabled<Button>(*pressed)) b->PointerUp();
  if (!tap || PressTargetAt(root, x_, y_) != pressed) return;
  if (Button* b = Enabled<Button>(*pressed)) b->Tap();
  if (Toggle* t = Enabled<Toggle>(*pressed); t != nullptr && pressed->activeInHierarchy() && !pressed->IsDestroyed())
    t->Flip();
}

void InputRouter::Move(GameObject& root, float x, float y) {
  const float dx = x - x_, dy = y - y_;
  x_ = x;
  y_ = y;
  if (!down_) {
    hovering_ = true;
    if (PointerFollower* f = FollowerOf(HitAt(root, x, y))) f->OnHover(x, y);
    return;
  }
  if (follower_ == nullptr || !follower_->IsActiveAndEnabled()) return;
  follower_->OnDrag(dx, dy);
  if (pressed_ != nullptr && std::hypot(x - downX_, y - downY_) >= kDragThreshold) {
    // A drag, not a press: the button is let go without a tap, the drag goes on.
    GameObject* pressed = std::exchange(pressed_, nullptr);
    if (Button* b = Enabled<Button>(*pressed)) b->PointerUp();
  }
}

void InputRouter::Focus(InputField* field) {
  if (focused_ == field) return;
  if (focused_ != nullptr) focused_->focused_ = false;
  focused_ = field;
  if (field != nullptr) field->focused_ = true;
}

void InputRouter::Forget(const GameObject& dying) {
  if (pressed_ == &dying) pressed_ = nullptr;
  if (follower_ != nullptr && &follower_->gameObject() == &dying) follower_ = nullptr;
  if (focused_ != nullptr && &focused_->gameObject() == &dying) focused_ = nullptr;
}

}  // namespace bw

// Button widget: a tap, and the pointer going down and up on it. A button that is not
// interactable, or whose object is switched off, ignores the player.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace bw {

class Button : public Component {
 public:
  using Handler = std::function<void()>;

  bool interactable = true;

  void OnClick(Handler h) { onClick_.push_back(std::move(h)); }
  void OnPointerDown(Handler h) { onDown_.push_back(std::move(h)); }
  void OnPointerUp(Handler h) { onUp_.push_back(std::move(h)); }

  // What the front end calls when the player taps, presses or releases the button. Pressing and
  // releasing reach even a greyed-out button, so that holding it can tell what it is.
  void Tap() {
    if (interactable) Fire(onClick_);
  }
  void PointerDown() { Fire(onDown_); }
  void PointerUp() { Fire(onUp_); }

 private:
  void Fire(const std::vector<Handler>& handlers) {
    if (!gameObject().activeInHierarchy() || gameObject().IsDestroyed()) return;
    const std::vector<Handler> copy = handlers;  // a handler may destroy this very button
    for (const Handler& h : copy) h();
  }
  std::vector<Handler> onClick_, onDown_, onUp_;
};

}  // namespace bw

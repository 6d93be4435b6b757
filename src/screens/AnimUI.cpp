// The sliding panel.
#include "screens/AnimUI.h"

namespace bw {

void AnimUI::OnEnable() { sd = true; }

// The first slide in starts from out of sight.
void AnimUI::Start() {
  rt = &gameObject().rect;
  stpos = {rt->offsetX, rt->offsetY};
  rt->offsetX = stpos.x;
  rt->offsetY = yMax;
}

void AnimUI::ClosePan() { StartRoutine(Close()); }

// Switching the panel on again meanwhile does not stop the switch-off: the panel is still on,
// so its switched-on hook does not run.
Routine AnimUI::Close() {
  sd = false;
  co_await Wait(kCloseDelay);
  gameObject().SetActive(false);
}

void AnimUI::Update() {
  if (rt == nullptr) return;
  const float y = rt->offsetY;
  const float goal = sd ? stpos.y : yMax;
  const float share = sd ? kInShare : kOutShare;
  rt->offsetX = stpos.x;
  rt->offsetY = y + (goal - y) * share;
}

}  // namespace bw

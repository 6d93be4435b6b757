// The back gesture.
#include "app/Navigation.h"

#include <array>

#include "engine/DrawList.h"
#include "engine/InputRouter.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"

namespace bw::app {

// A panel that covers the whole screen and takes every press under it (the game-over panel's
// shade) has no close control: the gesture stops there and closes nothing under it.
bool CloseTopPanel(Engine& engine) {
  // The list is walked from its end, so what is drawn last, on top, is met first. The first
  // full-screen blocker or usable close control met decides the result.
  const std::vector<DrawItem> items = DrawList(engine.SceneRoot());
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->kind == WidgetKind::Image) {
      const auto* image = static_cast<const Image*>(it->widget);
      const Rect& r = it->rect;
      // The edges count as covered when equal, so an image exactly the size of the screen stops
      // the walk. A close control drawn above such an image has already been met and tapped.
      if (image->blocksPointer && r.left() <= 0 && r.top() <= 0 && r.right() >= kScreenWidth && r.bottom() >= engine.ScreenHeight())
        return false;
    }
    if (it->kind != WidgetKind::Button || !it->interactable || it->object->name() != "close") continue;
    auto* button = const_cast<Button*>(static_cast<const Button*>(it->widget));
    button->Tap();
    return true;
  }
  return false;
}

namespace {

GameObject* Find(Engine& engine, std::string_view path) { return engine.SceneRoot().FindPath(path); }

// The entry form's fields in the order Tab moves through them, and its confirm control.
constexpr std::array<std::string_view, 2> kEntryFields = {"entry/login/loginField", "entry/login/passwordField"};
constexpr std::string_view kEntryConfirm = "entry/login/confirm";

// The entry form's field that has the focus: its place in kEntryFields, or -1.
int FocusedField(Engine& engine) {
  const InputField* focused = engine.input().Focused();
  if (focused == nullptr) return -1;
  // The match is by object, not by name, so a focused field outside the entry form gives -1, just
  // as no focus does.
  for (std::size_t k = 0; k < kEntryFields.size(); ++k)
    if (Find(engine, kEntryFields[k]) == &focused->gameObject()) return static_cast<int>(k);
  return -1;
}

}  // namespace

bool PressControl(Engine& engine, std::string_view path) {
  GameObject* control = Find(engine, path);
  if (control == nullptr || !control->activeInHierarchy() || control->IsDestroyed()) return false;
  const Rect r = ScreenRect(*control);
  // The press must land on the control itself: if the middle point reaches another object, even a
  // child of the control, nothing is sent.
  if (InputRouter::PressTargetAt(engine.SceneRoot(), r.x, r.y) != control) return false;
  engine.input().PointerDown(r.x, r.y);
  engine.input().PointerUp(r.x, r.y);
  return true;
}

bool UseShortcut(Engine& engine, Shortcut shortcut) {
  // The order must follow Tab1 to Tab6, since the index is the distance from Tab1: Tab3 gives 2,
  // the "reserved" tab.
  static constexpr std::string_view kTabs[] = {"ShopLogic/tabs/fuel", "ShopLogic/tabs/heat", "ShopLogic/tabs/reserved",
                                               "ShopLogic/tabs/exchangers", "ShopLogic/tabs/battery", "UpdateElite/open"};
  const int fields = static_cast<int>(kEntryFields.size());
  switch (shortcut) {
    case Shortcut::PauseRun: return PressControl(engine, "GameLogic/controls/pause");
    case Shortcut::OneTick: return PressControl(engine, "GameLogic/controls/oneTick");
    case Shortcut::Sell: return PressControl(engine, "GameLogic/controls/sell");
    case Shortcut::Tab1:
    case Shortcut::Tab2:
    case Shortcut::Tab3:
    case Shortcut::Tab4:
    case Shortcut::Tab5:
    case Shortcut::Tab6:
      return PressControl(engine, kTabs[static_cast<int>(shortcut) - static_cast<int>(Shortcut::Tab1)]);
    case Shortcut::Back: return CloseTopPanel(engine);
    case Shortcut::NextField:
    case Shortcut::PreviousField: {
      const int at = FocusedField(engine);
      // Stepping back adds fields - 1 so that the remainder never goes negative: with two fields,
      // back from 0 is (0 + 1) % 2 = 1. With no field focused, Tab starts at the first and
      // Shift-Tab at the last.
      const int step = shortcut == Shortcut::NextField ? 1 : fields - 1;
      const int next = at < 0 ? (shortcut == Shortcut::NextField ? 0 : fields - 1) : (at + step) % fields;
      return PressControl(engine, kEntryFields[static_cast<std::size_t>(next)]);
    }
    // The focus is tested first, so Enter presses nothing while no entry field has it.
    case Shortcut::Submit: return FocusedField(engine) >= 0 && PressControl(engine, kEntryConfirm);
  }
  return false;
}

}  // namespace bw::app

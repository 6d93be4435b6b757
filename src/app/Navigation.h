// Navigation: what the platform's back gesture does (Escape on a desktop, the back button on a
// phone): the topmost open panel is closed with its own close control, as if the player tapped it.
#pragma once

#include <string_view>

#include "engine/Engine.h"

namespace bw::app {

// Taps the close control ("close") of the topmost panel on screen; false when none is open, or
// when a panel without one (the game-over panel) covers the screen.
bool CloseTopPanel(Engine& engine);

// A press and a release at the middle of the control at `path` (object names down from the scene
// root), queued as the player's pointer would give them, so that whatever rules hold for a tap
// hold for this one. False, and nothing queued, when the control is not on screen or something
// else lies over it there (a panel, the game-over shade).
bool PressControl(Engine& engine, std::string_view path);

// The desktop's keys, each the tap of a control of the screen (or the back gesture).
enum class Shortcut {
  PauseRun,  // Space
  OneTick,   // T
  Sell,      // S
  Tab1, Tab2, Tab3, Tab4, Tab5, Tab6,  // 1 to 6: fuel, heat, reserved, exchangers, batteries, upgrades
  Back,          // Escape
  NextField,     // Tab: the next field of the entry form
  PreviousField, // Shift-Tab
  Submit,        // Enter: the entry form's confirm control, while one of its fields has the focus
};
// True when the key reached a control.
bool UseShortcut(Engine& engine, Shortcut shortcut);

}  // namespace bw::app

// Navigation: what the platform's back gesture does (Escape on a desktop, the back button on a
// phone): the topmost open panel is closed with its own close control, as if the player tapped it.
#pragma once

#include "engine/Engine.h"

namespace bw::app {

// Taps the close control ("close") of the topmost panel on screen; false when none is open, or
// when a panel without one (the game-over panel) covers the screen.
bool CloseTopPanel(Engine& engine);

}  // namespace bw::app

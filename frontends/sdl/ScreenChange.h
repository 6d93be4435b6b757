// Whether a new drawing walk would show anything the last picture drawn does not. An exact compare
// keeps redrawing while a bar eases towards its value by amounts no screen can show; this one
// counts places and lengths to 1/8 of a logical unit (a third of a pixel on the densest phones) and
// colours to the byte the renderer draws with. The walk is held against the last one drawn, not
// the last one seen, so a slow change still shows once it adds up to a step.
#pragma once

#include <vector>

#include "engine/DrawList.h"

namespace bw::sdl {

inline constexpr float kPlaceSteps = 8;  // steps to a logical unit

// True when `next` draws the same picture as `drawn`, to those steps. The 3D view's camera is
// compared exactly: a turn by any amount shows.
bool DrawsTheSame(const std::vector<DrawItem>& drawn, const std::vector<DrawItem>& next);

}  // namespace bw::sdl

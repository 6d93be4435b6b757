// SvgSnapshot: the drawing walk of a scene as an SVG picture of the logical screen (540 × 960 or taller), so
// that a person (or a review) can see what a script left on screen without a window. Pictures
// are drawn as tinted boxes named after their picture; texts, bars, buttons, switches and input
// fields as themselves.
#pragma once

#include <string>
#include <vector>

#include "engine/DrawList.h"

namespace bw::headless {

// `screenHeight` is the drawn engine's logical screen's.
std::string SvgSnapshot(const std::vector<DrawItem>& items, float screenHeight);

}  // namespace bw::headless

// A fingerprint of the drawing walk: two walks with the same fingerprint draw the same picture,
// so the frame loop presents a new picture only when the fingerprint changes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/DrawList.h"

namespace bw::web {

// Places and lengths count to 1/8 of a logical unit (a third of a pixel on the densest phones),
// colours to the byte a screen shows: a bar still easing towards its value by less than that,
// a thousandth of a unit a frame, draws nothing new.
inline constexpr float kSignatureSteps = 8;

// FNV-1a over every drawn property of every item, in order.
std::uint64_t DrawSignature(const std::vector<DrawItem>& items);

}  // namespace bw::web

// A fingerprint of the drawing walk: two walks with the same fingerprint draw the same picture,
// so the frame loop presents a new picture only when the fingerprint changes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/DrawList.h"

namespace bw::web {

// FNV-1a over every drawn property of every item, in order.
std::uint64_t DrawSignature(const std::vector<DrawItem>& items);

}  // namespace bw::web

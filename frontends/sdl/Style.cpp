// The surface table.
#include "sdl/Style.h"

#include <array>
#include <utility>

namespace bw::sdl {

namespace {

constexpr SDL_Color kEdgeBlue{96, 146, 224, 255};

// Sized by its list, so that a surface added by anyone needs no count kept in step.
const auto kSurfaces = std::to_array<std::pair<std::string_view, Surface>>({
    {"background", {{15, 20, 30, 255}, {15, 20, 30, 255}, 0, 0, false}},
    {"panel", {{26, 34, 50, 245}, {62, 80, 108, 255}, 14, 2, false}},
    {"panel_dark", {{10, 14, 22, 255}, {40, 52, 72, 255}, 12, 2, false}},
    {"panel_row", {{34, 44, 62, 255}, {54, 68, 94, 255}, 10, 1.5f, false}},
    // The demolish tool's shop button warns.
    {"panel_row_demolish", {{104, 30, 40, 255}, {236, 88, 88, 255}, 10, 2.5f, false}},
    {"button", {{50, 96, 168, 255}, kEdgeBlue, 10, 2, false}},
    {"button_buy", {{40, 142, 86, 255}, {86, 196, 128, 255}, 10, 2, false}},
    // The control that goes ahead with what destroys the player's work.
    {"button_danger", {{156, 50, 60, 255}, {214, 102, 112, 255}, 10, 2, false}},
    {"button_pause", {{50, 96, 168, 255}, kEdgeBlue, 10, 2, true}},
    {"button_tick", {{50, 96, 168, 255}, kEdgeBlue, 10, 2, true}},
    {"button_sell", {{168, 116, 30, 255}, {222, 170, 70, 255}, 10, 2, true}},
    {"button_ad", {{118, 64, 160, 255}, {168, 116, 214, 255}, 10, 2, true}},
    {"button_close", {{140, 48, 60, 255}, {204, 92, 104, 255}, 9, 2, true}},
    {"button_settings", {{40, 56, 82, 255}, {80, 104, 140, 255}, 9, 2, true}},
    {"tab_fuel", {{36, 50, 74, 255}, {70, 92, 128, 255}, 10, 2, true}},
    {"tab_heat", {{36, 50, 74, 255}, {70, 92, 128, 255}, 10, 2, true}},
    {"tab_reserved", {{36, 50, 74, 255}, {70, 92, 128, 255}, 10, 2, true}},
    {"tab_exchangers", {{36, 50, 74, 255}, {70, 92, 128, 255}, 10, 2, true}},
    {"tab_battery", {{36, 50, 74, 255}, {70, 92, 128, 255}, 10, 2, true}},
    {"tab_upgrades", {{60, 48, 96, 255}, {118, 96, 170, 255}, 10, 2, true}},
    {"guide_card", {{255, 228, 150, 250}, {232, 158, 40, 255}, 12, 2.5f, false}},
});

}  // namespace

const Surface* SurfaceFor(std::string_view picture) {
  for (const auto& [name, surface] : kSurfaces)
    if (name == picture) return &surface;
  return nullptr;
}

}  // namespace bw::sdl

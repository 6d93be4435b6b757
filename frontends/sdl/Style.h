// Style: the colours and shapes of the surfaces the renderer paints itself (panels, rows, button
// faces) and of the widgets it draws without a picture (bars, switches, input fields). The
// pictures of cells, glyphs and icons are SVG files under assets/images.
#pragma once

#include <string_view>

#include <SDL.h>

namespace bw::sdl {

struct Surface {
  SDL_Color fill, border;
  float radius;  // logical pixels
  float borderWidth;
  bool glyph;    // a picture of the same name is drawn over the face
};

// The surface named `picture`, or null when `picture` is a plain picture drawn from its file.
const Surface* SurfaceFor(std::string_view picture);

namespace colours {
inline constexpr SDL_Color kBorder{6, 8, 12, 255};      // round the logical screen
inline constexpr SDL_Color kScreen{15, 20, 30, 255};    // behind everything of a scene
inline constexpr SDL_Color kTrack{18, 24, 34, 255};     // a bar's empty part
inline constexpr SDL_Color kTrackEdge{52, 64, 84, 255};
inline constexpr SDL_Color kSwitchOn{72, 190, 120, 255};
inline constexpr SDL_Color kSwitchOff{70, 78, 92, 255};
inline constexpr SDL_Color kKnob{240, 242, 246, 255};
inline constexpr SDL_Color kField{236, 239, 244, 255};
inline constexpr SDL_Color kFieldEdge{140, 150, 168, 255};
inline constexpr SDL_Color kFieldFocus{90, 150, 255, 255};
inline constexpr SDL_Color kFieldText{20, 24, 32, 255};
inline constexpr SDL_Color kPressed{0, 0, 0, 70};       // over a button while it is held
inline constexpr SDL_Color kMissing{90, 60, 110, 255};  // a picture that could not be drawn
}  // namespace colours

}  // namespace bw::sdl

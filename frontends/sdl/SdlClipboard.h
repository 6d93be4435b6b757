// SdlClipboard: the system's clipboard through SDL, for the layout codes a player copies out of
// the game and pastes in. Called from the game's own thread only.
#pragma once

#include "engine/services/Clipboard.h"

namespace bw::sdl {

class SdlClipboard : public IClipboard {
 public:
  std::optional<std::string> GetText() override;
  bool SetText(std::string_view text) override;
};

}  // namespace bw::sdl

// The game's state as one JSON object, for the page's tests (Module.brumewickState()): the keys
// the headless runner's state line uses for the same values, the pointer, the reminders kept in
// the data folder, the saves the database has still to take, whether the browser keeps the data,
// the notice shown (its text key), and what the frame loop counted.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"

namespace bw::web {

struct FrameCounts {
  std::uint64_t frames = 0;   // frames run
  std::uint64_t draws = 0;    // pictures presented
  std::uint64_t presses = 0;  // pointer presses handed to the game (a tap is one)
  double drawMs = 0;          // the time spent drawing those pictures
};

std::string GameStateJson(Engine& engine, const FrameCounts& counts);

}  // namespace bw::web

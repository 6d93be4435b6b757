// The game's state as one JSON object, for the page's tests (Module.brumewickState()): the
// headless runner's state line (app::WriteState, "scheduled" aside), the pointer, the reminders kept in
// the data folder, the saves the database has still to take, whether the browser keeps the data,
// the notice shown (its text key), and what the frame loop counted.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"

namespace bw {
class DesktopNotificationScheduler;
}

namespace bw::web {

struct FrameCounts {
  std::uint64_t frames = 0;   // frames run
  std::uint64_t draws = 0;    // pictures presented
  std::uint64_t presses = 0;  // pointer presses handed to the game (a tap is one)
  double drawMs = 0;          // the time spent drawing those pictures
  std::uint64_t wakes = 0;         // times the loop woke
  std::uint64_t restingWakes = 0;  // wakes after which it rested instead of waiting for a frame
  double wakeMs = 0;               // the time all wakes took
  double frameMs = 0;              // the time the engine's frames took
  double lookMs = 0;               // the time spent looking for a change to draw, drawing included
  std::uint64_t slices = 0;        // slices of forecasts run between frames
  std::uint64_t forecasts = 0;     // forecasts run to their end in slices
  double longestSliceMs = 0, sliceMs = 0;  // the longest of them, and all of them
  double longestStartSliceMs = 0, longestEndSliceMs = 0;  // of those that started a forecast, that ended one
  // The most pictures one wake rasterised, and the longest time one wake spent rasterising them.
  std::uint64_t mostPicturesInAWake = 0;
  double longestPicturesMs = 0;
  // The longest wake, and what it spent its time on.
  struct Wake {
    double ms = 0;
    int frames = 0;
    double sliceMs = 0, frameMs = 0, lookMs = 0;
    double pictureMs = 0, textMs = 0;  // of the look: pictures rasterised, texts laid out
    std::uint64_t pictures = 0, texts = 0;
  } longestWake;
};

// `kept`: the reminders kept in the data folder (the browser's scheduler keeps them there), if any.
std::string GameStateJson(Engine& engine, const FrameCounts& counts, const DesktopNotificationScheduler* kept);

}  // namespace bw::web

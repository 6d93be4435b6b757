// ScriptClock: the device's local date and time in a script run started with --now: the given
// start moved on by the engine's virtual time, in whole seconds, so a script's days pass with
// its frames and not with the machine's clock.
#pragma once

#include "engine/Time.h"
#include "engine/services/Clock.h"

namespace bw {
class Engine;
}

namespace bw::headless {

class ScriptClock : public IClock {
 public:
  // `start` must be a real date and time (Calendar::IsValid).
  explicit ScriptClock(LocalDateTime start) : start_(start) {}

  // The engine whose time moves the clock on; until it is set the clock stands at the start.
  // The engine must outlive every later LocalNow.
  void Follow(const Engine* engine) { engine_ = engine; }

  LocalDateTime LocalNow() const override;
  // The start moved on by `elapsed` units of virtual time, the fraction of a second dropped.
  LocalDateTime At(TimeUnits elapsed) const;

 private:
  LocalDateTime start_;
  const Engine* engine_ = nullptr;
};

}  // namespace bw::headless

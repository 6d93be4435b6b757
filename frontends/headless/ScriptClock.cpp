// The script's clock.
#include "headless/ScriptClock.h"

#include "engine/Engine.h"
#include "reminders/Calendar.h"

namespace bw::headless {

// Adds whole elapsed seconds to a fixed start; with no engine followed, or a negative time, it
// stays at that start.
LocalDateTime ScriptClock::LocalNow() const { return At(engine_ ? engine_->Now() : 0); }

LocalDateTime ScriptClock::At(TimeUnits elapsed) const {
  const TimeUnits units = elapsed < 0 ? 0 : elapsed;
  return Calendar::AddSeconds(start_, units / kUnitsPerSecond);
}

}  // namespace bw::headless

// The planner's words: a forecast, a time span and a slot's numbers as the player reads them, in
// the player's language (through `Lookup`, which gives a key's text).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/NumberFormat.h"
#include "planner/Forecast.h"

namespace bw {
class CelsBlock;
class GameLogic;
}  // namespace bw

namespace bw::planner {

using Lookup = std::function<std::string(std::string_view key)>;

// The pattern with "{0}", "{1}", ... replaced by the values.
std::string Fill(std::string_view pattern, const std::vector<std::string>& values);
// "45 s", "4 min 12 s", "4 min", "1 h 5 min".
std::string DurationText(std::int64_t seconds, const Lookup& tr);
// "4:12", "1:02:03".
std::string ClockText(std::int64_t seconds);
// A number as the game's labels show it ("1.23M").
std::string Short(std::int64_t value, const NumberFormat& nf);
// Money per minute with its sign: "+35K".
std::string PerMinuteText(double perMinute, const NumberFormat& nf);

enum class ForecastState { Working, Paused, Running };

struct ForecastWords {
  std::string summary;  // a few words for the button that opens the planner
  std::array<std::string, 6> lines;  // the headline, the numbers at the end, the hull, the first spent
                                     // fuel cell, the store, what the forecast counts from
  bool meltdown = false;
};

// The forecast `elapsed` running ticks after the moment it starts from, its numbers in `nf`.
ForecastWords DescribeForecast(const ForecastResult& r, std::int64_t elapsed, ForecastState state, const Lookup& tr,
                               const NumberFormat& nf);

// The exact numbers of a slot, a line each: what it is and where, its heat, its wear, what it
// makes a tick (for a fuel cell with the boost of its neighbours).
std::string DescribeSlot(const CelsBlock& cell, const GameLogic& g, const Lookup& tr);

}  // namespace bw::planner

// The short form of every large number on screen: 1500 shows as 1.5K, 2 000 000 as 2M.
#pragma once

#include <cstdint>
#include <string>

#include "base/NumberFormat.h"

namespace bw {

class FixValue {
 public:
  static std::string GetSuffixValue(float value, const NumberFormat& nf);
  static void AppendSuffixValue(std::string& out, float value, const NumberFormat& nf);
  // A whole number of the game (money, atoms, energy, heat, a price, a level) as the screen shows
  // it: converted to single precision, in the device's number format (the engine's
  // `numberFormat()`), appended to out.
  static void AppendSuffix(std::string& out, std::int64_t value, const NumberFormat& nf) {
    AppendSuffixValue(out, static_cast<float>(value), nf);
  }
};

}  // namespace bw

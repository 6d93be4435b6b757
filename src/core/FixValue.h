// The short form of every large number on screen: 1500 shows as 1.5K, 2 000 000 as 2M.
#pragma once

#include <string>

#include "base/NumberFormat.h"

namespace bw {

class FixValue {
 public:
  static std::string GetSuffixValue(float value);  // in NumberFormat::Current()
  static std::string GetSuffixValue(float value, const NumberFormat& nf);
  static void AppendSuffixValue(std::string& out, float value, const NumberFormat& nf);
};

}  // namespace bw

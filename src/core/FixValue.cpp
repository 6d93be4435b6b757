// Suffix notation: divide by 1000 in single precision until below 1000, then show the value
// with at most two decimals and the suffix for the number of divisions.
#include "core/FixValue.h"

#include <cmath>
#include <iterator>
#include <string_view>

namespace bw {
namespace {
constexpr std::string_view kSuffixes[] = {"K", "M", "B", "T", "Qd", "Qn", "Sx", "Sp", "Oc"};
constexpr int kSuffixCount = static_cast<int>(std::size(kSuffixes));
}  // namespace

std::string FixValue::GetSuffixValue(float value, const NumberFormat& nf) {
  std::string out;
  AppendSuffixValue(out, value, nf);
  return out;
}

void FixValue::AppendSuffixValue(std::string& out, float value, const NumberFormat& nf) {
  // Dividing infinity by 1000 never brings it below 1000.
  if (std::isinf(value) && value > 0) {
    out += nf.positiveInfinity;
    return;
  }
  int divisions = 0;
  while (value >= 1000.0f) {
    value = value / 1000.0f;
    ++divisions;
  }
  AppendFloat2(out, value, nf);
  // From 10 divisions on the value stays divided but has no suffix.
  if (divisions >= 1 && divisions <= kSuffixCount) out += kSuffixes[divisions - 1];
}

}  // namespace bw

// The device's number format as the game's number display uses it, and the "0.##" display of a
// single-precision float in that format.
#pragma once

#include <string>
#include <string_view>

namespace bw {

struct NumberFormat {
  std::string decimalSeparator;  // "." invariant, "," Russian
  std::string negativeSign;      // "-"
  std::string nanSymbol;         // "NaN" | "не\u00A0число"
  std::string positiveInfinity;  // "Infinity" | "бесконечность"
  std::string negativeInfinity;  // "-Infinity" | "-бесконечность"

  static const NumberFormat& Invariant();
  static const NumberFormat& Russian();
  // "ru_RU", "ru-RU" and any other code starting with "ru" give Russian, everything else Invariant.
  static const NumberFormat& ForLocale(std::string_view localeCode);
  friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};

// "{0:0.##}" of a float: rounded to 7 significant digits, then to two decimals, both halves away
// from zero; trailing zeros and a bare separator dropped; never "-0".
std::string FormatFloat2(float value, const NumberFormat& nf);
// The same, appended to out.
void AppendFloat2(std::string& out, float value, const NumberFormat& nf);

}  // namespace bw

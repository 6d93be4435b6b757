// The shortest text of a double that reads back the same, in the form std::to_chars(first, last,
// value) writes it: fixed or scientific notation, whichever is shorter (fixed on a tie), with at
// least two exponent digits. The web build's <charconv> is made of it; tests compare it with the
// desktop's standard library.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace bw::compat {

// Writes the text into [first, last) and returns its end; nullptr when it does not fit.
inline char* ShortestDouble(char* first, char* last, double value) {
  std::string best;
  if (std::isnan(value)) {
    best = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    best = value < 0 ? "-inf" : "inf";
  } else {
    // The fewest significant digits that read back the same value.
    char sci[40];
    int digits = 1;
    for (; digits < 17; ++digits) {
      std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
      if (std::strtod(sci, nullptr) == value) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
    // sci is "[-]D[.DDD]e±XX": the sign, the digits and the exponent.
    const char* p = sci;
    std::string sign, mantissa;
    if (*p == '-') {
      sign = "-";
      ++p;
    }
    for (; *p != 'e'; ++p)
      if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(p + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string scientific = sign + mantissa.substr(0, 1);
    if (mantissa.size() > 1) scientific += "." + mantissa.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += exp;

    std::string fixed = sign;
    const int n = static_cast<int>(mantissa.size());
    if (exponent >= n - 1) {
      // A whole number: its exact digits, the closest of the texts of that length.
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
      fixed += whole;
    } else if (exponent >= 0) {
      const auto point = static_cast<std::size_t>(exponent + 1);
      fixed += mantissa.substr(0, point) + "." + mantissa.substr(point);
    } else {
      fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    best = fixed.size() <= scientific.size() ? fixed : scientific;
  }
  if (static_cast<std::size_t>(last - first) < best.size()) return nullptr;
  std::memcpy(first, best.data(), best.size());
  return first + best.size();
}

}  // namespace bw::compat

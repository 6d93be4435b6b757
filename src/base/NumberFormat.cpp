// Culture data for the number display and the "0.##" formatting of single-precision floats,
// worked out on the float's exact binary value so every machine shows the same digits.
#include "base/NumberFormat.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace bw {
namespace {

__extension__ typedef unsigned __int128 U128;

struct PowerTables {
  U128 pow10[39];
  U128 pow5[41];
  constexpr PowerTables() : pow10(), pow5() {
    pow10[0] = 1;
    for (int i = 1; i < 39; ++i) pow10[i] = pow10[i - 1] * 10;
    pow5[0] = 1;
    for (int i = 1; i < 41; ++i) pow5[i] = pow5[i - 1] * 5;
  }
};
constexpr PowerTables kPow;

constexpr std::uint64_t kPow10Small[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

int BitLength(U128 v) {
  const auto hi = static_cast<std::uint64_t>(v >> 64);
  if (hi != 0) return 128 - std::countl_zero(hi);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// Number of decimal digits of v > 0.
int DigitCount(U128 v) {
  const int t = (BitLength(v) * 1233) >> 12;  // 1233/4096 is just below log10(2)
  return t + (v >= kPow.pow10[t] ? 1 : 0);
}

// Halves go away from zero, as the display has always rounded them.
std::uint64_t DivRoundHalfUp(std::uint64_t n, std::uint64_t d) {
  const std::uint64_t q = n / d;
  const std::uint64_t r = n - q * d;
  return (r >= d - r) ? q + 1 : q;
}

}  // namespace

const NumberFormat& NumberFormat::Invariant() {
  static const NumberFormat nf{".", "-", "NaN", "Infinity", "-Infinity"};
  return nf;
}

const NumberFormat& NumberFormat::Russian() {
  static const NumberFormat nf{",", "-", "не\u00A0число", "бесконечность", "-бесконечность"};
  return nf;
}

const NumberFormat& NumberFormat::ForLocale(std::string_view localeCode) {
  if (localeCode.size() >= 2 && (localeCode[0] == 'r' || localeCode[0] == 'R') &&
      (localeCode[1] == 'u' || localeCode[1] == 'U')) {
    return Russian();
  }
  return Invariant();
}

void AppendFloat2(std::string& out, float value, const NumberFormat& nf) {
  if (std::isnan(value)) {
    out += nf.nanSymbol;
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? nf.positiveInfinity : nf.negativeInfinity;
    return;
  }
  // Below 0.004 nothing survives the two decimals, whatever the first rounding does.
  if (std::fabs(value) < 0.004f) {
    out += '0';
    return;
  }
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 31) != 0;
  // value = m * 2^e exactly; every float from 0.004 on is normal.
  const std::uint32_t m = (bits & 0x7FFFFFu) | 0x800000u;
  const int e = static_cast<int>((bits >> 23) & 0xFFu) - 150;

  // First rounding: to 7 significant digits, q * 10^exp10.
  std::uint64_t q;
  int exp10;
  if (e < 0) {
    // value = m * 5^d / 10^d with d = -e (at most 31 here).
    const int d = -e;
    const U128 n = U128(m) * kPow.pow5[d];
    const int drop = DigitCount(n) - 7;
    if (drop <= 0) {
      q = static_cast<std::uint64_t>(n);
    } else if (drop <= d) {
      // n / 10^drop = m * 5^(d - drop) / 2^drop, so the remainder is a bit field.
      const auto scaled = static_cast<std::uint64_t>(U128(m) * kPow.pow5[d - drop]);
      q = scaled >> drop;
      const std::uint64_t rest = scaled & ((std::uint64_t{1} << drop) - 1);
      if (rest >= (std::uint64_t{1} << (drop - 1))) ++q;
    } else {
      q = DivRoundHalfUp(m, static_cast<std::uint64_t>(kPow.pow5[drop - d]) << drop);
    }
    exp10 = (drop > 0 ? drop : 0) - d;
  } else {
    const U128 n = U128(m) << e;
    const int drop = DigitCount(n) - 7;
    if (drop <= 0) {
      q = static_cast<std::uint64_t>(n);
      exp10 = 0;
    } else {
      const U128 p = kPow.pow10[drop];
      const U128 qq = n / p;
      const U128 r = n - qq * p;
      q = static_cast<std::uint64_t>(qq) + (r >= p - r ? 1 : 0);
      exp10 = drop;
    }
  }

  // Second rounding: to two decimals.
  if (exp10 < -2) {
    const int drop = -2 - exp10;
    q = drop > 8 ? 0 : DivRoundHalfUp(q, kPow10Small[drop]);
    exp10 = -2;
  }
  if (q == 0) {
    out += '0';
    return;
  }
  while (exp10 < 0 && q % 10 == 0) {
    q /= 10;
    ++exp10;
  }

  char digits[24];
  int len = 0;
  for (std::uint64_t t = q; t != 0; t /= 10) digits[len++] = static_cast<char>('0' + t % 10);
  if (negative) out += nf.negativeSign;
  const int fraction = exp10 < 0 ? -exp10 : 0;
  const int whole = len - fraction;
  if (whole <= 0) {
    out += '0';
  } else {
    for (int i = len - 1; i >= fraction; --i) out += digits[i];
    out.append(static_cast<std::size_t>(exp10 > 0 ? exp10 : 0), '0');
  }
  if (fraction > 0) {
    out += nf.decimalSeparator;
    for (int i = whole; i < 0; ++i) out += '0';
    for (int i = std::min(fraction, len) - 1; i >= 0; --i) out += digits[i];
  }
}

std::string FormatFloat2(float value, const NumberFormat& nf) {
  std::string out;
  AppendFloat2(out, value, nf);
  return out;
}

}  // namespace bw

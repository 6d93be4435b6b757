// Decimal arithmetic: 96-bit mantissas in 128-bit registers on the common paths, a 256-bit
// scratch number where an exact intermediate needs more room before it is rounded back.
#include "base/Decimal.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace bw {
namespace {

__extension__ typedef unsigned __int128 U128;

constexpr U128 kMax96 = (U128(1) << 96) - 1;
constexpr int kMaxScale = 28;

constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};

struct Pow10Table {
  U128 p[39];
  constexpr Pow10Table() : p() {
    p[0] = 1;
    for (int i = 1; i < 39; ++i) p[i] = p[i - 1] * 10;
  }
};
constexpr Pow10Table kPow10Wide;

// kMaxScaled[k]: the largest mantissa that can still be multiplied by 10^k within 96 bits.
struct MaxScaledTable {
  U128 v[10];
  constexpr MaxScaledTable() : v() {
    for (int k = 0; k < 10; ++k) v[k] = kMax96 / kPow10[k];
  }
};
constexpr MaxScaledTable kMaxScaled;

// A 256-bit unsigned scratch number, least significant word first.
struct Wide {
  std::uint64_t w[4] = {0, 0, 0, 0};

  static Wide From(U128 v) {
    Wide r;
    r.w[0] = static_cast<std::uint64_t>(v);
    r.w[1] = static_cast<std::uint64_t>(v >> 64);
    return r;
  }
  bool IsZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
  bool FitsIn96() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
  U128 Low128() const { return (U128(w[1]) << 64) | w[0]; }
  int BitLength() const {
    for (int i = 3; i >= 0; --i) {
      if (w[i] != 0) return i * 64 + (64 - std::countl_zero(w[i]));
    }
    return 0;
  }
  void MulSmall(std::uint64_t m) {
    std::uint64_t carry = 0;
    for (auto& x : w) {
      const U128 t = U128(x) * m + carry;
      x = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
  }
  void MulPow10(int k) {
    while (k > 0) {
      const int step = std::min(k, 19);
      MulSmall(kPow10[step]);
      k -= step;
    }
  }
  void Add(const Wide& o) {
    std::uint64_t carry = 0;
    for (int i = 0; i < 4; ++i) {
      const U128 t = U128(w[i]) + o.w[i] + carry;
      w[i] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
  }
  void Sub(const Wide& o) {  // requires *this >= o
    std::uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint64_t a = w[i];
      const std::uint64_t b = o.w[i];
      w[i] = a - b - borrow;
      borrow = (a < b || (a == b && borrow != 0)) ? 1 : 0;
    }
  }
  friend int Compare(const Wide& a, const Wide& b) {
    for (int i = 3; i >= 0; --i) {
      if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    }
    return 0;
  }
  // Divides in place and returns the remainder.
  std::uint64_t DivSmall(std::uint64_t d) {
    U128 rem = 0;
    for (int i = 3; i >= 0; --i) {
      const U128 cur = (rem << 64) | w[i];
      const U128 q = cur / d;
      w[i] = static_cast<std::uint64_t>(q);
      rem = cur - q * d;
    }
    return static_cast<std::uint64_t>(rem);
  }
};

Wide MulFull(U128 a, U128 b) {
  Wide low = Wide::From(a);
  low.MulSmall(static_cast<std::uint64_t>(b));
  Wide high = Wide::From(a);
  high.MulSmall(static_cast<std::uint64_t>(b >> 64));
  high.w[3] = high.w[2];
  high.w[2] = high.w[1];
  high.w[1] = high.w[0];
  high.w[0] = 0;
  low.Add(high);
  return low;
}

// n / d for a quotient known to fit in 64 bits (n >> 64 < d), with the remainder.
std::uint64_t DivNarrow(U128 n, std::uint64_t d, std::uint64_t& rem) {
#if defined(__x86_64__)
  std::uint64_t q;
  __asm__("divq %[d]" : "=a"(q), "=d"(rem) : [d] "rm"(d), "a"(static_cast<std::uint64_t>(n)),
          "d"(static_cast<std::uint64_t>(n >> 64)));
  return q;
#else
  const auto q = static_cast<std::uint64_t>(n / d);
  rem = static_cast<std::uint64_t>(n - U128(q) * d);
  return q;
#endif
}

// n / d and n % d for any n and a divisor below 2^64.
U128 DivBy64(U128 n, std::uint64_t d, std::uint64_t& rem) {
  const auto hi = static_cast<std::uint64_t>(n >> 64);
  if (hi == 0) {
    const auto lo = static_cast<std::uint64_t>(n);
    rem = lo % d;
    return lo / d;
  }
  const std::uint64_t qHi = hi / d;
  const std::uint64_t qLo = DivNarrow((U128(hi % d) << 64) | static_cast<std::uint64_t>(n), d, rem);
  return (U128(qHi) << 64) | qLo;
}

[[noreturn]] void ThrowOverflow() { throw DecimalError(DecimalErrorKind::Overflow); }

struct Rounded {
  U128 mantissa;
  int scale;
};

// Brings an exact value v / 10^scale back into 96 bits at a scale no larger than maxScale,
// dropping as few digits as it can and rounding half to even. `sticky` says that non-zero
// digits lie below v already. Throws Overflow when not even the whole number fits.
Rounded RoundToFit(const Wide& v, int scale, int maxScale, bool sticky) {
  int drop = std::max(0, scale - maxScale);
  const int bits = v.BitLength();
  // 77/256 is just below log10(2), so this never overshoots the digits that must go.
  if (bits > 96) drop = std::max(drop, ((bits - 97) * 77) >> 8);
  for (;; ++drop) {
    if (drop > scale) ThrowOverflow();
    if (drop == 0) {
      if (v.FitsIn96()) return {v.Low128(), scale};
      continue;
    }
    if (drop >= 78) return {0, scale - drop};  // 2^256 is below half of 10^78
    Wide q = v;
    bool below = sticky;
    std::uint64_t rem = 0;
    std::uint64_t pow = 1;
    for (int left = drop; left > 0;) {
      const int step = std::min(left, 19);
      below = below || rem != 0;
      pow = kPow10[step];
      rem = q.DivSmall(pow);
      left -= step;
    }
    if (!q.FitsIn96()) continue;
    U128 m = q.Low128();
    const std::uint64_t half = pow / 2;
    if (rem > half || (rem == half && (below || (m & 1) != 0))) ++m;
    if (m > kMax96) continue;
    return {m, scale - drop};
  }
}

// Drops trailing zeros down to scale 0; a zero loses its whole scale.
void StripZeros(U128& m, int& scale) {
  if (m == 0) {
    scale = 0;
    return;
  }
  while (scale > 0 && (m & 1) == 0) {
    if (m <= UINT64_MAX) {
      std::uint64_t s = static_cast<std::uint64_t>(m);
      while (scale > 0 && s % 10 == 0) {
        s /= 10;
        --scale;
      }
      m = s;
      return;
    }
    const U128 q = m / 10;
    if (q * 10 != m) return;
    m = q;
    --scale;
  }
}

}  // namespace

namespace {
const char* ErrorText(DecimalErrorKind k) {
  switch (k) {
    case DecimalErrorKind::Overflow:
      return "decimal overflow";
    case DecimalErrorKind::DivideByZero:
      return "decimal division by zero";
    case DecimalErrorKind::Format:
      return "not a decimal number";
  }
  return "decimal error";
}
}  // namespace

DecimalError::DecimalError(DecimalErrorKind k) : std::runtime_error(ErrorText(k)), kind(k) {}

Decimal Decimal::FromParts(std::uint64_t lo, std::uint32_t hi, int scale, bool negative) noexcept {
  Decimal d;
  d.lo_ = lo;
  d.hi_ = hi;
  d.scale_ = static_cast<std::uint8_t>(std::clamp(scale, 0, kMaxScale));
  d.negative_ = negative && (lo != 0 || hi != 0);
  return d;
}

namespace {
Decimal Make(U128 m, int scale, bool negative) {
  return Decimal::FromParts(static_cast<std::uint64_t>(m), static_cast<std::uint32_t>(m >> 64), scale,
                            negative);
}
U128 Mant(const Decimal& d) { return (U128(d.MantissaHigh()) << 64) | d.MantissaLow(); }
}  // namespace

Decimal Decimal::MaxValue() noexcept { return Make(kMax96, 0, false); }

Decimal Decimal::FromInt64(std::int64_t v) noexcept {
  const bool neg = v < 0;
  const std::uint64_t mag = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  return FromParts(mag, 0, 0, neg);
}

Decimal Decimal::FromFloat(float f) {
  // The conversion works on the float's 7 digits through a double, step for step as the
  // runtime the game's numbers come from does it, so that the same digits come out.
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  const int exp = static_cast<int>((bits >> 23) & 0xFF) - 126;
  if (exp < -94) return Decimal();  // below 10^-28 / 2 even at the largest scale
  if (exp > 96) ThrowOverflow();     // 2^96 and beyond, the infinities and NaN
  const bool neg = (bits >> 31) != 0;
  static constexpr double kDoublePow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                            1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                            1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};
  double dbl = static_cast<double>(neg ? -f : f);
  // Largest power of ten the value can have, from the binary exponent times log10(2) in 16-bit
  // fixed point; the shift rounds toward minus infinity.
  int power = 6 - ((exp * 19728) >> 16);
  if (power >= 0) {
    if (power > kMaxScale) power = kMaxScale;
    dbl *= kDoublePow10[power];
  } else if (power != -1 || dbl >= 1e7) {
    dbl /= kDoublePow10[-power];
  } else {
    power = 0;
  }
  if (dbl < 1e6 && power < kMaxScale) {
    dbl *= 10;
    ++power;
  }
  // Round to an integer, ties to even.
  auto mant = static_cast<std::uint32_t>(dbl);
  const double frac = dbl - static_cast<double>(mant);
  if (frac > 0.5 || (frac == 0.5 && (mant & 1) != 0)) ++mant;
  if (mant == 0) return Decimal();

  if (power < 0) return Make(U128(mant) * kPow10Wide.p[-power], 0, neg);
  // Shed trailing zeros the scaling put in, never more than six (the leading digit stays).
  int lmax = std::min(power, 6);
  if ((mant & 0xF) == 0 && lmax >= 4 && mant % 10000 == 0) {
    mant /= 10000;
    power -= 4;
    lmax -= 4;
  }
  if ((mant & 3) == 0 && lmax >= 2 && mant % 100 == 0) {
    mant /= 100;
    power -= 2;
    lmax -= 2;
  }
  if ((mant & 1) == 0 && lmax >= 1 && mant % 10 == 0) {
    mant /= 10;
    power -= 1;
  }
  return Make(mant, power, neg);
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) noexcept {
  std::size_t i = 0;
  bool neg = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    neg = text[i] == '-';
    ++i;
  }
  // Up to 64 significant digits are kept exactly; any further ones only matter for rounding.
  constexpr int kKeep = 64;
  Wide v;
  int kept = 0;
  int scale = 0;
  int intDigitsDropped = 0;
  bool sticky = false;
  bool anyDigit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    anyDigit = true;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (kept == 0 && digit == 0) {
      if (point) ++scale;
      continue;
    }
    if (kept < kKeep) {
      v.MulSmall(10);
      v.Add(Wide::From(digit));
      ++kept;
      if (point) ++scale;
    } else if (point) {
      sticky = sticky || digit != 0;
    } else {
      ++intDigitsDropped;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (intDigitsDropped > 0) return std::nullopt;  // far beyond the range
  try {
    if (scale > 200) return Make(0, kMaxScale, false);  // leading zeros past any digit we keep
    const Rounded r = RoundToFit(v, scale, kMaxScale, sticky);
    return Make(r.mantissa, r.scale, neg);
  } catch (const DecimalError&) {
    return std::nullopt;
  }
}

Decimal Decimal::Parse(std::string_view text) {
  // Tell an overflow apart from bad text: well-formed text that does not parse is out of range.
  if (auto d = TryParse(text)) return *d;
  std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  bool point = false;
  bool digit = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && !point) {
      point = true;
    } else if (text[i] >= '0' && text[i] <= '9') {
      digit = true;
    } else {
      throw DecimalError(DecimalErrorKind::Format);
    }
  }
  if (!digit) throw DecimalError(DecimalErrorKind::Format);
  ThrowOverflow();
}

std::string Decimal::ToString() const {
  char buf[48];
  int n = 0;
  U128 m = Mant(*this);
  do {
    buf[n++] = static_cast<char>('0' + static_cast<int>(m % 10));
    m /= 10;
  } while (m != 0);
  while (n <= scale_) buf[n++] = '0';  // at least one digit before the point
  std::string out;
  out.reserve(static_cast<std::size_t>(n) + 2);
  if (negative_) out += '-';
  for (int i = n - 1; i >= 0; --i) {
    out += buf[i];
    if (i == scale_ && i != 0) out += '.';
  }
  return out;
}

namespace {

Decimal AddSigned(const Decimal& a, const Decimal& b, bool bNeg) {
  const bool aNeg = a.IsNegative();
  const U128 ma = Mant(a);
  const U128 mb = Mant(b);
  const int sa = a.Scale();
  const int sb = b.Scale();
  if (sa == sb) {
    if (aNeg != bNeg) return ma >= mb ? Make(ma - mb, sa, aNeg) : Make(mb - ma, sa, bNeg);
    const U128 s = ma + mb;  // below 2^97
    if (s <= kMax96) return Make(s, sa, aNeg);
  }
  const int scale = std::max(sa, sb);
  Wide wa = Wide::From(ma);
  Wide wb = Wide::From(mb);
  if (sa < sb) wa.MulPow10(sb - sa);
  if (sb < sa) wb.MulPow10(sa - sb);
  bool neg = aNeg;
  if (aNeg == bNeg) {
    wa.Add(wb);
  } else if (Compare(wa, wb) >= 0) {
    wa.Sub(wb);
  } else {
    wb.Sub(wa);
    wa = wb;
    neg = bNeg;
  }
  const Rounded r = RoundToFit(wa, scale, scale, false);
  return Make(r.mantissa, r.scale, neg);
}

// The quotient gained one digit too many: drop it, rounding half to even with what lies below.
void DropOneDigit(U128& q, int& scale, bool below) {
  if (--scale < 0) ThrowOverflow();
  const U128 last = q % 10;
  q /= 10;
  if (last > 5 || (last == 5 && (below || (q & 1) != 0))) ++q;
}

}  // namespace

Decimal operator+(const Decimal& a, const Decimal& b) { return AddSigned(a, b, b.IsNegative()); }

Decimal operator-(const Decimal& a, const Decimal& b) {
  return AddSigned(a, b, !b.IsNegative() && !b.IsZero());
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  const U128 ma = Mant(a);
  const U128 mb = Mant(b);
  const int scale = a.Scale() + b.Scale();
  const bool neg = a.IsNegative() != b.IsNegative();
  // Zero products come out as plain 0 except from two one-word mantissas at a scale that can
  // still hold something, which keep the scale (0.00 * 5 is 0.00), as the runtime does it.
  const bool oneWord = (ma >> 32) == 0 && (mb >> 32) == 0;
  if (oneWord ? scale > kMaxScale + 19 : (ma == 0 || mb == 0)) return Decimal();
  if ((ma >> 64) == 0 && (mb >> 64) == 0) {
    const U128 p = U128(static_cast<std::uint64_t>(ma)) * static_cast<std::uint64_t>(mb);
    if (p <= kMax96 && scale <= kMaxScale) return Make(p, scale, neg);
  }
  const Rounded r = RoundToFit(MulFull(ma, mb), scale, kMaxScale, false);
  return Make(r.mantissa, r.scale, neg);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  const U128 den = Mant(b);
  if (den == 0) throw DecimalError(DecimalErrorKind::DivideByZero);
  const U128 num = Mant(a);
  const bool neg = a.IsNegative() != b.IsNegative();
  int scale = a.Scale() - b.Scale();

  const bool narrowDen = (den >> 64) == 0;
  U128 q;
  U128 r;
  if (narrowDen) {
    std::uint64_t rem;
    q = DivBy64(num, static_cast<std::uint64_t>(den), rem);
    r = rem;
  } else {
    q = num / den;
    r = num - q * den;
  }

  if (r == 0) {
    // Exact: keep the natural scale, lifting it to 0 when the divisor had the larger one.
    if (scale < 0) {
      if (q > kMax96 / kPow10Wide.p[-scale]) ThrowOverflow();
      q *= kPow10Wide.p[-scale];
      scale = 0;
    }
    return Make(q, scale, neg);
  }

  // Take more quotient digits, up to nine at a time, while they fit in 96 bits and scale 28.
  for (;;) {
    int k = std::min(9, kMaxScale - scale);
    while (k > 0 && q > kMaxScaled.v[k]) --k;
    if (k == 0) {
      if (scale < 0) ThrowOverflow();
      break;
    }
    const U128 p = kPow10[k];
    const U128 n = r * p;  // r < den < 2^96 and p < 2^30
    U128 d;
    if (narrowDen) {
      std::uint64_t rem;
      d = DivNarrow(n, static_cast<std::uint64_t>(den), rem);  // below 10^k since r < den
      r = rem;
    } else {
      d = n / den;
      r = n - d * den;
    }
    q = q * p + d;
    scale += k;
    if (q > kMax96) {
      DropOneDigit(q, scale, r != 0);
      StripZeros(q, scale);
      return Make(q, scale, neg);
    }
    if (r == 0) break;
  }

  if (scale < 0) {
    // The digits ran out before the scale reached 0: the quotient is a whole number.
    if (q > kMax96 / kPow10Wide.p[-scale]) ThrowOverflow();
    q *= kPow10Wide.p[-scale];
    scale = 0;
  }
  if (r != 0) {
    const U128 twice = r << 1;
    if (twice > den || (twice == den && (q & 1) != 0)) {
      ++q;
      if (q > kMax96) DropOneDigit(q, scale, true);
    }
  }
  StripZeros(q, scale);
  return Make(q, scale, neg);
}

Decimal Decimal::operator-() const noexcept { return FromParts(lo_, hi_, scale_, !negative_); }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
  if (a.IsNegative() != b.IsNegative()) {
    return a.IsNegative() ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  const U128 ma = Mant(a);
  const U128 mb = Mant(b);
  std::strong_ordering mag = std::strong_ordering::equal;
  if (a.Scale() == b.Scale()) {
    mag = ma <=> mb;
  } else {
    Wide wa = Wide::From(ma);
    Wide wb = Wide::From(mb);
    if (a.Scale() < b.Scale()) wa.MulPow10(b.Scale() - a.Scale());
    if (b.Scale() < a.Scale()) wb.MulPow10(a.Scale() - b.Scale());
    mag = Compare(wa, wb) <=> 0;
  }
  return a.IsNegative() ? 0 <=> mag : mag;
}

bool operator==(const Decimal& a, const Decimal& b) noexcept { return (a <=> b) == 0; }

namespace {
// m / 10^scale, in 64 bits when both fit there.
U128 DivPow10(U128 m, int scale) {
  if (scale == 0) return m;
  const U128 p = kPow10Wide.p[scale];
  if ((m >> 64) == 0 && (p >> 64) == 0) return static_cast<std::uint64_t>(m) / static_cast<std::uint64_t>(p);
  return m / p;
}
}  // namespace

Decimal Decimal::Round() const {
  if (scale_ == 0) return *this;
  const U128 m = Mant(*this);
  const U128 p = kPow10Wide.p[scale_];
  U128 q = DivPow10(m, scale_);
  const U128 rem = m - q * p;
  const U128 half = p / 2;
  if (rem > half || (rem == half && (q & 1) != 0)) ++q;
  return Make(q, 0, negative_);
}

std::int64_t Decimal::ToInt64() const {
  const U128 whole = DivPow10(Mant(*this), scale_);
  constexpr U128 kLimit = U128(1) << 63;
  if (negative_) {
    if (whole > kLimit) ThrowOverflow();
    return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(whole));
  }
  if (whole >= kLimit) ThrowOverflow();
  return static_cast<std::int64_t>(whole);
}

std::int64_t Decimal::RoundToInt64() const { return Round().ToInt64(); }

}  // namespace bw

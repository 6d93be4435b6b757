// The 128-bit decimal number the game does its heat shares, refunds and rewards in: a 96-bit
// mantissa, a sign and a power-of-ten scale 0..28, rounding exactly as the .NET decimal type.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bw {

// What went wrong inside decimal arithmetic or conversion.
enum class DecimalErrorKind { Overflow, DivideByZero, Format };

class DecimalError : public std::runtime_error {
 public:
  explicit DecimalError(DecimalErrorKind k);
  DecimalErrorKind kind;
};

class Decimal {
 public:
  constexpr Decimal() noexcept = default;  // 0

  static Decimal FromInt64(std::int64_t v) noexcept;
  // Keeps 7 significant digits, ties to even. NaN, the infinities and magnitudes of 2^96 and more
  // throw Overflow; magnitudes below about 5e-29 give 0.
  static Decimal FromFloat(float f);
  // Invariant text: an optional sign, digits and an optional '.' with more digits ("-123.4500").
  // The scale is the number of digits after the point. Throws Format for other text and Overflow
  // for a value beyond the 96-bit range; digits past the 28th decimal are rounded off.
  static Decimal Parse(std::string_view text);
  static std::optional<Decimal> TryParse(std::string_view text) noexcept;
  // The largest value, 79228162514264337593543950335.
  static Decimal MaxValue() noexcept;

  // Invariant text that keeps the scale ("3.00"); zero never shows a sign.
  std::string ToString() const;

  // Results are exact when they fit, else rounded half to even at the largest scale that fits;
  // a result beyond the 96-bit range at scale 0 throws Overflow.
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  friend Decimal operator/(const Decimal& a, const Decimal& b);  // DivideByZero for a zero divisor
  Decimal operator-() const noexcept;

  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept;  // by value
  friend bool operator==(const Decimal& a, const Decimal& b) noexcept;                   // 1.0 == 1

  Decimal Round() const;              // to a whole number, ties to even; the scale becomes 0
  std::int64_t ToInt64() const;       // truncates toward zero; throws Overflow outside int64
  std::int64_t RoundToInt64() const;  // Round() then ToInt64()

  bool IsZero() const noexcept { return lo_ == 0 && hi_ == 0; }
  bool IsNegative() const noexcept { return negative_; }  // below zero; a zero is never negative
  int Scale() const noexcept { return scale_; }

  // The mantissa's low 64 and high 32 bits.
  std::uint64_t MantissaLow() const noexcept { return lo_; }
  std::uint32_t MantissaHigh() const noexcept { return hi_; }

  // Builds a value from its parts; a zero mantissa drops the sign. Scale must be 0..28.
  static Decimal FromParts(std::uint64_t lo, std::uint32_t hi, int scale, bool negative) noexcept;

 private:
  std::uint64_t lo_ = 0;
  std::uint32_t hi_ = 0;
  std::uint8_t scale_ = 0;
  bool negative_ = false;
};

}  // namespace bw

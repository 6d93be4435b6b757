// The web build's shortest double text against the desktop's std::to_chars: the same text for
// the values the game writes and for the edges of the notation choice.
#include "web/compat/ShortestDouble.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace bw::compat {
namespace {

// Writes each value with both ShortestDouble and std::to_chars and compares the texts, first for
// picked edge values, then for four mantissas at 61 powers of ten. The two helpers share a 64-byte
// buffer size, ample for the 24 characters a shortest double can need, so the small-buffer test
// calls ShortestDouble directly.
std::string Standard(double v) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc{} ? std::string(buf, end) : std::string("?");
}

std::string Ours(double v) {
  char buf[64];
  char* end = ShortestDouble(buf, buf + sizeof buf, v);
  return end ? std::string(buf, end) : std::string("?");
}

TEST(ShortestDoubleTest, SameTextAsTheStandardLibrary) {
  // to_chars takes the shorter notation and the fixed one on a tie: 1e4 is "10000", as long as
  // "1e+04".
  const double values[] = {0.0, -0.0, 1.0, 10.0, 100.0, 1e4, 123456.0, 1e15, 1e16, 1e21, 1.5e22, 0.5, 0.1, 0.25,
                           1.0 / 3, 2.0 / 3, 1e-4, 1.2345e-5, 1e-7, 12.5, -7.25, 5e-324, 2.2250738585072014e-308,
                           1.7976931348623157e308, 9007199254740993.0, 123456789012345680.0, 0.30000000000000004,
                           1e100, 4.35, 1000000.0, 1234567.0, 1e7, 12345678.9};
  for (double v : values) EXPECT_EQ(Ours(v), Standard(v)) << v;
  for (int e = -30; e <= 30; ++e)
    for (double m : {1.0, 2.5, 9.99, 3.14159}) {
      // pow may be slightly off the exact power; both writers get the same double.
      const double v = m * std::pow(10.0, e);
      EXPECT_EQ(Ours(v), Standard(v)) << v;
    }
}

TEST(ShortestDoubleTest, TooSmallABufferAndNonFinite) {
  char buf[3];
  // "1234" is one character too long; "123" fills the buffer, so no terminator is written.
  EXPECT_EQ(ShortestDouble(buf, buf + sizeof buf, 1234.0), nullptr);
  EXPECT_NE(ShortestDouble(buf, buf + sizeof buf, 123.0), nullptr);
  EXPECT_EQ(Ours(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(Ours(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(Ours(std::numeric_limits<double>::quiet_NaN()), Standard(std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
}  // namespace bw::compat

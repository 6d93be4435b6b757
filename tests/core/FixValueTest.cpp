// Suffix notation of large numbers: the suffix table, rounding after the suffix is chosen, and
// values the loop must not hang on.
#include "core/FixValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace bw {
namespace {

struct SuffixCase {
  float value;
  const char* invariant;
  const char* russian;
};

class GetSuffixValueTable : public testing::TestWithParam<SuffixCase> {};

TEST_P(GetSuffixValueTable, ShortensByThousands) {
  const auto& c = GetParam();
  EXPECT_EQ(FixValue::GetSuffixValue(c.value, NumberFormat::Invariant()), c.invariant) << c.value;
  EXPECT_EQ(FixValue::GetSuffixValue(c.value, NumberFormat::Russian()), c.russian) << c.value;
}

constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, GetSuffixValueTable,
    testing::Values(
        SuffixCase{999.0f, "999", "999"}, SuffixCase{1000.0f, "1K", "1K"}, SuffixCase{1500.0f, "1.5K", "1,5K"},
        SuffixCase{1234567.0f, "1.23M", "1,23M"},
        // the suffix is chosen before the rounding
        SuffixCase{999999.0f, "1000K", "1000K"},
        SuffixCase{0.0f, "0", "0"}, SuffixCase{-1500.0f, "-1500", "-1500"},
        SuffixCase{-2e12f, "-2000000000000", "-2000000000000"},
        SuffixCase{1005.0f, "1.01K", "1,01K"}, SuffixCase{999.994f, "999.99", "999,99"},
        SuffixCase{static_cast<float>(INT64_MAX), "9.22Qn", "9,22Qn"},
        SuffixCase{2e9f, "2B", "2B"}, SuffixCase{3e12f, "3T", "3T"}, SuffixCase{4e15f, "4Qd", "4Qd"},
        SuffixCase{6e21f, "6Sx", "6Sx"}, SuffixCase{7e24f, "7Sp", "7Sp"}, SuffixCase{8e27f, "8Oc", "8Oc"},
        // ten divisions and more: still divided, no suffix
        SuffixCase{1e30f, "1", "1"}, SuffixCase{2.5e33f, "2.5", "2,5"},
        SuffixCase{kInf, "Infinity", "бесконечность"}, SuffixCase{-kInf, "-Infinity", "-бесконечность"},
        SuffixCase{std::numeric_limits<float>::quiet_NaN(), "NaN", "не\u00A0число"}));

TEST(Suffix, AppendsAGameNumberInTheFormatGiven) {
  std::string out = "$";
  FixValue::AppendSuffixValue(out, 1500.0f, NumberFormat::Invariant());
  EXPECT_EQ(out, "$1.5K");
  FixValue::AppendSuffix(out, 1234567, NumberFormat::Russian());
  EXPECT_EQ(out, "$1.5K1,23M");
}

}  // namespace
}  // namespace bw

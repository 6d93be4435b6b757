// The "0.##" float display in both number formats, and how a locale picks its format.
#include "base/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace bw {
namespace {

struct FormatCase {
  float value;
  const char* invariant;
  const char* russian;
};

class FormatFloat2Table : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloat2Table, ShowsAtMostTwoDecimals) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatFloat2(c.value, NumberFormat::Invariant()), c.invariant) << c.value;
  EXPECT_EQ(FormatFloat2(c.value, NumberFormat::Russian()), c.russian) << c.value;
}

constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, FormatFloat2Table,
    testing::Values(
        FormatCase{0.0f, "0", "0"}, FormatCase{-0.0f, "0", "0"}, FormatCase{1.5f, "1.5", "1,5"},
        FormatCase{999.0f, "999", "999"}, FormatCase{-1500.0f, "-1500", "-1500"},
        FormatCase{0.5f, "0.5", "0,5"}, FormatCase{0.05f, "0.05", "0,05"},
        FormatCase{100.2667f, "100.27", "100,27"}, FormatCase{-2.125f, "-2.13", "-2,13"},
        // 1.00499999... is 1.005000 at seven digits, and that half rounds up
        FormatCase{1005.0f / 1000.0f, "1.01", "1,01"},
        FormatCase{999999.0f / 1000.0f, "1000", "1000"},
        FormatCase{0.0049999f, "0", "0"}, FormatCase{0.005f, "0.01", "0,01"},
        // a negative value that rounds to zero shows no sign
        FormatCase{-0.001f, "0", "0"}, FormatCase{-0.004f, "0", "0"},
        FormatCase{1e-40f, "0", "0"},
        // past seven digits the rest are zeros; the eighth digit's half goes away from zero
        FormatCase{12345675.0f, "12345680", "12345680"}, FormatCase{-12345665.0f, "-12345670", "-12345670"},
        FormatCase{1234567.5f, "1234568", "1234568"}, FormatCase{9999999.5f, "10000000", "10000000"},
        FormatCase{std::numeric_limits<float>::max(), "340282300000000000000000000000000000000",
                   "340282300000000000000000000000000000000"},
        FormatCase{std::numeric_limits<float>::quiet_NaN(), "NaN", "не\u00A0число"},
        FormatCase{kInf, "Infinity", "бесконечность"}, FormatCase{-kInf, "-Infinity", "-бесконечность"}));

TEST(AppendFloat2, AppendsToWhatIsThere) {
  std::string out = "x";
  AppendFloat2(out, 2.25f, NumberFormat::Russian());
  AppendFloat2(out, -7.0f, NumberFormat::Invariant());
  EXPECT_EQ(out, "x2,25-7");
}

TEST(NumberFormatForLocale, RussianForEveryRussianCode) {
  for (const char* code : {"ru_RU", "ru-RU", "ru", "RU_ru", "ru_UA"}) {
    EXPECT_EQ(&NumberFormat::ForLocale(code), &NumberFormat::Russian()) << code;
  }
  for (const char* code : {"en_US", "", "r", "uk_UA", "de-DE"}) {
    EXPECT_EQ(&NumberFormat::ForLocale(code), &NumberFormat::Invariant()) << code;
  }
}

}  // namespace
}  // namespace bw

// Decimal arithmetic, rounding, conversions and text, including the amounts the game computes
// for heat shares, refunds and rewards.
#include "base/Decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace bw {
namespace {

// Parse throws on bad text, so a mistyped operand fails its test instead of turning into some
// other value.
Decimal D(const char* text) { return Decimal::Parse(text); }

// Runs f, drops its result and gives the kind of the DecimalError it threw. With no throw the
// result is empty, which equals no kind, so a missing error fails the comparison. Exceptions of
// other types pass through to the test framework.
std::optional<DecimalErrorKind> ErrorOf(auto&& f) {
  try {
    f();
  } catch (const DecimalError& e) {
    return e.kind;
  }
  return std::nullopt;
}

// ---- arithmetic: results compared as text, so a wrong scale shows as well as a wrong value ----

struct ArithCase {
  // One of '+', '-' and '*'; any other character divides.
  char op;
  const char* a;
  const char* b;
  const char* expected;
};

class DecimalArithmetic : public testing::TestWithParam<ArithCase> {};

TEST_P(DecimalArithmetic, GivesTheRoundedResultAtTheRightScale) {
  const auto& c = GetParam();
  const Decimal a = D(c.a);
  const Decimal b = D(c.b);
  Decimal r;
  switch (c.op) {
    case '+': r = a + b; break;
    case '-': r = a - b; break;
    case '*': r = a * b; break;
    default: r = a / b; break;
  }
  // Equality of two Decimals ignores the scale, so 3.0 would pass for 3.00; the text does not let
  // it.
  EXPECT_EQ(r.ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
}

// The limit in these rows is 2^96 - 1 = 79228162514264337593543950335 for the digits without their
// point, with at most 28 decimals. So 3.33...3 * 3 is 29 nines, too large, and loses one decimal
// to become 10.000..., while 2.22...2 * 3 is 29 sixes and fits. Likewise 1 / 3 stops at 28
// decimals, and 100 / 3 has 27 because two digits stand before the point. The product 5e-15 *
// 1e-14 is half of the smallest step and goes to the even 0; 1.5e-14 * 1e-14 goes to 2 steps.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalArithmetic,
    testing::Values(
        // addition keeps the larger scale
        ArithCase{'+', "1.00", "2", "3.00"}, ArithCase{'+', "0.1", "0.2", "0.3"},
        ArithCase{'-', "0.1", "0.3", "-0.2"}, ArithCase{'-', "5", "5.000", "0.000"},
        ArithCase{'+', "-7", "2.5", "-4.5"},
        // a sum past 96 bits gives up decimals, rounding half to even
        ArithCase{'+', "79228162514264337593543950335", "0.49", "79228162514264337593543950335"},
        ArithCase{'+', "7922816251426433759354395032.5", "0.00", "7922816251426433759354395032.5"},
        // ...33.55 rounds to ...33.6 at scale 1, whose mantissa is just past 96 bits
        ArithCase{'+', "7922816251426433759354395033.4", "0.15", "7922816251426433759354395034"},
        ArithCase{'+', "79228162514264337593543950334", "0.5", "79228162514264337593543950334"},
        ArithCase{'+', "79228162514264337593543950333", "0.5", "79228162514264337593543950334"},
        // multiplication: exact at the sum of the scales, else rounded; too small is 0
        ArithCase{'*', "1.5", "1.5", "2.25"}, ArithCase{'*', "-0.1", "46.66667", "-4.666667"},
        ArithCase{'*', "125", "100.2667", "12533.3375"},
        ArithCase{'*', "0.00000000000001", "0.00000000000001", "0.0000000000000000000000000001"},
        ArithCase{'*', "0.000000000000001", "0.00000000000001", "0.0000000000000000000000000000"},
        ArithCase{'*', "0.000000000000005", "0.00000000000001", "0.0000000000000000000000000000"},
        ArithCase{'*', "0.00", "5", "0.00"}, ArithCase{'*', "0.00", "10000000000", "0"},
        ArithCase{'*', "0.000000000000015", "0.00000000000001", "0.0000000000000000000000000002"},
        ArithCase{'*', "3.3333333333333333333333333333", "3", "10.000000000000000000000000000"},
        ArithCase{'*', "2.2222222222222222222222222222", "3", "6.6666666666666666666666666666"},
        ArithCase{'*', "79228162514264337593543950335", "0.1", "7922816251426433759354395033.5"},
        // division: exact quotients keep their natural scale, inexact ones fill 28-29 digits
        ArithCase{'/', "36", "3", "12"}, ArithCase{'/', "1820000000", "4", "455000000"},
        ArithCase{'/', "1", "320", "0.003125"}, ArithCase{'/', "5", "2", "2.5"},
        ArithCase{'/', "1.00", "1", "1.00"}, ArithCase{'/', "1", "0.001", "1000"},
        ArithCase{'/', "1", "3", "0.3333333333333333333333333333"},
        ArithCase{'/', "2", "3", "0.6666666666666666666666666667"},
        ArithCase{'/', "100", "3", "33.333333333333333333333333333"},
        ArithCase{'/', "-15", "7", "-2.1428571428571428571428571429"},
        ArithCase{'/', "3000", "3008", "0.9973404255319148936170212766"},
        ArithCase{'/', "79228162514264337593543950335", "7", "11318308930609191084791992905"},
        ArithCase{'/', "1", "0.0000000000000000000000000003", "3333333333333333333333333333.3"},
        ArithCase{'/', "0.0000000000000000000000000001", "3", "0"},
        ArithCase{'/', "0.0000000000000000000000000002", "3", "0.0000000000000000000000000001"},
        ArithCase{'/', "0", "-5", "0"}));

struct ErrorCase {
  char op;
  const char* a;
  const char* b;
  DecimalErrorKind kind;
};

class DecimalArithmeticErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(DecimalArithmeticErrors, Throw) {
  const auto& c = GetParam();
  // The operands are parsed outside ErrorOf, so an error in reading them cannot pass for the error
  // of the operation.
  const Decimal a = D(c.a);
  const Decimal b = D(c.b);
  const auto kind = ErrorOf([&] {
    switch (c.op) {
      case '+': return a + b;
      case '-': return a - b;
      case '*': return a * b;
      default: return a / b;
    }
  });
  EXPECT_EQ(kind, c.kind) << c.a << ' ' << c.op << ' ' << c.b;
}

// Overflow needs a whole part that does not fit, since decimals can be given up: 8000000000000000
// * 10000000000000 is 8e28, above the limit of about 7.92e28, and has no decimals to drop. The
// last row has a zero dividend and a zero divisor with a scale, and still expects the division
// error.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalArithmeticErrors,
    testing::Values(ErrorCase{'+', "79228162514264337593543950335", "1", DecimalErrorKind::Overflow},
                    // the half rounds to the even neighbour, which is out of range
                    ErrorCase{'+', "79228162514264337593543950335", "0.5", DecimalErrorKind::Overflow},
                    ErrorCase{'-', "-79228162514264337593543950335", "1", DecimalErrorKind::Overflow},
                    ErrorCase{'*', "79228162514264337593543950335", "1.1", DecimalErrorKind::Overflow},
                    ErrorCase{'*', "8000000000000000", "10000000000000", DecimalErrorKind::Overflow},
                    ErrorCase{'/', "79228162514264337593543950335", "0.1", DecimalErrorKind::Overflow},
                    ErrorCase{'/', "79228162514264337593543950335", "0.9", DecimalErrorKind::Overflow},
                    ErrorCase{'/', "1", "0", DecimalErrorKind::DivideByZero},
                    ErrorCase{'/', "0", "0.000", DecimalErrorKind::DivideByZero}));

// ---- comparison and sign ----

TEST(DecimalCompare, ComparesByValueWhateverTheScale) {
  EXPECT_EQ(D("1.0"), D("1"));
  EXPECT_EQ(D("-0.000"), Decimal());
  // The digits differ, 1002667 at scale 4 against 10026670000 at scale 8, so the scales must be
  // brought together before comparing.
  EXPECT_EQ(D("100.2667") <=> D("100.26670000"), std::strong_ordering::equal);
  EXPECT_LT(D("-1"), D("-0.5"));
  EXPECT_LT(D("-0.5"), D("0"));
  EXPECT_LT(D("0"), D("0.0000000000000000000000000001"));
  // Neighbours in the last of 29 digits, a difference that a comparison through double would lose.
  EXPECT_LT(D("7.9228162514264337593543950334"), D("7.9228162514264337593543950335"));
  // Both sides have the same digits and differ only in scale, 0 against 28.
  EXPECT_GT(D("79228162514264337593543950335"), D("7.9228162514264337593543950335"));
  EXPECT_GT(D("10.00000000000000000000000"), D("-10.00000000000000000000001"));
  // Between negatives the larger magnitude is the smaller value, so the order of the digits has to
  // be reversed.
  EXPECT_LT(D("-10.00000000000000000000001"), D("-10.00000000000000000000000"));
}

TEST(DecimalSign, ZeroIsNeverNegative) {
  // Parsing drops the sign of a zero but keeps its scale, as the text 0.000 below shows.
  const Decimal negZero = D("-0.000");
  EXPECT_TRUE(negZero.IsZero());
  EXPECT_FALSE(negZero.IsNegative());
  EXPECT_EQ(negZero.ToString(), "0.000");
  EXPECT_EQ((-Decimal()).ToString(), "0");
  // Zero can also arise from a subtraction or, in the next line, from rounding -0.4; neither may
  // leave a sign behind.
  EXPECT_FALSE((D("3.5") - D("3.5")).IsNegative());
  EXPECT_EQ(D("-0.4").Round().ToString(), "0");
  EXPECT_TRUE((-D("2")).IsNegative());
  EXPECT_EQ((-D("-2.50")).ToString(), "2.50");
}

// ---- rounding to whole numbers and to 64-bit integers ----

struct RoundCase {
  const char* value;
  const char* rounded;
  // What ToInt64 gives, with the fraction cut off: 19.5 has 19 here but 20 in the rounded column.
  std::int64_t truncated;
};

class DecimalRounding : public testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRounding, RoundsTiesToEvenAndTruncatesTowardZero) {
  const auto& c = GetParam();
  const Decimal v = D(c.value);
  EXPECT_EQ(v.Round().ToString(), c.rounded) << c.value;
  EXPECT_EQ(v.Round().Scale(), 0);
  EXPECT_EQ(v.ToInt64(), c.truncated) << c.value;
  // The rounded column is already whole, so ToInt64 cuts nothing from it and gives the number that
  // RoundToInt64 must return.
  EXPECT_EQ(v.RoundToInt64(), D(c.rounded).ToInt64()) << c.value;
}

// A tie goes to the even neighbour, 2.5 to 2 and -3.5 to -4, but 2.5000000000000000000000000001 is
// past the tie and goes to 3. The last two rows lie beyond the 64-bit limits by a fraction only,
// which both conversions drop, so they must not fail.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalRounding,
    testing::Values(
        // heat shares of half a degree
        RoundCase{"0.5", "0", 0}, RoundCase{"1.5", "2", 1}, RoundCase{"2.5", "2", 2},
        RoundCase{"-2.5", "-2", -2}, RoundCase{"-3.5", "-4", -3},
        // the money reward: 129 / 100 * 15 and 130 / 100 * 15
        RoundCase{"19.35", "19", 19}, RoundCase{"19.5", "20", 19},
        RoundCase{"2.5000000000000000000000000001", "3", 2},
        RoundCase{"5534415.499999999999999", "5534415", 5534415},
        RoundCase{"12533.3375", "12533", 12533}, RoundCase{"-567.54654", "-568", -567},
        RoundCase{"0.0000000000000000000000000001", "0", 0},
        RoundCase{"9223372036854775807.4", "9223372036854775807", INT64_MAX},
        RoundCase{"-9223372036854775808.4", "-9223372036854775808", INT64_MIN}));

TEST(DecimalToInt64, FailsOutsideTheRange) {
  // This is 2^63, one more than INT64_MAX. The negative side reaches one further, so the first
  // failing value there ends in 809.
  EXPECT_EQ(ErrorOf([] { return D("9223372036854775808").ToInt64(); }), DecimalErrorKind::Overflow);
  EXPECT_EQ(ErrorOf([] { return D("-9223372036854775809").ToInt64(); }), DecimalErrorKind::Overflow);
  // The low 64 bits of this value are all ones, so a conversion that looked at them alone would
  // miss the overflow.
  EXPECT_EQ(ErrorOf([] { return D("79228162514264337593543950335").ToInt64(); }),
            DecimalErrorKind::Overflow);
  // rounds up past the range only after rounding
  EXPECT_EQ(D("9223372036854775807.5").ToInt64(), INT64_MAX);
  // The tie between ...807 and ...808 goes to the even ...808, which is out of range, while
  // cutting the fraction in the line before stays in range.
  EXPECT_EQ(ErrorOf([] { return D("9223372036854775807.5").RoundToInt64(); }), DecimalErrorKind::Overflow);
  // The magnitude of INT64_MIN is 2^63, which no int64_t holds, so the conversions cannot simply
  // negate the signed value.
  EXPECT_EQ(Decimal::FromInt64(INT64_MIN).ToInt64(), INT64_MIN);
  EXPECT_EQ(Decimal::FromInt64(INT64_MIN).ToString(), "-9223372036854775808");
}

// ---- the game's worked amounts ----

TEST(DecimalGameAmounts, RefundOfAHalfWornUraniumCell) {
  // 7 of 15 wear left: the share of the price, 100 / (15 / 7), is a float.
  const float share = 100.0f / (15.0f / 7.0f);
  // The float lies near 46.666667; seven significant digits make it 46.66667. Then 10 / 100 = 0.1,
  // the product is 4.666667, and ToInt64 cuts it to 4.
  const Decimal q = Decimal::FromFloat(share);
  EXPECT_EQ(q.ToString(), "46.66667");
  const Decimal refund = (Decimal::FromInt64(10) / Decimal::FromInt64(100)) * q;
  EXPECT_EQ(refund.ToString(), "4.666667");
  EXPECT_EQ(refund.ToInt64(), 4);
}

// Here the share is above 100 percent: 3000 / 3008 is about 0.99734, so the share is 100.2667, and
// 12500 / 100 = 125 times that gives 12533.3375. The refund of 12533 exceeds the 12500 it started
// from.
TEST(DecimalGameAmounts, RefundOfAVentBelowZeroHeat) {
  const float share = 100.0f / (3000.0f / 3008.0f);
  const Decimal q = Decimal::FromFloat(share);
  EXPECT_EQ(q.ToString(), "100.2667");
  const Decimal refund = (Decimal::FromInt64(12500) / Decimal::FromInt64(100)) * q;
  EXPECT_EQ(refund.ToString(), "12533.3375");
  EXPECT_EQ(refund.ToInt64(), 12533);
}

TEST(DecimalGameAmounts, MoneyRewardOfFifteenPercent) {
  // Unlike the refunds, the reward is rounded and not cut: 129 gives 19.35 and so 19, 130 gives
  // the tie 19.5 and so the even 20.
  const auto reward = [](std::int64_t money) {
    return (Decimal::FromInt64(money) / Decimal::FromInt64(100) * Decimal::FromInt64(15)).RoundToInt64();
  };
  EXPECT_EQ(reward(129), 19);
  EXPECT_EQ(reward(130), 20);
  EXPECT_EQ(reward(1000), 150);
  // The exact product is 1383505805528216371.05. Multiplying by 15 first in 64-bit integers would
  // overflow.
  EXPECT_EQ(reward(INT64_MAX), 1383505805528216371);
}

// ---- conversion from float ----

struct FloatCase {
  float value;
  const char* expected;
};

class DecimalFromFloat : public testing::TestWithParam<FloatCase> {};

TEST_P(DecimalFromFloat, KeepsSevenDigits) {
  EXPECT_EQ(Decimal::FromFloat(GetParam().value).ToString(), GetParam().expected) << GetParam().value;
}

// Whole numbers below 2^24 are exact as floats, so 12345675 and 12345665 are true ties at the
// eighth digit: the first goes up to 1234568, the second down to 1234566, each with a zero added.
// 0.1f is really slightly above 0.1, and the seven digits hide the excess. 1e-30 is below half of
// the smallest decimal step and becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalFromFloat,
    testing::Values(FloatCase{0.0f, "0"}, FloatCase{-0.0f, "0"}, FloatCase{0.1f, "0.1"},
                    FloatCase{1.5f, "1.5"}, FloatCase{-115.9f, "-115.9"}, FloatCase{100.0f, "100"},
                    FloatCase{12345675.0f, "12345680"},  // the tie goes to the even digit
                    FloatCase{12345665.0f, "12345660"}, FloatCase{1053116000.0f, "1053116000"},
                    FloatCase{1e-28f, "0.0000000000000000000000000001"}, FloatCase{1e-30f, "0"},
                    FloatCase{7.9228157e28f, "79228160000000000000000000000"}));

TEST(DecimalFromFloat, FailsForValuesThatAreNotFiniteOrTooLarge) {
  // 79228162514264337593543950336 is 2^96, exactly a float. Rounded to seven digits it would be
  // 7.922816e28, which is under the limit, so the range must be judged on the float before
  // rounding. NaN and the infinities report the same Overflow kind.
  for (const float f : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 79228162514264337593543950336.0f,
                        -79228162514264337593543950336.0f, std::numeric_limits<float>::max()}) {
    EXPECT_EQ(ErrorOf([f] { return Decimal::FromFloat(f); }), DecimalErrorKind::Overflow) << f;
  }
}

// ---- text ----

TEST(DecimalText, ParseAndPrintRoundTrip) {
  // Trailing zeros such as those of 3.00 must survive, since they carry the scale.
  for (const char* text : {"0", "-123.4500", "0.0000000000000000000000000001", "79228162514264337593543950335",
                           "-7.9228162514264337593543950335", "3.00", "1000000"}) {
    EXPECT_EQ(D(text).ToString(), text);
  }
  // Text that is accepted but not printed back as it was: a plus sign and leading zeros vanish,
  // and a missing zero before the point is added. The trailing zero of 7.10 stays.
  EXPECT_EQ(D("+5").ToString(), "5");
  EXPECT_EQ(D(".5").ToString(), "0.5");
  EXPECT_EQ(D("007.10").ToString(), "7.10");
}

TEST(DecimalText, DigitsBeyondTheScaleAreRoundedHalfToEven) {
  // At 28 decimals these are 1.5, 2.5 and 2.50001 steps, giving 2, 2 and 3. The third shows that
  // digits after the 5 count, so stopping at the first dropped digit would give a wrong result.
  EXPECT_EQ(D("0.00000000000000000000000000015").ToString(), "0.0000000000000000000000000002");
  EXPECT_EQ(D("0.00000000000000000000000000025").ToString(), "0.0000000000000000000000000002");
  EXPECT_EQ(D("0.000000000000000000000000000250001").ToString(), "0.0000000000000000000000000003");
  EXPECT_EQ(D("1.23456789012345678901234567891").ToString(), "1.2345678901234567890123456789");
}

TEST(DecimalText, RejectsWhatIsNotADecimal) {
  for (const char* text : {"", "-", ".", "+.", "1.2.3", "abc", "1e5", " 1", "1 ", "--1", "1,5"}) {
    // Parse and TryParse are held to the same grammar: no exponent, no spaces, no comma, and at
    // least one digit.
    EXPECT_EQ(ErrorOf([text] { return D(text); }), DecimalErrorKind::Format) << '"' << text << '"';
    EXPECT_FALSE(Decimal::TryParse(text).has_value()) << '"' << text << '"';
  }
  EXPECT_EQ(ErrorOf([] { return D("79228162514264337593543950336"); }), DecimalErrorKind::Overflow);
  // So long a number must be reported as an overflow and not wrap round to some smaller value
  // while its digits are read.
  EXPECT_EQ(ErrorOf([] { return D("-100000000000000000000000000000000000000000000000000000000000000000000"); }),
            DecimalErrorKind::Overflow);
  // TryParse gives the same empty result for a number out of range as for bad text; only Parse
  // tells the two apart, by the error kind.
  EXPECT_FALSE(Decimal::TryParse("79228162514264337593543950336").has_value());
}

}  // namespace
}  // namespace bw

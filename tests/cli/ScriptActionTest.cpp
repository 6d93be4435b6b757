// The script-line parser of brumewick-cli: every action it accepts, and every kind of bad line.
#include "cli/ScriptAction.h"

#include <gtest/gtest.h>

namespace bw::cli {
namespace {

using Kind = ScriptAction::Kind;

// One accepted line with the whole action it must parse to. Operands that a kind does not use are
// still listed, as 0 or an empty name, because the loop below compares all four fields.
struct GoodLine {
  const char* line;
  Kind kind;
  std::int64_t a, b;
  const char* name;
};

TEST(ScriptActionTest, AcceptsEveryAction) {
  // Many numbers sit on the edge of what is accepted: ticks 0 and 1000000000, the grid corner [13,
  // 8], and select ids 25, 31, 34 and 41, whose neighbours 26, 30, 32, 33 and 42 are refused
  // further down. Upgrade puts its index in a and the coef in b whatever the key order, so coef 10
  // written before upgrade 4 still gives a = 4 and b = 10.
  const GoodLine cases[] = {
      {"", Kind::Skip, 0, 0, ""},
      {"   \t\r", Kind::Skip, 0, 0, ""},
      {"# a comment {\"tap\": [99, 99]}", Kind::Skip, 0, 0, ""},
      {"  # indented comment", Kind::Skip, 0, 0, ""},
      {R"({"select": 0})", Kind::Select, 0, 0, ""},
      {R"({"select": 25})", Kind::Select, 25, 0, ""},
      {R"({"select": 31})", Kind::Select, 31, 0, ""},
      {R"({"select": 34})", Kind::Select, 34, 0, ""},
      {R"({"select": 41})", Kind::Select, 41, 0, ""},
      {R"({"tap": [0, 0]})", Kind::Tap, 0, 0, ""},
      {R"({"tap": [13, 8]})", Kind::Tap, 13, 8, ""},
      {R"(  {"tap":[2,3]}  )", Kind::Tap, 2, 3, ""},
      {R"({"call": "PausePlayGame"})", Kind::Call, 0, 0, "PausePlayGame"},
      {R"({"call": "PlayGame"})", Kind::Call, 0, 0, "PlayGame"},
      {R"({"call": "PauseGame"})", Kind::Call, 0, 0, "PauseGame"},
      {R"({"call": "PlayGame111"})", Kind::Call, 0, 0, "PlayGame111"},
      {R"({"call": "TapUpdateCels"})", Kind::Call, 0, 0, "TapUpdateCels"},
      {R"({"call": "TapPauseCheck"})", Kind::Call, 0, 0, "TapPauseCheck"},
      {R"({"call": "UpdateEnergy"})", Kind::Call, 0, 0, "UpdateEnergy"},
      {R"({"call": "ShopPriseMany"})", Kind::Call, 0, 0, "ShopPriseMany"},
      {R"({"ticks": 0})", Kind::Ticks, 0, 0, ""},
      {R"({"ticks": 1000000000})", Kind::Ticks, 1000000000, 0, ""},
      {R"({"frames": 60})", Kind::Frames, 60, 0, ""},
      {R"({"upgrade": 0, "coef": 1})", Kind::Upgrade, 0, 1, ""},
      {R"({"coef": 10, "upgrade": 4})", Kind::Upgrade, 4, 10, ""},
      {R"({"battery": 2, "coef": 5})", Kind::Battery, 2, 5, ""},
      {R"({"battery": 4, "coef": 10})", Kind::Battery, 4, 10, ""},
  };
  for (const GoodLine& c : cases) {
    std::string error;
    const std::optional<ScriptAction> action = ParseScriptLine(c.line, &error);
    // Stops the test on a refusal, since the checks below dereference the optional; the printed
    // error then tells why the line was refused.
    ASSERT_TRUE(action) << c.line << ": " << error;
    EXPECT_EQ(action->kind, c.kind) << c.line;
    EXPECT_EQ(action->a, c.a) << c.line;
    EXPECT_EQ(action->b, c.b) << c.line;
    EXPECT_EQ(action->name, c.name) << c.line;
  }
}

// One line that must be refused. Just a fragment of the message is fixed, so the wording around it
// can change as long as the fragment stays.
struct BadLine {
  const char* line;
  const char* mention;  // what the message must name
};

TEST(ScriptActionTest, RefusesBadLinesWithAOneLineReason) {
  // Numbers must be written as integers: 1.0 and 1e3 are refused although their values are whole.
  // 18446744073709551615 is 2^64 - 1, which does not fit a signed 64-bit operand and would turn
  // into -1 if it were wrapped, so it has to be caught as out of range. For coef, the tables
  // accept 1, 5 and 10 and refuse 0, 2 and 100, so it is a set of values and not a range.
  const BadLine cases[] = {
      // not an object
      {"tap 1 2", "not valid JSON"},
      {R"({"ticks": 5} {"ticks": 5})", "not valid JSON"},
      {R"({"ticks": 5)", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {"5", "not a JSON object"},
      {R"("tap")", "not a JSON object"},
      // which action
      {"{}", "no action"},
      {R"({"jump": 1})", "unknown action \"jump\""},
      {R"({"coef": 5})", "coef"},
      {R"({"coef": 5, "zap": 1})", "unknown action \"zap\""},
      {R"({"ticks": 1, "frames": 1})", "two actions"},
      {R"({"ticks": 1, "extra": 0})", "unexpected key \"extra\""},
      {R"({"ticks": 1, "coef": 5})", "unexpected key \"coef\""},
      {R"({"upgrade": 1})", "coef"},
      {R"({"battery": 1, "coef": 5, "n": 2})", "unexpected key \"n\""},
      // call names
      {R"({"call": "Save"})", "unknown call"},
      {R"({"call": "playgame"})", "unknown call"},
      {R"({"call": 3})", "call"},
      // types
      {R"({"ticks": "5"})", "ticks"},
      {R"({"ticks": 1.5})", "ticks"},
      {R"({"ticks": 1.0})", "ticks"},
      {R"({"ticks": 1e3})", "ticks"},
      {R"({"frames": true})", "frames"},
      {R"({"frames": null})", "frames"},
      {R"({"select": [3]})", "select"},
      {R"({"tap": 3})", "tap"},
      {R"({"tap": [1]})", "tap"},
      {R"({"tap": [1, 2, 3]})", "tap"},
      {R"({"tap": {"i": 1, "j": 2}})", "tap"},
      {R"({"tap": ["1", 2]})", "tap"},
      {R"({"upgrade": 1, "coef": "5"})", "coef"},
      // ranges
      {R"({"ticks": -1})", "ticks"},
      {R"({"ticks": 1000000001})", "ticks"},
      {R"({"ticks": 18446744073709551615})", "ticks"},
      {R"({"frames": -9223372036854775808})", "frames"},
      {R"({"upgrade": 5, "coef": 1})", "upgrade"},
      {R"({"upgrade": -1, "coef": 1})", "upgrade"},
      {R"({"battery": 5, "coef": 1})", "battery"},
      {R"({"upgrade": 0, "coef": 2})", "coef"},
      {R"({"battery": 0, "coef": 0})", "coef"},
      {R"({"battery": 0, "coef": 100})", "coef"},
      {R"({"tap": [14, 0]})", "outside the grid"},
      {R"({"tap": [-1, 0]})", "outside the grid"},
      {R"({"tap": [0, 9]})", "outside the grid"},
      {R"({"tap": [0, -1]})", "outside the grid"},
      {R"({"tap": [0, 18446744073709551615]})", "outside the grid"},
      // ids without a shop button
      {R"({"select": -1})", "no shop button"},
      {R"({"select": 26})", "no shop button"},
      {R"({"select": 30})", "no shop button"},
      {R"({"select": 32})", "no shop button"},
      {R"({"select": 33})", "no shop button"},
      {R"({"select": 42})", "no shop button"},
      {R"({"select": 18446744073709551615})", "select"},
  };
  for (const BadLine& c : cases) {
    std::string error;
    // These checks do not stop the loop, so one failing line does not hide the results of the
    // lines after it.
    EXPECT_FALSE(ParseScriptLine(c.line, &error)) << c.line;
    EXPECT_NE(error.find(c.mention), std::string::npos) << c.line << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.line << ": " << error;
  }
}

TEST(ScriptActionTest, LongValuesAreCutShortInTheMessage) {
  std::string error;
  // The line is 512 characters long: 10 before the name, 500 in it and 2 after. It is well-formed
  // JSON, so the refusal has to come from the call name.
  const std::string line = R"({"call": ")" + std::string(500, 'x') + R"("})";
  EXPECT_FALSE(ParseScriptLine(line, &error));
  // A message that quoted the whole name would be longer than 500 characters, so a length under
  // 100 shows that the value was cut.
  EXPECT_LT(error.size(), 100u) << error;
}

}  // namespace
}  // namespace bw::cli

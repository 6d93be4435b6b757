// The script-line parser of brumewick-cli: every action it accepts, and every kind of bad line.
#include "headless/ScriptAction.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace bw::headless {
namespace {

using Kind = ScriptAction::Kind;

// One accepted line and the action it must give. Rows fill the fields in the order they are
// declared, and those from x on have defaults, so a row such as {"tap": [13, 8]} can stop after
// name. A row that needs a later field must write out the ones before it: the reward rows give 0,
// 0 for x and y just to reach text and amount. A new field belongs at the end, with a default, or
// the existing rows shift.
struct GoodLine {
  const char* line;
  Kind kind;
  // The whole-number arguments. {"tap": [13, 8]} gives a = 13 and b = 8. {"coef": 10, "upgrade":
  // 4} gives a = 4 and b = 10, so the coefficient lands in b whichever key is written first. An
  // action with a single number leaves b at 0.
  std::int64_t a, b;
  // The call's name, or the word given to "ad"; it stays empty for the other actions.
  const char* name;
  // The pointer's place. A wheel action has no place and puts its turn in y, so {"wheel": -3}
  // expects x = 0 and y = -3. The values are compared exactly, which is why the fractions in the
  // rows (243.5, 221.25, 0.25) are ones a float holds without rounding.
  float x = 0, y = 0;
  // What "type" carried: the typed text, or the reward's type when "ad" is on the line. It is the
  // decoded text, so the JSON escape \b in "ab\b" must arrive as one backspace character.
  const char* text = "";
  // A double, because the row with -1e300 is far beyond the range of a float.
  double amount = 0;
};

// All eight fields are compared for every row, not just those the action uses, so an action that
// leaves a stray value in a field that isn't its own fails too.
TEST(ScriptActionTest, AcceptsEveryAction) {
  // Many rows sit on a limit whose other side is in the table of bad lines: tap [13, 8] is
  // accepted while 14 and 9 are refused, click [540, 960] while 540.01 and 960.5 are refused. The
  // ids for select have gaps: 25, 31, 34 and 41 pass, but 26, 30, 32, 33 and 42 do not. The first
  // comment row holds a tap far outside the grid, to show that nothing behind the # is read. When
  // a limit moves, change both tables.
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
      {R"({"click": [45, 920]})", Kind::Click, 0, 0, "", 45, 920},
      {R"({"click": [0, 0]})", Kind::Click, 0, 0, "", 0, 0},
      {R"({"click": [540, 960]})", Kind::Click, 0, 0, "", 540, 960},
      {R"({"down": [243.5, 221.25]})", Kind::Down, 0, 0, "", 243.5f, 221.25f},
      {R"({"up": [1e2, 2.5e2]})", Kind::Up, 0, 0, "", 100, 250},
      {R"({"move": [0.5, 959.5]})", Kind::Move, 0, 0, "", 0.5f, 959.5f},
      {R"({"wheel": -3})", Kind::Wheel, 0, 0, "", 0, -3},
      {R"({"wheel": 0.25})", Kind::Wheel, 0, 0, "", 0, 0.25f},
      {R"({"type": "Реактор 1"})", Kind::Type, 0, 0, "", 0, 0, "Реактор 1"},
      {R"({"type": "ab\b"})", Kind::Type, 0, 0, "", 0, 0, "ab\b"},
      {R"({"type": ""})", Kind::Type, 0, 0, "", 0, 0, ""},
      {R"({"call": "GameOverBah.MinHp"})", Kind::Call, 0, 0, "GameOverBah.MinHp"},
      {R"({"call": "Admobpp.ShowVideoAdGameOwer"})", Kind::Call, 0, 0, "Admobpp.ShowVideoAdGameOwer"},
      {R"({"call": "BtnSwitchLang.ru_RU"})", Kind::Call, 0, 0, "BtnSwitchLang.ru_RU"},
      {R"({"ad": "loaded"})", Kind::Ad, 0, 0, "loaded"},
      {R"({"ad": "reward", "amount": 10, "type": "coins"})", Kind::Ad, 0, 0, "reward", 0, 0, "coins", 10},
      // "type" beside "ad" is the reward's type, in any order
      {R"({"type": "Атомы", "amount": 0.5, "ad": "reward"})", Kind::Ad, 0, 0, "reward", 0, 0, "Атомы", 0.5},
      {R"({"ad": "reward", "amount": -1e300, "type": ""})", Kind::Ad, 0, 0, "reward", 0, 0, "", -1e300},
  };
  for (const GoodLine& c : cases) {
    // Fresh for each row, so a message printed on failure belongs to this line.
    std::string error;
    const std::optional<ScriptAction> action = ParseScriptLine(c.line, &error, kDefaultScreenHeight);
    // Must be an ASSERT: the checks below dereference action, which is undefined for an empty
    // optional. The price is that one refused row ends the test and the rows after it are not
    // tried.
    ASSERT_TRUE(action) << c.line << ": " << error;
    EXPECT_EQ(action->kind, c.kind) << c.line;
    EXPECT_EQ(action->a, c.a) << c.line;
    EXPECT_EQ(action->b, c.b) << c.line;
    EXPECT_EQ(action->name, c.name) << c.line;
    EXPECT_EQ(action->x, c.x) << c.line;
    EXPECT_EQ(action->y, c.y) << c.line;
    EXPECT_EQ(action->text, c.text) << c.line;
    EXPECT_EQ(action->amount, c.amount) << c.line;
  }
}

// A refused line with a piece of its message. The piece is as short as "coef" where naming the key
// is enough, and longer where two refusals have to be told apart.
struct BadLine {
  // Mostly raw strings, so \n in a row is the JSON escape and not a line break. The row with \xff
  // is an ordinary literal because it needs the byte itself, which is not valid UTF-8.
  const char* line;
  const char* mention;  // what the message must name
};

// Some rows break several rules at once, and the expected piece then settles which one is
// reported. {"coef": 5, "zap": 1} must complain of the unknown action and not of the stray coef,
// and {"ad": "loaded", "ticks": 1} of two actions and not of an unexpected key. Reordering the
// parser's checks can fail these rows though the lines are still refused.
TEST(ScriptActionTest, RefusesBadLinesWithAOneLineReason) {
  // The number rows aim at conversions. 1.0 and 1e3 are whole in value but still refused as ticks:
  // a count has to be written as a plain integer. 18446744073709551615 is the largest unsigned
  // 64-bit number and would turn into -1 if forced into a signed one, so it has to be refused
  // before any such cast can hide it. 1e999 is too large for a double and counts as invalid JSON,
  // not as a value out of range.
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
      {R"({"a\nb": 1})", "unknown action \"a\\nb\""},  // a key with a line break stays on one line
      {R"({"ticks": 1, "x\ny": 0})", "unexpected key \"x\\ny\""},
      {R"({"ticks": 1, "frames": 1})", "two actions"},
      {R"({"ticks": 1, "extra": 0})", "unexpected key \"extra\""},
      {R"({"ticks": 1, "coef": 5})", "unexpected key \"coef\""},
      {R"({"upgrade": 1})", "coef"},
      {R"({"battery": 1, "coef": 5, "n": 2})", "unexpected key \"n\""},
      // call names
      {R"({"call": "Save"})", "unknown call"},
      {R"({"call": "playgame"})", "unknown call"},
      {R"({"call": 3})", "call"},
      {R"({"call": "Admobpp.Save"})", "unknown call \"Admobpp.Save\""},
      {R"({"call": "admobpp.ShowVideoAdElite"})", "unknown call"},
      {R"({"call": "GameLogic.PlayGame"})", "unknown call"},  // the reactor's operations go bare
      {R"({"call": "BtnSwitchLang.de_DE"})", "unknown call"},
      {R"({"call": "Admobpp."})", "unknown call"},
      {R"({"call": ".MinHp"})", "unknown call"},
      {R"({"call": "Settings.PuhActiv "})", "unknown call"},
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
      // the pointer
      {R"({"click": 45})", "\"click\" must be [x, y]"},
      {R"({"click": [45]})", "\"click\" must be [x, y]"},
      {R"({"click": [45, 920, 1]})", "\"click\" must be [x, y]"},
      {R"({"down": ["45", 920]})", "\"down\" must be [x, y]"},
      {R"({"up": [45, null]})", "\"up\" must be [x, y]"},
      {R"({"move": {"x": 1, "y": 2}})", "\"move\" must be [x, y]"},
      {R"({"click": [-0.5, 10]})", "off the screen"},
      {R"({"click": [540.01, 10]})", "off the screen"},
      {R"({"down": [10, 960.5]})", "off the screen"},
      {R"({"up": [10, -1]})", "off the screen"},
      {R"({"move": [1e30, 1]})", "off the screen"},
      {R"({"click": [1e999, 1]})", "not valid JSON"},
      {R"({"click": [1, 2], "x": 3})", "unexpected key \"x\""},
      {R"({"click": [1, 2], "up": [1, 2]})", "two actions"},
      {R"({"wheel": "3"})", "\"wheel\" must be a number"},
      {R"({"wheel": [3]})", "\"wheel\" must be a number"},
      {R"({"wheel": 1000001})", "outside -1000000..1000000"},
      {R"({"wheel": -1e300})", "outside -1000000..1000000"},
      {R"({"type": 5})", "\"type\" must be a text"},
      {R"({"type": null})", "\"type\" must be a text"},
      {"{\"type\": \"\xff\"}", "not valid JSON"},
      // the advertisement
      {R"({"ad": "shown"})", "\"ad\" must be \"loaded\" or \"reward\""},
      {R"({"ad": 1})", "\"ad\" must be \"loaded\" or \"reward\""},
      {R"({"ad": ["loaded"]})", "\"ad\" must be \"loaded\" or \"reward\""},
      {R"({"ad": "loaded", "amount": 1})", "unexpected key \"amount\" for \"ad\": \"loaded\""},
      {R"({"ad": "loaded", "type": "coins"})", "unexpected key \"type\" for \"ad\": \"loaded\""},
      {R"({"ad": "reward"})", "needs an \"amount\""},
      {R"({"ad": "reward", "amount": 1})", "needs an \"amount\" (a number) and a \"type\""},
      {R"({"ad": "reward", "type": "coins"})", "needs an \"amount\""},
      {R"({"ad": "reward", "amount": "10", "type": "coins"})", "\"amount\" must be a number"},
      {R"({"ad": "reward", "amount": null, "type": "coins"})", "\"amount\" must be a number"},
      {R"({"ad": "reward", "amount": 10, "type": 5})", "\"type\" of a reward must be a text"},
      {R"({"ad": "reward", "amount": 1e999, "type": "coins"})", "not valid JSON"},
      {R"({"ad": "reward", "amount": 10, "type": "coins", "coef": 1})", "unexpected key \"coef\" for \"ad\""},
      {R"({"ad": "loaded", "ticks": 1})", "two actions"},
      {R"({"amount": 5})", "\"amount\" without \"ad\""},
      {R"({"type": "coins", "amount": 5})", "unexpected key \"amount\" for \"type\""},
  };
  for (const BadLine& c : cases) {
    // Declared inside the loop so that a message left by an earlier row cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(ParseScriptLine(c.line, &error, kDefaultScreenHeight)) << c.line;
    // No row has an empty piece, so a refusal that leaves error empty fails here as well.
    EXPECT_NE(error.find(c.mention), std::string::npos) << c.line << ": " << error;
    // The row {"a\nb": 1} is the hard one: its key is decoded to a real line break, so the message
    // must write it back as a backslash and an n.
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.line << ": " << error;
  }
}

TEST(ScriptActionTest, LongValuesAreCutShortInTheMessage) {
  std::string error;
  // The raw strings supply the quotes around the value, giving a valid {"call": "xxx..."} line
  // whose only mistake is an unknown name of 500 characters.
  const std::string line = R"({"call": ")" + std::string(500, 'x') + R"("})";
  EXPECT_FALSE(ParseScriptLine(line, &error, kDefaultScreenHeight));
  // The name alone would take 500 bytes, so staying under 100 proves that it was cut and leaves
  // room for the wording around it.
  EXPECT_LT(error.size(), 100u) << error;
}

}  // namespace
}  // namespace bw::headless

// The calls' table: every name a script may call is carried out in a scene that has its
// component, the line's check takes exactly these names, and the help lists exactly these.
#include "headless/ScriptCalls.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "cli/Cli.h"
#include "engine/services/Storage.h"
#include "headless/ScriptAction.h"
#include "headless/ScriptRunner.h"
#include "support/ShippedAssets.h"

namespace bw::headless {
namespace {

// Every entry gets its own engine and runner, so what one call does to the game cannot help or
// hinder the next.
TEST(ScriptCalls, EveryCallOfTheTableIsCarriedOutInASceneThatHasItsComponent) {
  for (const ScriptCall& call : ScriptCalls()) {
    SCOPED_TRACE(std::string(call.name));
    // A bare name such as PlayGame has no dot and must need the reactor; a dotted one such as
    // Settings.NullSave must not.
    EXPECT_EQ(call.needsReactor, call.name.find('.') == std::string_view::npos);
    std::string error;
    const std::optional<ScriptAction> action = ParseScriptLine(R"({"call": ")" + std::string(call.name) + R"("})", &error, kDefaultScreenHeight);
    ASSERT_TRUE(action) << error;
    EXPECT_EQ(action->kind, ScriptAction::Kind::Call);
    EXPECT_EQ(action->name, call.name);

    Engine engine{Services::ForTests()};
    // The cast is to a reference, so another kind of storage would throw here instead of giving a
    // null.
    bw::testing::CopyShippedAssets(dynamic_cast<MemoryStorage&>(engine.storage()));
    ScriptRunner runner(engine);
    // Two scenes cover the whole table. An entry whose component is in neither needs another case
    // here, or Apply will refuse it.
    runner.Start(call.name.starts_with("AdGPDR.") ? "LoadAd" : "Game");
    EXPECT_TRUE(runner.Apply(*action, &error)) << error;
  }
}

// An unknown name already fails as the line is parsed. A known one parses in any case and fails
// only in Apply, once the scene is known.
TEST(ScriptCalls, ANameNotInTheTableIsRefusedAndOneWhoseComponentIsMissingSaysSo) {
  std::string error;
  EXPECT_FALSE(ParseScriptLine(R"({"call": "GameLogic.PlayGame"})", &error, kDefaultScreenHeight));
  EXPECT_EQ(FindScriptCall("Settings.Nothing"), nullptr);

  Engine engine{Services::ForTests()};
  bw::testing::CopyShippedAssets(dynamic_cast<MemoryStorage&>(engine.storage()));
  ScriptRunner runner(engine);
  runner.Start("LoadAd");
  const std::optional<ScriptAction> play = ParseScriptLine(R"({"call": "PlayGame"})", &error, kDefaultScreenHeight);
  ASSERT_TRUE(play);
  EXPECT_FALSE(runner.Apply(*play, &error));
  EXPECT_EQ(error, "the scene \"LoadAd\" has no GameLogic for \"PlayGame\"");
  const std::optional<ScriptAction> english = ParseScriptLine(R"({"call": "Settings.NullSave"})", &error, kDefaultScreenHeight);
  ASSERT_TRUE(english);
  EXPECT_FALSE(runner.Apply(*english, &error));
  EXPECT_EQ(error, "the scene \"LoadAd\" has no Settings for \"Settings.NullSave\"");
}

// The names in the help's {"call"} lines, past the column of the action's key, in order.
std::vector<std::string> CallsInTheHelp(const std::string& help) {
  std::vector<std::string> names;
  std::istringstream lines(help);
  bool inCalls = false;
  for (std::string line; std::getline(lines, line);) {
    // The flag stays set over continuation lines, which don't begin with a brace, until another
    // action's line clears it.
    if (line.starts_with("  {\"call\"")) inCalls = true;
    else if (line.starts_with("  {")) inCalls = false;
    // Names start at column 29; substr would throw on a line shorter than that.
    if (!inCalls || line.size() <= 29) continue;
    const std::string listed = line.substr(29);
    // Each word that starts with a capital, with its ".Operation" when it has one.
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = 0; at < listed.size();) {
      // Skipping goes letter by letter, so a capital inside a lower-case word would also start a
      // name. Descriptions in this column must therefore avoid capitals.
      if (!std::isupper(static_cast<unsigned char>(listed[at]))) {
        ++at;
        continue;
      }
      std::size_t end = at + 1;
      while (end < listed.size() && word(listed[end])) ++end;
      // A dot joins only when a name follows: "PlayGame." at the end of a sentence yields
      // PlayGame, while BtnSwitchLang.ru_RU is kept whole.
      if (end + 1 < listed.size() && listed[end] == '.' && (word(listed[end + 1]) || listed[end + 1] == '_')) {
        ++end;
        while (end < listed.size() && (word(listed[end]) || listed[end] == '_')) ++end;
      }
      names.push_back(listed.substr(at, end - at));
      at = end;
    }
  }
  return names;
}

TEST(ScriptCalls, TheHelpListsExactlyTheTable) {
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(cli::RunCli({"script", "--help"}, in, out, err), 0);
  std::vector<std::string> table;
  for (const ScriptCall& call : ScriptCalls()) table.emplace_back(call.name);
  // Order and repeats count too, so the help must follow the table's order.
  EXPECT_EQ(CallsInTheHelp(out.str()), table);
}

}  // namespace
}  // namespace bw::headless

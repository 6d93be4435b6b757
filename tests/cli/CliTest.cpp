// brumewick-cli end to end, through the binary: state lines, scripts, errors, simulate.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "persistence/Item.h"
#include "persistence/ItemCodec.h"
#include "support/Process.h"

namespace bw {
namespace {

using bw::testing::ProcessResult;
using bw::testing::RunProcess;
using bw::testing::TempDir;
using nlohmann::json;

// A save file with the given layout: ids by (row, column); everything else as a first start.
Item Layout(std::initializer_list<std::tuple<int, int, int>> cells) {
  Item it;
  it.many = 10;
  it.maxen = 100;
  it.atom = 1;
  it.lvlUpdateElite = {1, 0, 10, 0, 0};
  for (auto [i, j, id] : cells) it.qMap[static_cast<std::size_t>(i * 9 + j)] = id;
  return it;
}

void WriteSave(const TempDir& dir, const Item& item) {
  std::ofstream(dir.path() / "DataH.json") << ItemCodec::Write(item);
}

ProcessResult Script(const TempDir& dir, const std::string& script, std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"script", "--data-dir", dir.str(), "--seed", "7"};
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back("-");
  return RunProcess(BRUMEWICK_CLI_PATH, args, script);
}

std::vector<json> States(const ProcessResult& r) {
  std::vector<json> states;
  for (const std::string& line : r.OutLines()) states.push_back(json::parse(line));
  return states;
}

TEST(CliScript, FirstStartStateLine) {
  TempDir dir;
  ProcessResult r = Script(dir, "");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = States(r);
  ASSERT_EQ(s.size(), 1u);
  const json& first = s[0];
  std::vector<std::string> keys;
  for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
  // nlohmann's json sorts keys; the order on the line itself is checked on the raw text.
  const std::string line = r.OutLines()[0];
  std::size_t at = 0;
  for (const char* key : {"many", "atommany", "energy", "maxEnergy", "tempReactor", "maxtempReactor", "pause",
                          "pausetap", "pp", "idCelsShop", "celsMap", "hp", "lvlupdate", "lvlBater", "GameOver",
                          "panelGameOver", "textMany", "textAtommany", "textEnergy", "textTempReaktor"}) {
    const std::size_t found = line.find("\"" + std::string(key) + "\":", at);
    ASSERT_NE(found, std::string::npos) << key;
    at = found;
  }
  EXPECT_EQ(first["many"], 10);
  EXPECT_EQ(first["atommany"], 1);
  EXPECT_EQ(first["energy"], 0);
  EXPECT_EQ(first["maxEnergy"], 100);
  EXPECT_EQ(first["maxtempReactor"], 1100);
  EXPECT_EQ(first["pause"], true);
  EXPECT_EQ(first["pp"], 0);
  EXPECT_EQ(first["celsMap"], json(std::vector<int>(126, 0)));
  EXPECT_EQ(first["lvlupdate"], json({1, 0, 10, 0, 0}));
  EXPECT_EQ(first["lvlBater"], json({0, 0, 0, 0, 0}));
  EXPECT_EQ(first["GameOver"], 0);
  EXPECT_EQ(first["panelGameOver"], false);
  EXPECT_EQ(first["textMany"], "10");
  EXPECT_EQ(first["textEnergy"], "0 / 100");
  EXPECT_EQ(first["textTempReaktor"], "0 / 1.1K");
  // The first start wrote its save file.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "DataH.json"));
}

TEST(CliScript, PlaceACellAndRunTheReactor) {
  TempDir dir;
  ProcessResult r = Script(dir,
                           "# a lone uranium cell\n"
                           "{\"select\": 1}\n"
                           "\n"
                           "{\"tap\": [6, 4]}\n"
                           "{\"call\": \"PlayGame\"}\n"
                           "{\"ticks\": 3}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = States(r);
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[1]["idCelsShop"], 1);
  EXPECT_EQ(s[2]["celsMap"][6 * 9 + 4], 1);
  EXPECT_EQ(s[2]["many"], 0);
  EXPECT_EQ(s[2]["hp"][6 * 9 + 4], 15);
  EXPECT_EQ(s[3]["pause"], false);
  EXPECT_EQ(s[4]["energy"], 3);
  EXPECT_EQ(s[4]["tempReactor"], 3);
  EXPECT_EQ(s[4]["hp"][6 * 9 + 4], 12);
}

TEST(CliScript, MeltdownEmptiesTheGridAtOnceAndResetsAfterTheNextTick) {
  TempDir dir;
  Item save = Layout({{0, 0, 3}});  // a uranium quad: 36 heat a tick into the hull
  save.tempReactor = 1099;
  save.enrgi = 90;
  WriteSave(dir, save);
  ProcessResult r = Script(dir, "{\"call\": \"PlayGame\"}\n{\"ticks\": 1}\n{\"ticks\": 1}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = States(r);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[2]["celsMap"], json(std::vector<int>(126, 0)));
  EXPECT_GT(s[2]["tempReactor"].get<std::int64_t>(), 1100);
  EXPECT_EQ(s[2]["GameOver"], 0);
  EXPECT_EQ(s[3]["tempReactor"], 0);
  EXPECT_EQ(s[3]["energy"], 0);
  EXPECT_EQ(s[3]["GameOver"], 1);
  EXPECT_EQ(s[3]["panelGameOver"], true);
}

// A player's taps at the places on the 540 × 960 screen where the widgets are: the fuel tab, the
// uranium cell in the opened shop, a slot of the grid; then a tap on the shop panel where it
// covers the grid, which reaches no slot, and the same tap once the shop is closed.
TEST(CliScript, PlaysWithThePointerAsAPersonWould) {
  TempDir dir;
  Item save = Layout({});
  save.many = 1000;
  WriteSave(dir, save);
  ProcessResult r = Script(dir,
                           "{\"click\": [45, 920]}\n"      // the fuel tab
                           "{\"click\": [165, 506]}\n"     // uranium, second in the first row
                           "{\"click\": [243.5, 221]}\n"   // row 2, column 4
                           "{\"click\": [243, 430]}\n"     // row 6, column 4, under the shop panel
                           "{\"click\": [510, 414]}\n"     // the shop's close button
                           "{\"click\": [243, 430]}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = States(r);
  ASSERT_EQ(s.size(), 7u);
  EXPECT_EQ(s[1]["pause"], true);  // an open shop pauses the reactor
  EXPECT_EQ(s[1]["idCelsShop"], 0);
  EXPECT_EQ(s[2]["idCelsShop"], 1);
  EXPECT_EQ(s[3]["celsMap"][2 * 9 + 4], 1);
  EXPECT_EQ(s[3]["many"], 990);
  EXPECT_EQ(s[3]["textMany"], "990");
  EXPECT_EQ(s[3]["hp"][2 * 9 + 4], 15);
  EXPECT_EQ(s[4]["celsMap"][6 * 9 + 4], 0);
  EXPECT_EQ(s[4]["many"], 990);
  EXPECT_EQ(s[5]["pause"], false);
  EXPECT_EQ(s[6]["celsMap"][6 * 9 + 4], 1);
  EXPECT_EQ(s[6]["many"], 980);
}

struct BadLine {
  const char* line;
  const char* says;
};

class CliBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(CliBadLine, StopsWithTheLineNumberAndStatus2) {
  TempDir dir;
  ProcessResult r = Script(dir, std::string("{\"select\": 1}\n") + GetParam().line + "\n{\"select\": 2}\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_EQ(r.OutLines().size(), 2u);  // the start and the first action; nothing after the bad line
}

INSTANTIATE_TEST_SUITE_P(Lines, CliBadLine,
                         ::testing::Values(BadLine{"not json", "line 2"}, BadLine{"{\"jump\": 1}", "line 2"},
                                           BadLine{"{\"tap\": [14, 0]}", "line 2"},
                                           BadLine{"{\"call\": \"BahReact\"}", "line 2"},
                                           BadLine{"{\"upgrade\": 0, \"coef\": 3}", "line 2"},
                                           BadLine{"{\"click\": [541, 10]}", "off the screen"},
                                           BadLine{"{\"wheel\": \"up\"}", "must be a number"}));

TEST(CliOptions, UsageErrorsExitWithStatus2) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"script", "--seed", "x"}, {"script", "--locale", "de_DE"}, {"simulate", "--ticks", "-1"},
        {"fly"}, {"script", "/no/such/script"}, {"simulate", "--data-dir", "/no/such/folder"}}) {
    ProcessResult r = RunProcess(BRUMEWICK_CLI_PATH, args);
    EXPECT_EQ(r.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_EQ(RunProcess(BRUMEWICK_CLI_PATH, {"--help"}).status, 0);
  EXPECT_EQ(RunProcess(BRUMEWICK_CLI_PATH, {"script", "--help"}).status, 0);
  EXPECT_EQ(RunProcess(BRUMEWICK_CLI_PATH, {"simulate", "--help"}).status, 0);
}

TEST(CliSimulate, JsonSummaryOfAFixtureLayoutLeavesTheFilesAlone) {
  TempDir dir;
  WriteSave(dir, Layout({{5, 4, 1}, {5, 5, 1}}));  // two uranium singles side by side
  const std::string before = bw::testing::ReadAll(dir.path() / "DataH.json");
  ProcessResult r = RunProcess(BRUMEWICK_CLI_PATH, {"simulate", "--data-dir", dir.str(), "--ticks", "20", "--json", "--seed", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json summary = json::parse(r.out);
  EXPECT_EQ(summary["ticks"], 20);
  // Each cell has m = 2: the pair makes 4 energy and 4 heat a tick for 14 ticks. In the 15th the
  // left one wears out first (2 energy, no heat) and so no longer adds to the right one's
  // multiplier (1 energy, no heat).
  EXPECT_EQ(summary["energyMade"], 59);
  EXPECT_EQ(summary["heatIntoHull"], 56);
  EXPECT_EQ(summary["cellsWornOut"], 2);
  EXPECT_EQ(summary["firstMeltdownTick"], nullptr);
  EXPECT_GT(summary["ticksPerSecond"].get<double>(), 0);
  EXPECT_EQ(bw::testing::ReadAll(dir.path() / "DataH.json"), before);
}

}  // namespace
}  // namespace bw

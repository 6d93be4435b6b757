// brumewick-cli forecast and layout, end to end through the binary: the forecast is what the
// game then does and reads the folder without changing a byte of it; layout codes go out of one
// folder and into another through the player's taps; refused codes and a held folder change
// nothing.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

#include "frontends/cli/CliSupport.h"
#include "planner/LayoutCode.h"
#include "planner/PlannerFixture.h"
#include "platform/posix/DataFolderLock.h"

namespace bw {
namespace {

using bw::testing::CaseName;
using bw::testing::Layout;
using bw::testing::ProcessResult;
using bw::testing::RunProcess;
using bw::testing::Script;
using bw::testing::States;
using bw::testing::TempDir;
using bw::testing::WriteSave;
using nlohmann::json;

// Every file of the folder, by name, with its bytes.
std::map<std::string, std::string> Files(const TempDir& dir) {
  std::map<std::string, std::string> files;
  // The relative path is the key, so equal maps mean equal names and equal bytes. Directories are
  // passed over, so an empty one that appears makes no difference to a comparison.
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
    if (e.is_regular_file()) files[std::filesystem::relative(e.path(), dir.path()).string()] = bw::testing::ReadAll(e.path());
  return files;
}

ProcessResult Cli(std::vector<std::string> args) { return RunProcess(BRUMEWICK_CLI_PATH, args); }

// One case of the comparison: the same save goes into both folders, and the same number of ticks
// is both the forecast's horizon and the length of the played run.
struct ForecastRun {
  std::string name;
  Item save;
  std::int64_t ticks;
  // Runs after the comparison with the game, for what this layout alone should show. It must
  // return void, since ASSERT_ macros are used inside; a failed one leaves the check early, not
  // the test body.
  std::function<void(const json& forecast)> check;
};

class CliForecast : public ::testing::TestWithParam<ForecastRun> {};

TEST_P(CliForecast, IsWhatTheScriptThenShowsAndLeavesTheFolderAsItWas) {
  const ForecastRun& run = GetParam();
  // Two folders with one save: the script really plays in the second, so the first can still be
  // compared byte for byte.
  TempDir forecastDir, scriptDir;
  WriteSave(forecastDir, run.save);
  WriteSave(scriptDir, run.save);
  const auto before = Files(forecastDir);
  const ProcessResult f =
      Cli({"forecast", "--data-dir", forecastDir.str(), "--seed", "7", "--ticks", std::to_string(run.ticks), "--json"});
  // Stops here on failure, because json::parse below throws on output that is not JSON.
  ASSERT_EQ(f.status, 0) << f.err;
  EXPECT_EQ(Files(forecastDir), before) << "the forecast changed the folder";
  const json forecast = json::parse(f.out);
  EXPECT_EQ(forecast["ticks"], run.ticks);

  // The game is taken out of its pause first, then the ticks run; the last state is therefore the
  // one after the final tick, which is the moment the forecast describes.
  const ProcessResult s = Script(scriptDir, "{\"call\": \"PausePlayGame\"}\n{\"ticks\": " + std::to_string(run.ticks) + "}\n");
  ASSERT_EQ(s.status, 0) << s.err;
  const json state = States(s).back();
  for (const char* key : {"many", "atommany", "energy", "tempReactor"}) EXPECT_EQ(forecast[key], state[key]) << key;
  run.check(forecast);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CliForecast,
    ::testing::Values(
        ForecastRun{"loneUraniumSingle", Layout({{6, 4, 1}}), 20,
            [](const json& f) {
              // The horizon of 20 ticks reaches past the cell's end at 15, so the tick is found
              // and the five after it add no heat.
              EXPECT_EQ(f["firstSpentTick"], 15);
              EXPECT_TRUE(f["meltdownTick"].is_null());
              EXPECT_EQ(f["maxTemp"], 12);  // 14 ticks of heat, cooled twice
            }},
        ForecastRun{"busyGridForAnHour", bw::testing::BusyGrid(), 3600,
            [](const json& f) {
              EXPECT_TRUE(f["meltdownTick"].is_null());
              EXPECT_EQ(f["moneyPerMinute"], 300.0);
              EXPECT_LT(f["maxTemp"].get<std::int64_t>(), f["maxtempReactor"].get<std::int64_t>());
            }},
        ForecastRun{"meltsDownWithinTheHorizon", Layout({{6, 4, 4}, {6, 5, 1}}), 60,
            [](const json& f) {
              // Must be an ASSERT: get<int>() on a null value throws.
              ASSERT_FALSE(f["meltdownTick"].is_null());
              EXPECT_LE(f["meltdownTick"].get<int>(), 8);
              EXPECT_GT(f["maxTemp"].get<std::int64_t>(), 1100);
              // The temperature reads 0 at the end of the run although the peak went over 1100, so
              // maxTemp has to be followed tick by tick and not taken from the final state.
              EXPECT_EQ(f["tempReactor"], 0);
            }},
        ForecastRun{"storeFills", Layout({{6, 4, 3}}), 30,
            [](const json& f) {
              EXPECT_FALSE(f["storeFullTick"].is_null());
              EXPECT_GT(f["energyLost"].get<std::int64_t>(), 0);
              // The store stays at its limit of 100 once full; what comes after that is counted in
              // energyLost.
              EXPECT_EQ(f["energy"], 100);
            }}),
    CaseName<ForecastRun>);

// A plain TEST may share the name of the fixture above, because the instantiated suite is called
// Layouts/CliForecast.
TEST(CliForecast, WordsAndRefusals) {
  TempDir dir;
  WriteSave(dir, Layout({{6, 4, 1}}));
  // The horizon equals the tick on which the cell is spent: tick 15 itself still counts.
  const ProcessResult text = Cli({"forecast", "--data-dir", dir.str(), "--seed", "1", "--ticks", "15"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("first spent cell   tick 15"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("meltdown           none"), std::string::npos) << text.out;
  EXPECT_EQ(Cli({"forecast", "--data-dir", "/no/such/folder"}).status, 2);
  EXPECT_EQ(Cli({"forecast", "--ticks", "-1"}).status, 2);
  EXPECT_EQ(Cli({"forecast", "--help"}).status, 0);
}

TEST(CliLayout, ExportsAFolderAndImportsIntoAnotherThroughTheTaps) {
  TempDir from, to;
  Item save = bw::testing::BusyGrid();
  save.qMap[0] = CelsCatalog::kSpent1;  // written as an empty slot
  WriteSave(from, save);
  const auto before = Files(from);
  const ProcessResult exported = Cli({"layout", "export", "--data-dir", from.str()});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(Files(from), before) << "the export changed the folder";
  // Only the first line is the code; the newline must not travel into the decoder or the import's
  // argument.
  const std::string code = exported.out.substr(0, exported.out.find('\n'));
  ASSERT_TRUE(planner::LayoutCode::Decode(code).ids) << code;

  Item rich = Layout({});
  // Enough money that no slot is skipped for its price.
  rich.many = 1'000'000'000'000'000;
  WriteSave(to, rich);
  const ProcessResult imported = Cli({"layout", "import", "--data-dir", to.str(), "--json", code});
  ASSERT_EQ(imported.status, 0) << imported.err;
  const json report = json::parse(imported.out);
  // The grid has 14 x 9 = 126 slots, and slot 0 was exported as empty, which leaves 125 to place.
  EXPECT_EQ(report["placed"].size(), 125u);
  EXPECT_TRUE(report["skipped"].empty());
  EXPECT_EQ(Cli({"layout", "export", "--data-dir", to.str()}).out, exported.out);
}

TEST(CliLayout, ImportWithTooLittleMoneyPlacesWhatItCanAndSaysWhatItSkipped) {
  TempDir dir;
  WriteSave(dir, Layout({}));  // 10 money
  // All slots start as 0, which is empty. Slot 0 takes the whole 10, so slot 1 finds 0 money
  // against a price of 50.
  planner::LayoutIds ids{};
  ids[0] = 1;   // 10
  ids[1] = 16;  // 50: more than what is left
  ids[2] = 0;
  const ProcessResult r = Cli({"layout", "import", "--data-dir", dir.str(), planner::LayoutCode::Encode(ids)});
  // An import that has to skip slots still ends with status 0; the skips are told in the report.
  ASSERT_EQ(r.status, 0) << r.err;
  // The counts cover the whole grid: 1 placed + 124 kept + 1 skipped = 126.
  EXPECT_NE(r.out.find("placed 1, removed 0, kept 124, skipped 1; money 10 -> 0"), std::string::npos) << r.out;
  // Slots are named as row,column, so index 1 is 0,1.
  EXPECT_NE(r.out.find("skipped 0,1: 16 costs 50, more than the money"), std::string::npos) << r.out;
  const ProcessResult exported = Cli({"layout", "export", "--data-dir", dir.str()});
  planner::LayoutIds placed{};
  placed[0] = 1;
  EXPECT_EQ(exported.out, planner::LayoutCode::Encode(placed) + "\n");
}

TEST(CliLayout, ARefusedCodeOrAHeldFolderChangesNothing) {
  TempDir dir;
  WriteSave(dir, Layout({{0, 0, 1}}));
  const ProcessResult first = Cli({"layout", "import", "--data-dir", dir.str(), planner::LayoutCode::Encode({})});
  ASSERT_EQ(first.status, 0) << first.err;  // the folder as a game leaves it (settings, reminders)
  // Taken after a successful import, so that files which that first run adds are not mistaken for
  // a change made by a refused one.
  const auto before = Files(dir);
  std::string code = planner::LayoutCode::Encode(planner::LayoutIds{});
  std::string damaged = code;
  // Index 9 is the first character after a head of the form BW1-14x9-, so the head stays readable
  // and only the content no longer fits.
  damaged[9] = 'B';
  for (const std::string& bad : {damaged, std::string("BW2-14x9-A126-00000000"), std::string("BW1-9x9-A81-00000000"), std::string("nope")}) {
    const ProcessResult r = Cli({"layout", "import", "--data-dir", dir.str(), bad});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
    EXPECT_EQ(Files(dir), before) << bad;
  }
  {
    // Held by the test's own process while the binary runs as another; the block ends its life
    // before the calls further down.
    const platform::DataFolderLock held(dir.str());
    ASSERT_EQ(held.state(), platform::DataFolderLock::State::Held);
    // The undamaged code, so the held folder is the only reason left to refuse; that has its own
    // status, 4, apart from the 2 of a bad code.
    const ProcessResult r = Cli({"layout", "import", "--data-dir", dir.str(), code});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("is in use"), std::string::npos) << r.err;
  }
  const auto after = Files(dir);
  EXPECT_EQ(after.at("DataH.json"), before.at("DataH.json"));
  // No operation, an unknown one, an import without a code, and an export with --json: each ends
  // with status 2.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"layout"}, {"layout", "fly"}, {"layout", "import", "--data-dir", dir.str()}, {"layout", "export", "--json"}})
    EXPECT_EQ(Cli(args).status, 2) << args.back();
  EXPECT_EQ(Cli({"layout", "--help"}).status, 0);
}

}  // namespace
}  // namespace bw

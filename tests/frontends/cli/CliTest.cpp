// brumewick-cli end to end, through the binary: state lines, scripts, errors, simulate.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <stdlib.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "cli/Cli.h"
#include "frontends/cli/CliSupport.h"
#include "headless/ScriptSession.h"
#include "persistence/Item.h"
#include "persistence/ItemCodec.h"
#include "support/Process.h"

namespace bw {
namespace {

using bw::testing::Layout;
using bw::testing::ProcessResult;
using bw::testing::RunProcess;
using bw::testing::Script;
using bw::testing::States;
using bw::testing::TempDir;
using bw::testing::WriteSave;
using nlohmann::json;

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
                           "{\"click\": [45, 872]}\n"      // the fuel tab
                           "{\"click\": [165, 464]}\n"     // uranium, second in the first row
                           "{\"click\": [243.5, 213]}\n"   // row 2, column 4
                           "{\"click\": [243, 401]}\n"     // row 6, column 4, under the shop panel
                           "{\"click\": [510, 372]}\n"     // the shop's close button
                           "{\"click\": [243, 401]}\n");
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
        {"fly"}, {"script", "/no/such/script"}, {"simulate", "--data-dir", "/no/such/folder"},
        {"script", "--scene", "Lobby"}, {"script", "--scene", "game"}, {"script", "--scene"},
        {"script", "--now", "2024-02-30T10:00:00"}, {"script", "--now", "2023-02-29T10:00:00"},
        {"script", "--now", "2024-05-10 10:00:00"}, {"script", "--now", "2024-05-10T24:00:00"},
        {"script", "--now", "2024-5-10T10:00:00"}, {"script", "--now"}, {"simulate", "--scene", "Game"},
        {"notifications", "--ticks", "3"}, {"notifications", "--seed", "3"}, {"notifications", "--data-dir", "/no/such/folder"}}) {
    ProcessResult r = RunProcess(BRUMEWICK_CLI_PATH, args);
    EXPECT_EQ(r.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_EQ(RunProcess(BRUMEWICK_CLI_PATH, {"--help"}).status, 0);
  EXPECT_EQ(RunProcess(BRUMEWICK_CLI_PATH, {"script", "--help"}).status, 0);
  EXPECT_EQ(RunProcess(BRUMEWICK_CLI_PATH, {"simulate", "--help"}).status, 0);
  EXPECT_EQ(RunProcess(BRUMEWICK_CLI_PATH, {"notifications", "--help"}).status, 0);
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

// Every file in the folder and what it holds.
std::map<std::string, std::string> Files(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
    files[e.path().string()] = e.is_regular_file() ? bw::testing::ReadAll(e.path()) : "(folder)";
  return files;
}

// brumewick-cli playing a script from a pipe: it starts, prints its first state line and then waits
// for actions until the pipe is closed.
class RunningCopy {
 public:
  explicit RunningCopy(const TempDir& dir) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&fa, fd);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all{BRUMEWICK_CLI_PATH, "script", "--data-dir", dir.str(), "--seed", "7", "-"};
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, BRUMEWICK_CLI_PATH, &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  ~RunningCopy() {
    if (pid_ > 0) Finish("");
    if (output_ >= 0) ::close(output_);
  }
  pid_t pid() const { return pid_; }

  // Reads the next state line (up to ten seconds).
  std::string Line() {
    std::string line;
    for (char c = 0;;) {
      pollfd p{output_, POLLIN, 0};
      if (::poll(&p, 1, 10'000) != 1 || ::read(output_, &c, 1) != 1 || c == '\n') return line;
      line.push_back(c);
    }
  }
  // Sends the last actions, closes the script and gives the exit status.
  int Finish(const std::string& actions) {
    if (!actions.empty() && ::write(input_, actions.data(), actions.size()) < 0) return -1;
    ::close(input_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1, output_ = -1;
};

TEST(CliDataFolder, ASecondCopyOnTheSameFolderStopsWithStatus4AndTouchesNothing) {
  TempDir dir;
  WriteSave(dir, Layout({{0, 0, 1}}));
  RunningCopy first(dir);
  ASSERT_GT(first.pid(), 0);
  ASSERT_FALSE(first.Line().empty()) << "the first copy did not start";
  const auto before = Files(dir);

  ProcessResult second = Script(dir, "{\"select\": 1}\n{\"tap\": [1, 1]}\n{\"call\": \"PlayGame\"}\n{\"ticks\": 3}\n");
  EXPECT_EQ(second.status, 4);
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(second.err,
            "brumewick-cli: the data folder " + dir.str() + " is in use by process " + std::to_string(first.pid()) + "\n");
  EXPECT_EQ(Files(dir), before) << "the refused copy changed the folder";

  // Reading the folder into memory needs no lock.
  EXPECT_EQ(RunProcess(BRUMEWICK_CLI_PATH, {"simulate", "--data-dir", dir.str(), "--ticks", "3"}).status, 0);

  EXPECT_EQ(first.Finish("{\"select\": 1}\n"), 0) << "the first copy was disturbed";
  EXPECT_EQ(Script(dir, "").status, 0) << "the folder is free once the first copy has ended";
}

// Tests run as root, whom permissions do not stop: a file-size limit (SIGXFSZ ignored) makes every
// save stop part way, as on a full disk.
TEST(CliFailedSaves, AFullDiskRunsTheScriptToItsEndWithStatus3AndTheFirstReason) {
  TempDir dir;
  const std::string data = dir.str();
  // The limit is the runner's alone: its output goes through a pipe, on one stream, with the
  // status after it.
  ProcessResult r = RunProcess(
      "/bin/sh",
      {"-c", "(trap '' XFSZ; ulimit -f 0; \"$0\" script --data-dir \"$1\" --seed 7 - 2>&1; echo \"status $?\") | cat",
       BRUMEWICK_CLI_PATH, data},
      "{\"call\": \"PlayGame\"}\n{\"ticks\": 3}\n");
  std::vector<std::string> states, lines = r.OutLines();
  for (const std::string& line : lines)
    if (line.starts_with("{")) states.push_back(line);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "status 3") << r.out;
  ASSERT_EQ(states.size(), 3u) << "every action ran";
  EXPECT_EQ(json::parse(states[2])["pause"], false);
  const std::string summary = " to " + data + "/DataH.json failed; the first: write: File too large";
  std::size_t summaries = 0;
  for (const std::string& line : lines)
    if (line.find(summary) != std::string::npos) {
      ++summaries;
      EXPECT_TRUE(line.starts_with("brumewick-cli: ") && line.ends_with(summary)) << "one line of its own: " << line;
    }
  EXPECT_EQ(summaries, 1u) << r.out;
  EXPECT_EQ(Files(dir).count(data + "/DataH.json"), 0u) << "a save was written";
}

// The code of an empty grid: an import that places nothing, but runs the game on the folder.
constexpr const char* kEmptyLayout = "BW1-14x9-A126-0ad46523";

// A data folder the game cannot lock is not played on: the run stops before it reads or writes
// anything there, with the reason and exit status 4.
struct UnlockableFolder {
  const char* name;
  std::function<std::string(const TempDir& dir)> setUp;  // gives the data folder
  const char* reason;
};

class CliUnlockableFolder : public ::testing::TestWithParam<UnlockableFolder> {};

TEST_P(CliUnlockableFolder, IsRefusedWithTheReasonAndStatus4) {
  TempDir dir;
  const std::string data = GetParam().setUp(dir);
  const auto before = Files(dir);
  ProcessResult r = RunProcess(BRUMEWICK_CLI_PATH, {"script", "--data-dir", data, "--seed", "7", "-"},
                               "{\"select\": 1}\n{\"tap\": [1, 1]}\n");
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "brumewick-cli: the data folder " + data + " could not be locked (" + GetParam().reason +
                       "); the game does not run on a folder it has not locked\n");
  EXPECT_EQ(Files(dir), before) << "the refused run changed the folder";

  ProcessResult import = RunProcess(BRUMEWICK_CLI_PATH, {"layout", "import", "--data-dir", data, kEmptyLayout});
  EXPECT_EQ(import.status, 4) << import.err;
  EXPECT_EQ(import.err, "brumewick-cli: the data folder " + data + " could not be locked (" + GetParam().reason +
                            "); nothing was changed\n");
  EXPECT_EQ(Files(dir), before) << "the refused import changed the folder";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CliUnlockableFolder,
    ::testing::Values(UnlockableFolder{"LockIsAFolder",
                                       [](const TempDir& d) {
                                         std::filesystem::create_directories(d.path() / "brumewick.lock" / "inside");
                                         return d.str();
                                       },
                                       "brumewick.lock: open: Is a directory"},
                      UnlockableFolder{"LockIsADanglingLink",
                                       [](const TempDir& d) {
                                         std::filesystem::create_symlink(d.path() / "nowhere", d.path() / "brumewick.lock");
                                         return d.str();
                                       },
                                       "brumewick.lock: open: a symbolic link is in its place"},
                      UnlockableFolder{"DataFolderIsAFile",
                                       [](const TempDir& d) {
                                         std::ofstream(d.path() / "plain") << "not a folder";
                                         return (d.path() / "plain").string();
                                       },
                                       "open: Not a directory"},
                      UnlockableFolder{"ParentIsAFile",
                                       [](const TempDir& d) {
                                         std::ofstream(d.path() / "plain") << "not a folder";
                                         return (d.path() / "plain" / "data").string();
                                       },
                                       "open: Not a directory"}),
    [](const ::testing::TestParamInfo<UnlockableFolder>& p) { return std::string(p.param.name); });

// The lock holds the folder itself: removing or replacing its file while a copy runs lets no
// second copy in.
TEST(CliDataFolder, TheLockFileRemovedOrReplacedWhileACopyRunsLetsNoSecondCopyIn) {
  for (const char* change : {"removed", "replaced by a folder"}) {
    SCOPED_TRACE(change);
    TempDir dir;
    WriteSave(dir, Layout({{0, 0, 1}}));
    RunningCopy first(dir);
    ASSERT_GT(first.pid(), 0);
    ASSERT_FALSE(first.Line().empty()) << "the first copy did not start";
    std::filesystem::remove(dir.path() / "brumewick.lock");
    if (std::string(change) != "removed") std::filesystem::create_directory(dir.path() / "brumewick.lock");
    const auto before = Files(dir);

    ProcessResult second = Script(dir, "{\"select\": 1}\n{\"tap\": [1, 1]}\n");
    EXPECT_EQ(second.status, 4);
    EXPECT_EQ(second.err, "brumewick-cli: the data folder " + dir.str() + " is in use by another process\n");
    ProcessResult import = RunProcess(BRUMEWICK_CLI_PATH, {"layout", "import", "--data-dir", dir.str(), kEmptyLayout});
    EXPECT_EQ(import.status, 4) << import.err;
    EXPECT_EQ(Files(dir), before) << "a refused copy changed the folder";
    EXPECT_EQ(first.Finish("{\"select\": 1}\n"), 0) << "the first copy was disturbed";
  }
}

TEST(CliDataFolder, ALockingRunRemovesItsOwnLeftoversAndNoOtherProgramsFiles) {
  TempDir dir;
  WriteSave(dir, Layout({{0, 0, 1}}));
  const std::vector<std::string> foreign = {"video.mp4.tmp.31337", "notes.tmp.1", "DataH.json.bak.tmp.5"};
  for (const std::string& name : foreign) std::ofstream(dir.path() / name) << "another program's " << name;
  for (const char* own : {"DataH.json.tmp.999999", "settings.json.tmp.12.1", "notifications.json.tmp.3"})
    std::ofstream(dir.path() / own) << "half a write";
  ProcessResult r = Script(dir, "{\"call\": \"PlayGame\"}\n{\"ticks\": 2}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"DataH.json", "brumewick.lock", "settings.json", "notifications.json",
                                         "video.mp4.tmp.31337", "notes.tmp.1", "DataH.json.bak.tmp.5"}));
  for (const std::string& name : foreign)
    EXPECT_EQ(bw::testing::ReadAll(dir.path() / name), "another program's " + name);
}

TEST(CliDataFolder, ASaveThatCannotBeReadIsLeftAsItIsAndNothingStartsOnIt) {
  TempDir dir;
  // Root reads files of every mode: a folder where the save belongs is what cannot be read.
  std::filesystem::create_directories(dir.path() / "DataH.json");
  std::ofstream(dir.path() / "DataH.json" / "inside") << "keep me";
  std::ofstream(dir.path() / "settings.json") << "{\"Language\":\"en_US\"}";
  const auto before = Files(dir);
  const std::string reason = "the save file " + dir.str() + "/DataH.json could not be read (read: Is a directory)";

  ProcessResult simulate = RunProcess(BRUMEWICK_CLI_PATH, {"simulate", "--data-dir", dir.str(), "--ticks", "3"});
  EXPECT_EQ(simulate.status, 2);
  EXPECT_EQ(simulate.err, "brumewick-cli: " + reason + "\n");

  ProcessResult r = Script(dir, "{\"call\": \"PlayGame\"}\n{\"ticks\": 3}\n");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.out, "") << "the game started";
  EXPECT_EQ(r.err, "brumewick-cli: " + reason + "; it is left as it is and the game was not started\n");

  ProcessResult import = RunProcess(BRUMEWICK_CLI_PATH, {"layout", "import", "--data-dir", dir.str(), kEmptyLayout});
  EXPECT_EQ(import.status, 2);
  EXPECT_EQ(import.err, "brumewick-cli: " + reason + "; it is left as it is and nothing was changed\n");

  auto after = Files(dir);
  after.erase((dir.path() / "brumewick.lock").string());  // the lock, taken before the look at the save
  EXPECT_EQ(after, before) << "a file was moved, reset or written";
}

// Runs long enough (about a second in the release build) for a terminal to get progress lines.
TEST(CliProgress, NoProgressLineWhenStandardErrorIsNotATerminal) {
  TempDir dir;
  WriteSave(dir, Layout({{5, 4, 16}}));
  ProcessResult simulate =
      RunProcess(BRUMEWICK_CLI_PATH, {"simulate", "--data-dir", dir.str(), "--ticks", "600000", "--seed", "3"});
  EXPECT_EQ(simulate.status, 0) << simulate.err;
  EXPECT_EQ(simulate.err, "");
  ProcessResult script = Script(dir, "{\"call\": \"PlayGame\"}\n{\"ticks\": 4000}\n");
  EXPECT_EQ(script.status, 0) << script.err;
  EXPECT_EQ(script.err.find('\r'), std::string::npos) << script.err;
  EXPECT_EQ(script.OutLines().size(), 3u);
}

TEST(CliAssets, FromTheEnvironmentElseTheFolderBesideOrAboveTheProgram) {
  const char* set = std::getenv("BRUMEWICK_ASSETS");
  const std::optional<std::string> saved = set ? std::optional<std::string>(set) : std::nullopt;
  ::setenv("BRUMEWICK_ASSETS", "/opt/brumewick/assets", 1);
  EXPECT_EQ(headless::DefaultAssetsDir(), "/opt/brumewick/assets");
  ::unsetenv("BRUMEWICK_ASSETS");
  // The test program sits in a build folder inside the source tree: it finds the tree's assets.
  const std::filesystem::path found = headless::DefaultAssetsDir();
  EXPECT_EQ(found.filename(), "assets");
  EXPECT_TRUE(std::filesystem::exists(found / "README.md")) << found;
  if (saved) ::setenv("BRUMEWICK_ASSETS", saved->c_str(), 1);
}

}  // namespace
}  // namespace bw

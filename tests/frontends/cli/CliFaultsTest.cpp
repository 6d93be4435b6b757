// brumewick-cli where things fail: a broken save for the commands that only read it, output that
// cannot be written, scripts that cannot be read or never end a line, a signal while it runs, and
// a notification service that refuses the reminders.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontends/cli/CliSupport.h"
#include "persistence/ItemCodec.h"
#include "support/Process.h"
#include "support/Running.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using bw::testing::Layout;
using bw::testing::ProcessResult;
using bw::testing::ReadAll;
using bw::testing::RunningProcess;
using bw::testing::RunProcess;
using bw::testing::Script;
using bw::testing::TempDir;
using nlohmann::json;
using namespace std::string_literals;

// Runs the command-line program as a child process and checks what a caller can see of a failure:
// the exit status or ending signal, both output streams, and the files left in the data folder.
// Each table row holds an input and the outcome expected of it, and the test of its suite prepares
// a temporary folder, runs the program and compares. RunProcess serves runs that end by
// themselves; RunningProcess serves those where the test must redirect the output, hold the input
// open or send a signal. Save texts come from ItemCodec, so the damaged ones differ from a real
// save only in the damage.
std::size_t FilesIn(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

std::string Whole() { return ItemCodec::Write(Layout({{0, 0, 1}})); }

std::string WithNaN() {
  // The searched text is 9 characters long, matching the count replaced. Should the codec stop
  // writing it, find gives npos and replace throws, so the case cannot silently turn into an
  // undamaged save.
  std::string text = Whole();
  return text.replace(text.find("\"many\":10"), 9, "\"many\":NaN");
}

// ---- a broken save is refused by every command that only reads it --------------------------------

struct BrokenSave {
  const char* name;
  std::string text;
};

// Each save is paired with each command, 5 saves by 3 commands, so no reading command can miss a
// kind of damage.
class CliBrokenSave : public ::testing::TestWithParam<std::tuple<BrokenSave, std::vector<std::string>>> {};

TEST_P(CliBrokenSave, IsRefusedWithStatus2AndTheReasonAndNothingIsRun) {
  const auto& [save, command] = GetParam();
  TempDir dir;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program starts; binary mode keeps its bytes as given.
  std::ofstream(dir.path() / "DataH.json", std::ios::binary) << save.text;
  std::vector<std::string> args = command;
  // Appended at the end, after the command and its own options, so that two-word commands such as
  // "layout export" stay together.
  args.insert(args.end(), {"--data-dir", dir.str()});
  const ProcessResult r = RunProcess(BRUMEWICK_CLI_PATH, args);
  EXPECT_EQ(r.status, 2) << r.out << r.err;
  EXPECT_NE(r.err.find("brumewick-cli: the save file " + dir.str() + "/DataH.json is broken ("), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "") << "no first start is reported in its place";
  EXPECT_EQ(ReadAll(dir.path() / "DataH.json"), save.text);
  // Commands that only read must not set the broken file aside either; DataH.json has to remain
  // the folder's single entry.
  EXPECT_EQ(FilesIn(dir.path()), 1u) << "nothing kept aside, nothing written";
}

// "NulAndGarbage" holds a complete save before its NUL, so a reader stopping there would wrongly
// accept it. The s suffix keeps the NUL bytes in the literals. "CutShort" relies on a whole save
// being longer than 300 characters.
INSTANTIATE_TEST_SUITE_P(
    Saves, CliBrokenSave,
    ::testing::Combine(
        ::testing::Values(BrokenSave{"CutShort", Whole().substr(0, 300)}, BrokenSave{"Empty", ""},
                          BrokenSave{"Binary", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe"s},
                          BrokenSave{"NaN", WithNaN()},
                          BrokenSave{"NulAndGarbage", Whole() + "\0{\"many\":"s}),
        ::testing::Values(std::vector<std::string>{"simulate", "--ticks", "3"},
                          std::vector<std::string>{"forecast", "--ticks", "3"},
                          std::vector<std::string>{"layout", "export"})),
    [](const auto& p) {
      // Only the command's first word goes into the test name, as in CutShort_simulate, so these
      // words must differ between the commands.
      return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param)[0];
    });

// ---- output that cannot be written ---------------------------------------------------------------

class CliFullOutput : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliFullOutput, FailsWithAMessageInsteadOfStatus0) {
  TempDir dir;
  // A valid save, so that the full output is the only thing that can fail.
  bw::testing::WriteSave(dir, Layout({{2, 4, 1}}));
  std::vector<std::string> args = GetParam();
  // The option goes right after the command's words, two for "layout export" and one otherwise:
  // "script --seed 1 -" becomes "script --data-dir DIR --seed 1 -". The help call takes no folder.
  if (args[0] != "--help") args.insert(args.begin() + (args[0] == "layout" ? 2 : 1), {"--data-dir", dir.str()});
  // On Linux, each write to /dev/full fails with "No space left on device", which gives a full
  // disk without filling one.
  RunningProcess p(BRUMEWICK_CLI_PATH, args, "/dev/full");
  ASSERT_TRUE(p.Started());
  // Lets the script command, which reads standard input here, see the end of its input instead of
  // waiting for a line.
  p.CloseInput();
  const int status = p.Wait(60);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status << "\n" << p.Err();
  EXPECT_NE(p.Err().find("brumewick-cli: the output could not be written (No space left on device)"), std::string::npos)
      << p.Err();
}

// The help row needs a name of its own, because dashes are not allowed in test names.
INSTANTIATE_TEST_SUITE_P(Commands, CliFullOutput,
                         ::testing::Values(std::vector<std::string>{"layout", "export"},
                                           std::vector<std::string>{"script", "--seed", "1", "-"},
                                           std::vector<std::string>{"simulate", "--ticks", "2"},
                                           std::vector<std::string>{"forecast", "--ticks", "2"},
                                           std::vector<std::string>{"notifications"},
                                           std::vector<std::string>{"--help"}),
                         [](const auto& p) { return p.param[0] == "--help" ? std::string("help") : p.param[0]; });

// ---- scripts that cannot be read, lines too long, NUL bytes --------------------------------------

struct BadScript {
  const char* name;
  std::string script;  // a file's text; empty for the named file
  const char* file;    // read this instead when set
  int status;
  // Includes the state printed at the start: a good first line followed by a bad second one gives
  // 2, and a script that cannot be opened gives 0.
  std::size_t states;  // state lines printed
  const char* says;
};

class CliBadScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(CliBadScript, IsAnErrorNamingTheLineOrTheReason) {
  const BadScript& c = GetParam();
  // The script gets its own folder, so it cannot mix with the game's data.
  TempDir dir, scripts;
  std::string file = c.file ? c.file : (scripts.path() / "script").string();
  // "FOLDER" is a marker in the table, since the real path exists only once the temporary folder
  // has been made.
  if (c.file && std::string(c.file) == "FOLDER") {
    file = (scripts.path() / "folder").string();
    fs::create_directory(file);
  } else if (!c.file) {
    std::ofstream(file, std::ios::binary) << c.script;
  }
  const ProcessResult r = RunProcess(BRUMEWICK_CLI_PATH, {"script", "--data-dir", dir.str(), "--seed", "7", file});
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.OutLines().size(), c.states) << r.out;
  // An empty expected text is found in any output, so the successful row is judged by its status
  // and state count.
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
}

// Exactly 65536 characters, the limit itself. A "#" in front makes 65537 and is refused, whereas
// the "TheLongestLine" row drops one x to stay at 65536 and must pass.
const std::string kLongest(64 * 1024, 'x');

// /dev/zero never sends a line break or an end, so the run finishes only if the limit applies
// while the line is being read. In both NUL rows the text before the NUL is valid JSON: a parser
// that stopped there would run the line and print one state more.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CliBadScript,
    ::testing::Values(
        BadScript{"AFolder", "", "FOLDER", 2, 0, "\" (Is a directory)"},
        BadScript{"Missing", "", "/no/such/script", 2, 0, "cannot open the script \"/no/such/script\" (No such file"},
        BadScript{"ALineTooLong", "{\"select\": 1}\n#" + kLongest + "\n{\"select\": 2}\n", nullptr, 2, 2,
                  "brumewick-cli: script line 2: longer than 65536 bytes"},
        BadScript{"ALastLineTooLong", "{\"select\": 1}\n#" + kLongest, nullptr, 2, 2, "script line 2: longer than"},
        BadScript{"TheLongestLine", "#" + kLongest.substr(1) + "\n{\"select\": 2}\n", nullptr, 0, 2, ""},
        BadScript{"NoLineBreakEver", "", "/dev/zero", 2, 1, "brumewick-cli: script line 1: longer than 65536 bytes"},
        BadScript{"NulAndGarbage", "{\"select\": 1}\0{\"select\": x\n"s, nullptr, 2, 1, "script line 1: not valid JSON"},
        BadScript{"NulAtTheEnd", "{\"select\": 2}\n{\"select\": 1}\0\n"s, nullptr, 2, 2, "script line 2: not valid JSON"}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- a signal while the script runs or waits -----------------------------------------------------

struct Stop {
  const char* name;
  const char* script;  // written, then the signal once the start and every line have printed
  // Three: the start, the "select" and the "tap". A long action after them adds nothing, as it is
  // still running when the signal arrives.
  std::size_t lines;
  int signal;
};

class CliStop : public ::testing::TestWithParam<Stop> {};

TEST_P(CliStop, EndsAtOnceSavedByTheSameSignal) {
  const Stop& c = GetParam();
  TempDir dir;
  RunningProcess p(BRUMEWICK_CLI_PATH, {"script", "--data-dir", dir.str(), "--seed", "7", "-"});
  ASSERT_TRUE(p.Started());
  // The input is left open afterwards, so without a long action the program waits for a further
  // line instead of ending.
  p.Write(c.script);
  // Makes sure the tap was handled before the signal goes out; otherwise the saved cell checked
  // below might not exist yet.
  ASSERT_TRUE(p.PrintedLines(c.lines)) << p.Err();
  ::usleep(200'000);  // well inside the long action, or waiting for the next line
  p.Signal(c.signal);
  const int status = p.Wait(10);
  // The process must die by the signal and not exit with a status, so that a parent, such as a
  // shell, can tell it was interrupted.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status << "\n" << p.Err();
  EXPECT_NE(p.Err().find("brumewick-cli: stopped by signal " + std::to_string(c.signal)), std::string::npos) << p.Err();
  const std::optional<Item> saved = ItemCodec::Read(ReadAll(dir.path() / "DataH.json"));
  // Stops the test here if the save is missing or unreadable, before the optional is dereferenced.
  ASSERT_TRUE(saved.has_value());
  // The cells lie in one array, nine to a row: the tap at [2, 4] is index 22, and 1 is what was
  // selected before it.
  EXPECT_EQ(saved->qMap[2 * 9 + 4], 1) << "the cell placed before the signal";
  EXPECT_FALSE(fs::exists(dir.path() / "DataH.json.broken"));
}

// Both signals are tried while waiting and inside an action. The count of 1000000000 keeps the
// action going far beyond the pause before the signal.
INSTANTIATE_TEST_SUITE_P(
    Signals, CliStop,
    ::testing::Values(Stop{"TermWhileWaiting", "{\"select\": 1}\n{\"tap\": [2, 4]}\n", 3, SIGTERM},
                      Stop{"IntWhileWaiting", "{\"select\": 1}\n{\"tap\": [2, 4]}\n", 3, SIGINT},
                      Stop{"TermInALongAction", "{\"select\": 1}\n{\"tap\": [2, 4]}\n{\"frames\": 1000000000}\n", 3,
                           SIGTERM},
                      Stop{"IntInALongAction", "{\"select\": 1}\n{\"tap\": [2, 4]}\n{\"ticks\": 1000000000}\n", 3, SIGINT}),
    [](const auto& p) { return std::string(p.param.name); });

// A FIFO as the script that no one ever writes to: the run waits for its first line, and a signal
// still ends it at once, by that signal.
TEST(CliStopOnAFifo, NoWriterYetStillEndsAtOnceBySignal) {
  TempDir dir, io;
  const fs::path fifo = io.path() / "script";
  // Opening a FIFO for reading normally blocks until a writer opens the other end, a different
  // wait from reading an open but silent input.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  RunningProcess p(BRUMEWICK_CLI_PATH, {"script", "--data-dir", dir.str(), fifo.string()});
  ASSERT_TRUE(p.Started());
  ASSERT_TRUE(p.PrintedLines(1)) << p.Err();  // the game started and waits for a line
  p.Signal(SIGTERM);
  const int status = p.Wait(10);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status << "\n" << p.Err();
}

// ---- a notification service that refuses ---------------------------------------------------------

struct Service {
  const char* name;
  const char* notifySend;  // the stand-in's body
  int status;
  const char* out;
  const char* says;  // on standard error
  // Reminders still listed afterwards: one that was shown is dropped, one that failed is kept.
  std::size_t pending;
};

class CliDeliver : public ::testing::TestWithParam<Service> {};

TEST_P(CliDeliver, AReminderNotShownStaysForTheNextTryAndTheRunSaysSo) {
  const Service& c = GetParam();
  TempDir dir, bin;
  // A first run, with its clock set in the past, leaves one reminder whose time has come by the
  // time the delivery runs.
  ASSERT_EQ(Script(dir, "", {"--now", "2024-05-11T20:15:00", "--locale", "en_US"}).status, 0);  // long due
  const fs::path program = bin.path() / "notify-send";
  // Closed again at the end of the statement; a file still open for writing could not be executed.
  std::ofstream(program) << "#!/bin/sh\n" << c.notifySend << "\n";
  fs::permissions(program, fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  // Copied at once, because changing the variable may invalidate the pointer that getenv returned;
  // the pointer is null if PATH is not set.
  const std::string saved = path ? path : "";
  ::setenv("PATH", (bin.str() + ":" + saved).c_str(), 1);
  const ProcessResult r = RunProcess(BRUMEWICK_CLI_PATH, {"notifications", "--data-dir", dir.str(), "--deliver"});
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.out, c.out);
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  // Asked without --deliver, in a new process, so the count shows what the delivery run stored and
  // no further attempt is made.
  const ProcessResult listed = RunProcess(BRUMEWICK_CLI_PATH, {"notifications", "--data-dir", dir.str(), "--json"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(json::parse(listed.out).size(), c.pending);
}

INSTANTIATE_TEST_SUITE_P(
    Services, CliDeliver,
    ::testing::Values(
        Service{"NoDaemon", "echo 'Cannot connect to the notification daemon' >&2; exit 1", 3,
                "shown 0, still scheduled 1\n",
                "1 reminder could not be shown (the first: notify-send exited with status 1: Cannot connect to the "
                "notification daemon); kept for the next --deliver",
                1},
        Service{"Killed", "kill -9 $$", 3, "shown 0, still scheduled 1\n", "notify-send was ended by signal 9", 1},
        Service{"Shown", "exit 0", 0, "shown 1, still scheduled 0\n", "", 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bw

// The desktop program as a player and a tester start it: scripted play with clicks only that
// agrees with its screenshots, the one-copy rule, a missing display, the window remembered.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "app/Boot.h"
#include "core/GameLogic.h"
#include "economy/ShopLogic.h"
#include "engine/GameObject.h"
#include "platform/posix/DataFolderLock.h"
#include "support/GameFixture.h"
#include "support/Process.h"
#include "support/Running.h"

namespace bw::testing {
namespace {

using nlohmann::json;

std::vector<json> States(const ProcessResult& r) {
  std::vector<json> states;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) states.push_back(json::parse(line));
  return states;
}

ProcessResult Desktop(const std::vector<std::string>& args, const std::string& input = {}) {
  return RunProcess(BRUMEWICK_DESKTOP_PATH, args, input);
}

std::string Click(const Rect& r) {
  return "{\"click\": [" + std::to_string(r.x) + ", " + std::to_string(r.y) + "]}\n";
}

// The mean colour of a square of a PNG.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb MeanColour(const std::string& png, const Rect& area) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  Rgb sum;
  int n = 0;
  for (int y = static_cast<int>(area.top()) + 4; y < static_cast<int>(area.bottom()) - 10; ++y)
    for (int x = static_cast<int>(area.left()) + 4; x < static_cast<int>(area.right()) - 4; ++x) {
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b);
      sum.r += r;
      sum.g += g;
      sum.b += b;
      ++n;
    }
  SDL_FreeSurface(s);
  if (n > 0) sum = {sum.r / n, sum.g / n, sum.b / n};
  return sum;
}

double Distance(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Where the controls of a first game sit, read off the scenes themselves.
class FirstGame : public GameFixture {
 protected:
  void SetUp() override {
    app::RegisterScenes(engine);
    engine.LoadScene("LoadAd");
    engine.Frame();
    accept = ScreenRect(Find("consent/accept"));
    engine.LoadScene("Game");
    engine.Frame();
    fuelTab = ScreenRect(Find("ShopLogic/tabs/fuel"));
    Tap("ShopLogic/tabs/fuel");
    engine.Frame();
    uranium = ScreenRect(Find("ShopLogic/shop/items/item1"));
    shopClose = ScreenRect(Find("ShopLogic/shop/close"));
    slot = ScreenRect(GameLogic::gl(engine)->poolCelsBlock[0][0]->gameObject());
    sell = ScreenRect(Find("GameLogic/controls/sell"));
  }
  Rect accept, fuelTab, uranium, shopClose, slot, sell;
};

TEST_F(FirstGame, PlayedWithClicksOnlyTheStateAndTheScreenshotAgree) {
  TempDir data, pictures;
  const std::string before = (pictures.path() / "before.png").string(),
                    after = (pictures.path() / "after.png").string(),
                    last = (pictures.path() / "last.png").string();
  const std::string script = Click(accept) + "{\"frames\": 2}\n" + Click(fuelTab) + Click(uranium) +
                             "{\"screenshot\": \"" + before + "\"}\n" + Click(slot) + Click(shopClose) +
                             "{\"screenshot\": \"" + after + "\"}\n" + "{\"ticks\": 20}\n" + Click(sell);
  std::ofstream(pictures.path() / "first-game.txt") << script;
  const ProcessResult r = Desktop({"--data-dir", data.str(), "--seed", "3", "--script",
                                   (pictures.path() / "first-game.txt").string(), "--screenshot", last});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = States(r);
  ASSERT_GE(s.size(), 10u);
  EXPECT_EQ(s.front()["scene"], "LoadAd");
  EXPECT_EQ(s[1]["scene"], "Game");
  const json& placed = s[6];
  EXPECT_EQ(placed["celsMap"][0], 1) << placed.dump();
  EXPECT_EQ(placed["many"], 0);  // the first uranium cell costs the 10 a first game starts with
  EXPECT_EQ(s[7]["pause"], false) << "closing the shop resumes the reactor";
  const json& end = s.back();
  EXPECT_EQ(end["pause"], false);
  EXPECT_GT(end["many"].get<std::int64_t>(), 0) << "selling the energy of 20 ticks brings money";
  // The slot shows the fuel's picture once it is placed, and did not before.
  EXPECT_GT(Distance(MeanColour(before, slot), MeanColour(after, slot)), 30.0);
  EXPECT_TRUE(std::filesystem::exists(last));
  // A copy of each picture stays in the build folder for people to look at.
  std::filesystem::create_directories(BRUMEWICK_SCREENSHOT_DIR);
  std::filesystem::copy_file(after, std::string(BRUMEWICK_SCREENSHOT_DIR) + "/first-game-placed.png",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(last, std::string(BRUMEWICK_SCREENSHOT_DIR) + "/first-game-sold.png",
                             std::filesystem::copy_options::overwrite_existing);
}

TEST(DesktopProgram, EachSceneIsKeptAsAScreenshot) {
  for (const char* scene : {"LoadAd", "Game", "Home"}) {
    TempDir data;
    const std::string png = std::string(BRUMEWICK_SCREENSHOT_DIR) + "/" + scene + ".png";
    std::filesystem::create_directories(BRUMEWICK_SCREENSHOT_DIR);
    const ProcessResult r = Desktop({"--data-dir", data.str(), "--seed", "1", "--scene", scene, "--script", "-",
                                     "--screenshot", png},
                                    "{\"frames\": 3}\n");
    ASSERT_EQ(r.status, 0) << scene << ": " << r.err;
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr) << png;
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    SDL_FreeSurface(s);
  }
}

TEST(DesktopProgram, ABadScreenshotLineStopsTheScriptNamingIt) {
  TempDir data;
  const ProcessResult r =
      Desktop({"--data-dir", data.str(), "--script", "-"}, "{\"frames\": 1}\n{\"screenshot\": 3}\n{\"frames\": 1}\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("script line 2"), std::string::npos) << r.err;
  EXPECT_EQ(States(r).size(), 2u);
}

TEST(DesktopProgram, SaysWhatItIsAndRefusesWhatItDoesNotTake) {
  const ProcessResult help = Desktop({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("brumewick-cli"), std::string::npos);
  const ProcessResult version = Desktop({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("brumewick ", 0), 0u) << version.out;
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--frobnicate"}, {"--seed", "x"}, {"--scene", "Shop"}, {"--script"}}) {
    const ProcessResult r = Desktop(bad);
    EXPECT_EQ(r.status, 2) << bad[0];
    EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
  }
}

// No display at all: SDL falls back to a driver that draws nowhere, which the program refuses
// unless a run asked for it by name.
TEST(DesktopProgram, WithoutADisplayItSaysSoInOneLineAndNamesTheRunner) {
  const char* names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* n : names)
    if (const char* v = std::getenv(n)) saved.emplace_back(n, v);
  for (const char* n : names) ::unsetenv(n);
  TempDir data;
  const ProcessResult r = Desktop({"--data-dir", data.str()});
  for (const auto& [n, v] : saved) ::setenv(n.c_str(), v.c_str(), 1);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("brumewick-cli"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(data.path() / "DataH.json"));
}

TEST(DesktopProgram, ASecondCopyOnTheSameFolderSaysTheGameIsRunningAndWritesNothing) {
  TempDir data;
  const platform::DataFolderLock held(data.str());
  ASSERT_EQ(held.state(), platform::DataFolderLock::State::Held);
  const ProcessResult r = Desktop({"--data-dir", data.str()});
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.err.find("already running"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(data.path() / "DataH.json"));
}

struct LogCase {
  const char* name;
  std::vector<std::string> options;
  bool plantAFolder;     // a folder where the log file goes
  bool inTheFile;        // the game's lines are in the data folder's brumewick.log
  bool onStandardError;  // ... or on standard error
  bool notice;           // one line says the file could not be opened
};

class DesktopLog : public ::testing::TestWithParam<LogCase> {};

// The log is a file in the data folder, not the terminal; --log - asks for the terminal; a file
// that cannot be opened costs one line there and the game plays on, logging to the terminal.
TEST_P(DesktopLog, GoesWhereItIsToldAndNeverStopsTheGame) {
  const LogCase& c = GetParam();
  TempDir data;
  if (c.plantAFolder) std::filesystem::create_directories(data.path() / "brumewick.log");
  std::vector<std::string> args{"--data-dir", data.str(), "--scene", "Game", "--script", "-"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const ProcessResult r = Desktop(args, "{\"frames\": 2}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(States(r).size(), 2u);
  const std::filesystem::path file = data.path() / "brumewick.log";
  const std::string logged = std::filesystem::is_regular_file(file) ? ReadAll(file) : std::string();
  for (const char* line : {"en_US", "ad request banner"}) {
    EXPECT_EQ(logged.find(line) != std::string::npos, c.inTheFile) << line << " in the file:\n" << logged;
    EXPECT_EQ(r.err.find(line) != std::string::npos, c.onStandardError) << line << " on standard error:\n" << r.err;
  }
  const bool told = r.err.find("the log file " + file.string() + " could not be opened") != std::string::npos;
  EXPECT_EQ(told, c.notice) << r.err;
  if (!c.onStandardError) {
    EXPECT_EQ(r.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, DesktopLog,
    ::testing::Values(LogCase{"theDataFolder", {}, false, true, false, false},
                      LogCase{"standardError", {"--log", "-"}, false, false, true, false},
                      LogCase{"aFolderInTheWay", {}, true, false, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

// A folder the window cannot lock, and a save that is there but cannot be read: the window says
// why (a message box, and standard error) and the game does not start; nothing in the folder changes.
TEST(DesktopProgram, AFolderItCannotLockOrASaveItCannotReadStartsNoGame) {
  struct Case {
    const char* name;
    const char* inTheWay;  // a folder at this name in the data folder
    int status;
    const char* said;
  };
  for (const Case& c : {Case{"the lock is a folder", "brumewick.lock", 4,
                             "Brumewick cannot lock its data folder (DIR): brumewick.lock: open: Is a directory. It does "
                             "not run on a folder it has not locked."},
                        Case{"the save is a folder", "DataH.json", 2,
                             "Brumewick cannot read its saved game: the save file DIR/DataH.json could not be read (read: "
                             "Is a directory). The file is left as it is and the game was not started."}}) {
    SCOPED_TRACE(c.name);
    TempDir data;
    std::filesystem::create_directories(data.path() / c.inTheWay / "inside");
    std::string said = c.said;
    said.replace(said.find("DIR"), 3, data.str());
    const ProcessResult r = Desktop({"--data-dir", data.str()});
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find("brumewick: " + said + "\n"), std::string::npos) << r.err;
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data.path())) {
      ++entries;
      EXPECT_TRUE(e.path().filename() == c.inTheWay || e.path().filename() == "inside" ||
                  e.path().filename() == "brumewick.lock")
          << e.path() << " was written";
    }
    EXPECT_LE(entries, 3u);
  }
}

// The real frame loop: it saves while it runs, quits on the system's request, and keeps the
// window's size for the next start.
// A scripted play stops on SIGTERM or SIGINT at once, waiting for its next line or inside a long
// action, saved, and ends by the signal (SDL's own handlers, which only queue a quit event that a
// script never reads, are not installed).
struct ScriptStop {
  const char* name;
  const char* script;
  int signal;
};

class DesktopScriptStop : public ::testing::TestWithParam<ScriptStop> {};

TEST_P(DesktopScriptStop, EndsAtOnceSavedByTheSameSignal) {
  const ScriptStop& c = GetParam();
  TempDir data;
  RunningProcess p(BRUMEWICK_DESKTOP_PATH, {"--data-dir", data.str(), "--scene", "Game", "--seed", "7", "--script", "-"});
  ASSERT_TRUE(p.Started());
  p.Write(c.script);
  ASSERT_TRUE(p.PrintedLines(3)) << p.Err();
  ::usleep(200'000);
  p.Signal(c.signal);
  const int status = p.Wait(10);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status << "\n" << p.Err();
  EXPECT_NE(p.Err().find("brumewick: stopped by signal " + std::to_string(c.signal)), std::string::npos) << p.Err();
  const json saved = json::parse(ReadAll(data.path() / "DataH.json"));
  EXPECT_EQ(saved["qMap"][2 * 9 + 4], 1) << "the cell placed before the signal";
}

INSTANTIATE_TEST_SUITE_P(
    Signals, DesktopScriptStop,
    ::testing::Values(ScriptStop{"TermWhileWaiting", "{\"select\": 1}\n{\"tap\": [2, 4]}\n", SIGTERM},
                      ScriptStop{"IntWhileWaiting", "{\"select\": 1}\n{\"tap\": [2, 4]}\n", SIGINT},
                      ScriptStop{"TermInALongAction", "{\"select\": 1}\n{\"tap\": [2, 4]}\n{\"ticks\": 1000000000}\n",
                                 SIGTERM}),
    [](const auto& p) { return std::string(p.param.name); });

// A scripted play whose state lines cannot be written fails, as the runner does.
TEST(DesktopProgram, AScriptOnAFullDiskFails) {
  TempDir data;
  RunningProcess p(BRUMEWICK_DESKTOP_PATH, {"--data-dir", data.str(), "--scene", "Game", "--script", "-"}, "/dev/full");
  ASSERT_TRUE(p.Started());
  p.Write("{\"select\": 1}\n");
  p.CloseInput();
  const int status = p.Wait(20);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status << "\n" << p.Err();
  EXPECT_NE(p.Err().find("brumewick: the output could not be written (No space left on device)"), std::string::npos)
      << p.Err();
}

// The window shows due reminders every 30 s; one that notify-send does not show (no notification
// daemon) stays in the list for a later try.
TEST(DesktopProgram, AReminderTheDesktopCannotShowStaysPending) {
  TempDir data, bin;
  const std::string pending =
      R"({"channels": [], "notifications": [{"id": 1, "channel": "nativ", "title": "Brumewick", "body": "I want to play", "deliveryTime": "2024-05-10T11:00:00"}]})";
  std::ofstream(data.path() / "notifications.json") << pending;
  const auto program = bin.path() / "notify-send";
  std::ofstream(program) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/asked\"\n"
                            "echo 'Cannot connect to the notification daemon' >&2\nexit 1\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  ::setenv("PATH", (bin.str() + ":" + saved).c_str(), 1);
  RunningProcess p(BRUMEWICK_DESKTOP_PATH, {"--data-dir", data.str(), "--scene", "Game"});
  ::setenv("PATH", saved.c_str(), 1);
  ASSERT_TRUE(p.Started());
  EXPECT_TRUE(Appears(bin.path() / "asked")) << p.Err();
  // The window's log is its file in the data folder.
  const auto logged = [&] { return ReadAll(data.path() / "brumewick.log"); };
  for (int i = 0; i < 500 && logged().find("could not be shown") == std::string::npos; ++i) ::usleep(10'000);
  p.Signal(SIGTERM);
  EXPECT_NE(p.Wait(20), -1);
  EXPECT_NE(logged().find("notification 1 could not be shown (notify-send exited with status 1: Cannot connect to the "
                          "notification daemon); it stays pending"),
            std::string::npos)
      << logged() << p.Err();
  const json list = json::parse(ReadAll(data.path() / "notifications.json"));
  ASSERT_GE(list["notifications"].size(), 1u) << list.dump();  // and the one this start scheduled
  EXPECT_EQ(list["notifications"][0]["body"], "I want to play") << list.dump();
}

// SIGTERM (a session ending, a `kill`) stops the window's game at once, saved, and the program
// ends by that signal, as the shell expects; the window's size is remembered, fitted to the
// display however large the size kept before.
struct KeptWindow {
  const char* name;
  const char* file;  // window.json before the start, or null
  int width, height;  // asked of the display
};

class DesktopWindow : public ::testing::TestWithParam<KeptWindow> {};

TEST_P(DesktopWindow, SavesStopsOnSigtermAndRemembersItsWindowFittedToTheDisplay) {
  const KeptWindow& c = GetParam();
  TempDir data, io;
  if (c.file) std::ofstream(data.path() / "window.json") << c.file;
  std::vector<std::string> all{BRUMEWICK_DESKTOP_PATH, "--data-dir", data.str(), "--scene", "Game"};
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  const std::string err = (io.path() / "err").string();
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, BRUMEWICK_DESKTOP_PATH, &fa, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  EXPECT_TRUE(Appears(data.path() / "DataH.json")) << ReadAll(err);
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status << "\n" << ReadAll(err);
  EXPECT_NE(ReadAll(err).find("brumewick: stopped by signal 15"), std::string::npos) << ReadAll(err);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  const json window = json::parse(ReadAll(data.path() / "window.json"));
  EXPECT_EQ(window["width"], std::min(c.width, std::max(usable.w, 270))) << usable.w;
  EXPECT_EQ(window["height"], std::min(c.height, std::max(usable.h, 480))) << usable.h;
  // The terminal stays quiet: the game's lines are in the data folder.
  EXPECT_EQ(ReadAll(io.path() / "err").find("en_US"), std::string::npos) << ReadAll(io.path() / "err");
  EXPECT_NE(ReadAll(data.path() / "brumewick.log").find(" en_US\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesktopWindow,
                         ::testing::Values(KeptWindow{"None", nullptr, 540, 960},
                                           KeptWindow{"Kept", "{\"width\": 600, \"height\": 700}", 600, 700},
                                           KeptWindow{"Huge", "{\"width\": 16384, \"height\": 16384}", 16384, 16384}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bw::testing

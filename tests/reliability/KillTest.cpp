// brumewick-cli killed with SIGKILL at random moments while its reactor ticks and saves every second
// of virtual time: every save a kill leaves behind is a whole document the game wrote, and the next
// start (the next run, and a scene loaded from it here) takes it without a reset.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/Engine.h"
#include "persistence/ItemCodec.h"
#include "persistence/SavesGame.h"
#include "platform/posix/FileStorage.h"
#include "support/Process.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using bw::testing::ReadAll;
using bw::testing::TempDir;

constexpr int kKills = 200;

// A layout that keeps changing while it runs: uranium cells among vents, distributors and
// exchangers, so cells wear out and vents fill and burst. The cells come with more wear left than
// new ones, many enough to last through several runs, and the hull's limit lets it heat for a
// good many runs before it melts.
Item ChangingLayout(std::mt19937& rng) {
  Item it;
  it.many = 5000;
  it.maxen = 400;
  it.atom = 3;
  it.lvlUpdateElite = {1000, 0, 10, 2, 0};
  constexpr std::int32_t kIds[] = {1, 1, 1, 2, 3, 16, 16, 16, 21, 34, 38, 0, 0, 0};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kIds) - 1);
  std::uniform_int_distribution<std::int64_t> wear(15, 3000);
  for (std::size_t k = 0; k < it.qMap.size(); ++k) {
    it.qMap[k] = kIds[pick(rng)];
    it.hpMap[k] = it.qMap[k] >= 1 && it.qMap[k] <= 3 ? wear(rng) : 0;
  }
  return it;
}

bool HasFuel(const Item& it) {
  for (std::int32_t id : it.qMap)
    if (id >= 1 && id <= 15) return true;
  return false;
}

void SleepMs(int ms) {
  timespec t{ms / 1000, static_cast<long>(ms % 1000) * 1'000'000L};
  while (::nanosleep(&t, &t) != 0) {
  }
}

// Starts brumewick-cli on the data folder with the script, its log going to `err`; *ready reads
// its state lines.
pid_t StartGame(const std::string& dataDir, const std::string& script, const std::string& err, int* ready) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addclose(&fa, out[1]);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all{BRUMEWICK_CLI_PATH, "script", "--data-dir", dataDir, "--seed", "7", script};
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, BRUMEWICK_CLI_PATH, &fa, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  ::close(out[1]);
  *ready = out[0];
  return pid;
}

// Waits for the game's first state line: the scene has loaded and started.
bool WaitForStart(int fd) {
  for (char c = 0;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10'000) != 1 || ::read(fd, &c, 1) != 1) return false;
    if (c == '\n') return true;
  }
}

bool LoggedReset(const std::string& log) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line == "nullll") return true;
  return false;
}

// The game scene started from the save text on in-memory storage; true when it loaded without
// a reset.
bool LoadsWithoutReset(const std::string& save) {
  Engine engine(Services::ForTests());
  dynamic_cast<MemoryStorage&>(engine.storage()).files()[engine.storage().DataPath(SavesGame::kFileName)] = save;
  app::RegisterScenes(engine);
  engine.LoadScene("Game");
  return !dynamic_cast<MemoryLog&>(*engine.services().log).Contains("nullll");
}

TEST(ReliabilityKillTest, EverySaveAKillLeavesIsWholeAndLoadsWithoutAReset) {
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  fs::create_directories(data);
  const std::string save = data + "/" + SavesGame::kFileName;
  const std::string script = (dir.path() / "script").string();
  const std::string err = (dir.path() / "err").string();
  std::ofstream(script) << "{\"call\":\"PlayGame\"}\n{\"ticks\": 100000000}\n";

  unsigned seed = std::random_device{}();
  if (const char* s = std::getenv("BRUMEWICK_KILL_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
  std::cout << "kill moments from seed " << seed << " (BRUMEWICK_KILL_SEED repeats them)\n";
  SCOPED_TRACE("kill moments from seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(1, 30);

  std::string before = ItemCodec::Write(ChangingLayout(rng));
  std::ofstream(save, std::ios::binary) << before;
  int changed = 0, midWrite = 0, refills = 0;
  for (int round = 0; round < kKills; ++round) {
    int ready = -1;
    const pid_t pid = StartGame(data, script, err, &ready);
    ASSERT_GT(pid, 0) << "cannot start " << BRUMEWICK_CLI_PATH;
    // The moment is counted from the start of play, so that however slowly the program starts
    // (a sanitizer build on a busy machine) the kills land while the reactor ticks and saves.
    const bool started = WaitForStart(ready);
    SleepMs(delayMs(rng));
    ::kill(pid, SIGKILL);
    ::close(ready);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(started) << "round " << round << ": the game did not start:\n" << ReadAll(err);
    const std::string log = ReadAll(err);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game ended by itself:\n" << log;
    ASSERT_FALSE(LoggedReset(log)) << "round " << round << ": the game reset the save it started from:\n" << log;

    const std::string now = ReadAll(save);
    std::string error;
    const std::optional<Item> item = ItemCodec::Read(now, &error);
    ASSERT_TRUE(item.has_value()) << "round " << round << ": the save does not read (" << error << "): " << now;
    ASSERT_EQ(now, ItemCodec::Write(*item)) << "round " << round << ": not a document the game writes";
    for (const char* aside : {"DataH.json.broken", "settings.json.broken"})
      ASSERT_FALSE(fs::exists(data + "/" + aside)) << "round " << round << ": " << aside << " appeared";
    ASSERT_TRUE(LoadsWithoutReset(now)) << "round " << round;

    if (now != before) ++changed;
    if (fs::exists(platform::FileStorage::TemporaryPath(save, pid))) ++midWrite;
    // What earlier kills left went when the next run locked the folder.
    for (const fs::directory_entry& e : fs::directory_iterator(data)) {
      const std::string name = e.path().filename().string();
      ASSERT_TRUE(!name.starts_with(std::string(SavesGame::kFileName) + ".tmp.") ||
                  e.path() == platform::FileStorage::TemporaryPath(save, pid))
          << "round " << round << ": " << name << " was left from an earlier run";
    }
    before = now;
    // Once every cell has worn out, or the reactor has melted down, nothing changes any more: the
    // next run gets a new layout, and a game over stored by a meltdown goes with the old one (the
    // reactor stays paused under the game-over panel).
    if (!HasFuel(*item)) {
      before = ItemCodec::Write(ChangingLayout(rng));
      std::ofstream(save, std::ios::binary | std::ios::trunc) << before;
      fs::remove(data + "/settings.json");
      ++refills;
    }
  }
  std::cout << changed << " of " << kKills << " kills came after the save had changed, " << midWrite
            << " left a temporary file behind, " << refills << " new layouts\n";
  // The kills must land while the game runs and saves.
  EXPECT_GE(changed, kKills / 2);
}

}  // namespace
}  // namespace bw

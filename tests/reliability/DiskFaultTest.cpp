// Saving onto a disk that refuses: a full disk (a file-size limit, so writes stop part way) and a
// data folder that cannot be written. Saves fail with one log line, the game starts and keeps
// ticking, and the old save stays byte for byte as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/Scenes.h"
#include "core/GameLogic.h"
#include "engine/Engine.h"
#include "persistence/ItemCodec.h"
#include "persistence/SavesGame.h"
#include "platform/posix/FileStorage.h"
#include "platform/posix/PosixServices.h"
#include "support/Process.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using bw::testing::ReadAll;
using bw::testing::TempDir;

constexpr std::int64_t kTicks = 10;

// A running reactor whose every tick changes the save: uranium cells with vents beside them.
Item RunningSave() {
  Item it;
  it.many = 4321;
  it.maxen = 1000;
  it.atom = 2;
  it.lvlUpdateElite = {5, 0, 10, 1, 0};
  for (std::size_t k = 0; k < 40; ++k) {
    it.qMap[k] = k % 3 == 2 ? 16 : 1;
    it.hpMap[k] = it.qMap[k] == 1 ? 500 : 0;
  }
  return it;
}

std::size_t SaveFailures(const MemoryLog& log, std::string* last = nullptr) {
  std::size_t n = 0;
  for (const MemoryLog::Line& l : log.lines)
    if (l.error && l.text.find("could not be saved") != std::string::npos) {
      ++n;
      if (last) *last = l.text;
    }
  return n;
}

// The game scene on the real file system, started and run for `ticks` ticks of its reactor.
struct Game {
  std::shared_ptr<MemoryLog> log = std::make_shared<MemoryLog>();
  Engine engine;
  std::int64_t many = 0;  // as loaded

  explicit Game(const std::string& dataDir) : engine(platform::PosixServices(dataDir, dataDir, 7, log)) {
    app::RegisterScenes(engine);
    engine.LoadScene("Game");
    engine.Frame();
    many = GameLogic::gl(engine)->many;
    GameLogic::gl(engine)->PlayGame();
  }
  void Tick(std::int64_t ticks) {
    GameLogic& g = *GameLogic::gl(engine);
    const std::int64_t target = g.CompletedCycles() + ticks;
    while (GameLogic::gl(engine) == &g && g.CompletedCycles() < target && engine.FastForward()) {
    }
  }
};

// What the game in the child process saw, sent back to the test.
struct FullDiskReport {
  std::int64_t loadedMany = 0, ticks = 0, energyMade = 0;
  int failedSaves = 0, failuresLogged = 0, resets = 0;
  bool intactWhileFull = false;
  int failedSavesAfter = -1;
  bool recoveryLogged = false;
  char failure[256] = {};  // the logged failure
};

TEST(ReliabilityDiskFaultTest, AFullDiskFailsTheSavesAndKeepsTheOldOne) {
  TempDir dir;
  const std::string save = dir.str() + "/" + SavesGame::kFileName;
  const std::string before = ItemCodec::Write(RunningSave());
  std::ofstream(save, std::ios::binary) << before;

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    FullDiskReport r;
    // Files may grow to 64 bytes: every save stops part way through its temporary file.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 64;
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(3);
    {
      Game game(dir.str());
      game.Tick(kTicks);
      GameLogic& g = *GameLogic::gl(game.engine);
      r.loadedMany = game.many;
      r.ticks = g.CompletedCycles();
      r.energyMade = g.stats.energyMade;
      r.failedSaves = SavesGame::saveh(game.engine)->FailedSaves();
      std::string failure;
      r.failuresLogged = static_cast<int>(SaveFailures(*game.log, &failure));
      failure.copy(r.failure, sizeof r.failure - 1);
      r.resets = static_cast<int>(game.log->Count("nullll"));
      r.intactWhileFull = ReadAll(save) == before;
      // Room again: the next tick's save goes through.
      ::setrlimit(RLIMIT_FSIZE, &old);
      game.Tick(1);
      r.failedSavesAfter = SavesGame::saveh(game.engine)->FailedSaves();
      for (const MemoryLog::Line& l : game.log->lines)
        if (l.text.find("saving works again") != std::string::npos) r.recoveryLogged = true;
    }
    const bool sent = ::write(pipeFds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    ::_exit(sent ? 0 : 4);
  }
  ::close(pipeFds[1]);
  FullDiskReport r;
  const bool received = ::read(pipeFds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not survive the full disk: " << status;
  ASSERT_TRUE(received);

  EXPECT_EQ(r.loadedMany, 4321) << "the save was not loaded";
  EXPECT_EQ(r.resets, 0);
  EXPECT_EQ(r.ticks, kTicks) << "the reactor stopped ticking";
  EXPECT_GT(r.energyMade, 0);
  EXPECT_GE(r.failedSaves, kTicks);
  EXPECT_EQ(r.failuresLogged, 1);
  // The write itself failed, part way through the temporary file.
  EXPECT_NE(std::string(r.failure).find("write: File too large"), std::string::npos) << r.failure;
  EXPECT_TRUE(r.intactWhileFull) << "the old save was changed while the disk was full";
  EXPECT_EQ(r.failedSavesAfter, 0);
  EXPECT_TRUE(r.recoveryLogged);

  const std::string after = ReadAll(save);
  ASSERT_NE(after, before) << "the save after the disk had room again was not written";
  const std::optional<Item> item = ItemCodec::Read(after);
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->qMap, RunningSave().qMap);
  EXPECT_FALSE(fs::exists(platform::FileStorage::TemporaryPath(save, child)));
}

struct UnwritableCase {
  const char* name;
  // Prepares the folder under `dir` and gives the data folder the game is started on.
  std::function<std::string(const fs::path& dir)> setUp;
  bool hasSave;  // an old save is there to load and to keep
};
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class ReliabilityUnwritableFolderTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(ReliabilityUnwritableFolderTest, TheGameStartsTicksAndKeepsTheOldSave) {
  TempDir dir;
  const std::string data = GetParam().setUp(dir.path());
  const std::string save = data + "/" + SavesGame::kFileName;
  const std::string before = ItemCodec::Write(RunningSave());
  if (GetParam().hasSave) std::ofstream(save, std::ios::binary) << before;

  Game game(data);
  game.Tick(kTicks);
  GameLogic& g = *GameLogic::gl(game.engine);
  EXPECT_EQ(g.CompletedCycles(), kTicks) << "the reactor stopped ticking";
  EXPECT_GE(SavesGame::saveh(game.engine)->FailedSaves(), kTicks);
  EXPECT_EQ(SaveFailures(*game.log), 1u);
  if (GetParam().hasSave) {
    EXPECT_EQ(game.many, 4321) << "the save was not loaded";
    EXPECT_FALSE(game.log->Contains("nullll"));
    EXPECT_GT(g.stats.energyMade, 0);
    EXPECT_EQ(ReadAll(save), before);
  } else {
    // Nothing to load and nowhere to write: a first start, every reset of the chain failing to
    // save, and the game goes on with the first start's purse.
    EXPECT_TRUE(game.log->Contains("nullll"));
    EXPECT_EQ(game.many, 10);
    EXPECT_EQ(g.maxEnergy, 100);
    EXPECT_FALSE(fs::exists(save));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ReliabilityUnwritableFolderTest,
    ::testing::Values(
        // Tests run as root, whom permissions do not stop: the folders are made unwritable by
        // what stands in the way instead.
        UnwritableCase{"ParentIsAFile",
                       [](const fs::path& dir) {
                         std::ofstream(dir / "plain") << "not a folder";
                         return (dir / "plain" / "data").string();
                       },
                       false},
        UnwritableCase{"EveryTemporaryNameIsAFolder",
                       [](const fs::path& dir) {
                         // The game runs in this process: the name its saves go through, and the
                         // other names they take when that one is taken.
                         const std::string tmp =
                             platform::FileStorage::TemporaryPath((dir / "data" / "DataH.json").string());
                         for (int n = 0; n <= 8; ++n)
                           fs::create_directories(fs::path(n == 0 ? tmp : tmp + "." + std::to_string(n)) / "inside");
                         return (dir / "data").string();
                       },
                       true}),
    [](const ::testing::TestParamInfo<UnwritableCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bw

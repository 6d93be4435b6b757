// The data folder's lock: one holder at a time, across processes; the holder is named; a killed
// holder frees the folder; programs the game starts do not inherit it; the holder clears what
// killed writers left.
#include "platform/posix/DataFolderLock.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/Process.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using platform::DataFolderLock;
using State = DataFolderLock::State;
using bw::testing::ReadAll;
using bw::testing::TempDir;

// Takes the lock by constructing DataFolderLock on a temporary folder and judges it by state(),
// owner() and error(). The constructor tries once and ends as Held, InUse or Failed; the
// destructor gives the lock up, so the inner blocks decide how long it is held. A second object in
// the same process is refused like another program's, so another process is used only where
// killing the holder or starting a program matters. Two tables of cases cover what stops the lock
// from being taken and what may happen to its file meanwhile.
TEST(PlatformDataFolderLockTest, OneHolderAtATimeAndTheRefusedOneLearnsWho) {
  TempDir dir;
  const std::string data = (dir.path() / "data").string();  // made by the lock
  {
    const DataFolderLock first(data);
    ASSERT_EQ(first.state(), State::Held) << first.error();
    // The file holds the holder's process id and a newline, which is where a refused copy gets the
    // owner from.
    EXPECT_EQ(ReadAll(fs::path(data) / DataFolderLock::kFileName), std::to_string(::getpid()) + "\n");

    const DataFolderLock second(data);
    EXPECT_EQ(second.state(), State::InUse);
    EXPECT_EQ(second.owner(), ::getpid());
  }
  // Both earlier objects are gone here, so the same process can take the lock again.
  const DataFolderLock again(data);
  EXPECT_EQ(again.state(), State::Held) << "the lock goes with its holder";
}

TEST(PlatformDataFolderLockTest, AnotherProcessHoldsItUntilItIsKilled) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The child takes the lock and reports over the pipe, so the parent never tries before the lock
  // is held. The child then waits to be killed and leaves only through _exit, as it must not run
  // the parent's cleanup or the remaining tests.
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const DataFolderLock lock(dir.str());
    const char state = lock.state() == State::Held ? 'h' : 'x';
    if (::write(ready[1], &state, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char state = 0;
  // Blocks until the child reports. The parent has closed its own writing end, so a child that
  // died early gives end of file here instead of a hang.
  const bool told = ::read(ready[0], &state, 1) == 1;
  ::close(ready[0]);
  {
    const DataFolderLock refused(dir.str());
    EXPECT_EQ(refused.state(), State::InUse);
    EXPECT_EQ(refused.owner(), holder);
  }
  ::kill(holder, SIGKILL);
  // The signal alone does not mean the child is gone. Waiting for it makes sure its lock has been
  // dropped before the next attempt.
  int status = 0;
  ::waitpid(holder, &status, 0);
  // Checked only now, because an early return would leave the child waiting forever.
  ASSERT_TRUE(told && state == 'h');

  const DataFolderLock after(dir.str());
  EXPECT_EQ(after.state(), State::Held) << "a killed holder leaves the file but no lock";
  // The dead holder's id has been replaced by this process's own.
  EXPECT_EQ(ReadAll(dir.path() / DataFolderLock::kFileName), std::to_string(::getpid()) + "\n");
}

// The lock is released while the started program still runs, so a lock descriptor passed on to it
// would keep the folder locked.
TEST(PlatformDataFolderLockTest, AProgramStartedWhileItIsHeldDoesNotKeepIt) {
  TempDir dir;
  pid_t child = -1;
  int started[2];
  ASSERT_EQ(::pipe(started), 0);
  {
    const DataFolderLock lock(dir.str());
    ASSERT_EQ(lock.state(), State::Held);
    // The program says when it runs. posix_spawn may return before the exec (an emulator that
    // forks where the C library asks for vfork), and until then the child holds the lock too.
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The program's standard output becomes the pipe, and both original ends are closed in it.
    posix_spawn_file_actions_adddup2(&fa, started[1], 1);
    posix_spawn_file_actions_addclose(&fa, started[0]);
    posix_spawn_file_actions_addclose(&fa, started[1]);
    // The echo sends the one byte the parent waits for. With exec, sleep takes over the shell's
    // process, so killing the child's id later ends the sleep itself.
    char program[] = "/bin/sh", c[] = "-c", script[] = "echo; exec sleep 30";
    char* argv[] = {program, c, script, nullptr};
    ASSERT_EQ(::posix_spawn(&child, program, &fa, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&fa);
  }
  ::close(started[1]);
  char line = 0;
  // One byte proves that the new program is running, past the moment when it still shared the
  // parent's descriptors.
  const bool ran = ::read(started[0], &line, 1) == 1;
  ::close(started[0]);
  ASSERT_TRUE(ran) << "the program did not start";
  const DataFolderLock next(dir.str());
  EXPECT_EQ(next.state(), State::Held) << "the started program inherited the lock";
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
}

// An obstacle that keeps the lock from being taken. The setup receives an empty folder, puts the
// obstacle there and returns the path to lock.
struct FailureCase {
  const char* name;
  std::function<std::string(const fs::path& dir)> setUp;  // gives the data folder
  const char* error;
};

class PlatformDataFolderLockFailureTest : public ::testing::TestWithParam<FailureCase> {};

// These have to end as Failed and not as InUse, which would blame another copy. Only a part of the
// message is compared, since the rest may hold the temporary path.
TEST_P(PlatformDataFolderLockFailureTest, SaysWhyItCouldNotLock) {
  TempDir dir;
  const DataFolderLock lock(GetParam().setUp(dir.path()));
  EXPECT_EQ(lock.state(), State::Failed);
  EXPECT_NE(lock.error().find(GetParam().error), std::string::npos) << lock.error();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PlatformDataFolderLockFailureTest,
    ::testing::Values(FailureCase{"ParentIsAFile",
                                  [](const fs::path& d) {
                                    // The unnamed stream is closed at the end of the statement, so
                                    // the file is complete before the lock looks at it.
                                    std::ofstream(d / "plain") << "x";
                                    return (d / "plain" / "data").string();
                                  },
                                  "open: Not a directory"},
                      FailureCase{"DataFolderIsAFile",
                                  [](const fs::path& d) {
                                    std::ofstream(d / "plain") << "x";
                                    return (d / "plain").string();
                                  },
                                  "open: Not a directory"},
                      FailureCase{"LockIsAFolder",
                                  [](const fs::path& d) {
                                    // The folder takes the very name the lock file should have.
                                    fs::create_directories(d / DataFolderLock::kFileName);
                                    return d.string();
                                  },
                                  "brumewick.lock: open: Is a directory"},
                      FailureCase{"LockIsADanglingLink",
                                  [](const fs::path& d) {
                                    // Following this link while creating the lock file would make
                                    // a new file wherever it points, so the link itself is
                                    // refused.
                                    fs::create_symlink(d / "nowhere", d / DataFolderLock::kFileName);
                                    return d.string();
                                  },
                                  "brumewick.lock: open: a symbolic link is in its place"},
                      FailureCase{"LockIsALinkToAFile",
                                  [](const fs::path& d) {
                                    // Refused although its target is an ordinary file: writing the
                                    // process id through the link would overwrite something that
                                    // is not the lock's.
                                    std::ofstream(d / "other") << "x";
                                    fs::create_symlink(d / "other", d / DataFolderLock::kFileName);
                                    return d.string();
                                  },
                                  "brumewick.lock: open: a symbolic link is in its place"},
                      // A FIFO opens without a writer only because the open never waits.
                      FailureCase{"LockIsAFifo",
                                  [](const fs::path& d) {
                                    ::mkfifo((d / DataFolderLock::kFileName).c_str(), 0644);
                                    return d.string();
                                  },
                                  "brumewick.lock: not a regular file"}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

TEST(PlatformDataFolderLockTest, TheHolderRemovesWhatKilledWritersOfItsFilesLeftAndARefusedCopyTouchesNothing) {
  TempDir dir;
  // The names the lock may clean up after. A leftover is one of these names followed by .tmp. and
  // a number.
  const std::vector<std::string> own = {"DataH.json"};
  const fs::path leftover = dir.path() / "DataH.json.tmp.4242";
  // Has the same ending, but its name is not in the list, so it has to survive.
  const fs::path foreign = dir.path() / "video.mp4.tmp.31337";
  std::ofstream(dir.path() / "DataH.json") << "{}";
  std::ofstream(foreign) << "another program's";
  {
    const DataFolderLock holder(dir.str(), own);
    ASSERT_EQ(holder.state(), State::Held);
    // Written after the holder has locked, as if a save were under way. The refused copy gets the
    // same list of names and still has to leave it alone.
    std::ofstream(leftover) << "half a sav";
    const DataFolderLock refused(dir.str(), own);
    ASSERT_EQ(refused.state(), State::InUse);
    EXPECT_TRUE(fs::exists(leftover)) << "a refused copy removed a file of the running one";
  }
  // The cleanup happens as the lock is taken, so the leftover is gone once the constructor
  // returns, while the finished save stays.
  const DataFolderLock next(dir.str(), own);
  ASSERT_EQ(next.state(), State::Held);
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_EQ(ReadAll(dir.path() / "DataH.json"), "{}");
  EXPECT_EQ(ReadAll(foreign), "another program's");
}

// The lock holds the folder itself: whatever becomes of the lock file while it is held, a second
// copy is refused (and named where the file still names the holder).
struct WhileHeldCase {
  const char* name;
  // Receives the path of the lock file while the lock is held.
  std::function<void(const fs::path& lockFile)> change;
  bool named;  // the refused copy still learns who holds it
};

class PlatformDataFolderLockWhileHeldTest : public ::testing::TestWithParam<WhileHeldCase> {};

TEST_P(PlatformDataFolderLockWhileHeldTest, TheFolderStaysLocked) {
  TempDir dir;
  const DataFolderLock holder(dir.str());
  ASSERT_EQ(holder.state(), State::Held) << holder.error();
  GetParam().change(dir.path() / DataFolderLock::kFileName);
  const DataFolderLock second(dir.str());
  // InUse even where a folder has replaced the lock file, which on a free folder gives Failed: the
  // lock on the folder decides first.
  EXPECT_EQ(second.state(), State::InUse) << second.error();
  // An owner of 0 means that the holder is not known.
  EXPECT_EQ(second.owner(), GetParam().named ? ::getpid() : 0);
}

// Removing, replacing or renaming the file leaves nothing at its path that names the holder, so
// only the untouched case gives an id.
INSTANTIATE_TEST_SUITE_P(
    Changes, PlatformDataFolderLockWhileHeldTest,
    ::testing::Values(WhileHeldCase{"Untouched", [](const fs::path&) {}, true},
                      WhileHeldCase{"Removed", [](const fs::path& f) { fs::remove(f); }, false},
                      WhileHeldCase{"ReplacedByAFile",
                                    [](const fs::path& f) {
                                      // Removing first makes the next file a new one. A lock kept
                                      // on the old file alone would not stop a second copy from
                                      // locking this one.
                                      fs::remove(f);
                                      std::ofstream(f) << "";
                                    },
                                    false},
                      WhileHeldCase{"ReplacedByAFolder",
                                    [](const fs::path& f) {
                                      fs::remove(f);
                                      fs::create_directory(f);
                                    },
                                    false},
                      WhileHeldCase{"RenamedAway", [](const fs::path& f) { fs::rename(f, f.string() + ".old"); }, false}),
    [](const ::testing::TestParamInfo<WhileHeldCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bw

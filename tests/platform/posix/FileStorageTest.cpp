// File storage on the file system: whole reads that tell a missing file from an unreadable one,
// atomic writes (failing ones, a writer killed midway, two processes writing one file) and the
// clean-up of what killed writers left.
#include "platform/posix/FileStorage.h"
#include "support/Files.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bw {
namespace {

using TempDir = bw::testing::ScratchDir;
using bw::testing::CaseName;
using bw::testing::ReadFile;
using bw::testing::WriteFile;

namespace fs = std::filesystem;
using platform::FileStorage;





// Covers the plain round trip: a large binary text, then a shorter one over it, then a file that
// is not there.
TEST(ServicesFileStorageTest, ReadsBackExactlyWhatWasWritten) {
  TempDir dir;
  FileStorage storage(dir.path, dir.path);
  std::string text;
  // The pattern repeats every 251 bytes, which does not divide the usual buffer sizes. A lost or
  // doubled block of 4096 bytes would shift it by 80 (4096 - 16 * 251) and so be noticed.
  for (int i = 0; i < 100000; ++i) text.push_back(static_cast<char>(i % 251));  // NULs, bytes > 127
  const std::string path = storage.DataPath("save.json");
  ASSERT_TRUE(storage.WriteTextAtomic(path, text).ok);
  EXPECT_EQ(storage.ReadText(path), text);
  // Shorter than what it replaces: a write into the old file without cutting it would leave the
  // old tail behind.
  ASSERT_TRUE(storage.WriteTextAtomic(path, "short").ok);
  EXPECT_EQ(storage.ReadText(path), "short");
  EXPECT_FALSE(fs::exists(FileStorage::TemporaryPath(path)));

  std::string error;
  // A missing file gives nullopt, not an empty string, so a caller can tell it from a file with
  // nothing in it.
  EXPECT_EQ(storage.ReadText(storage.DataPath("absent.json"), &error), std::nullopt);
  EXPECT_FALSE(error.empty());
}

struct WriteFailureCase {
  const char* name;
  // Runs inside a fresh folder and prepares the obstacle before the write.
  std::function<std::string(const std::string& dir)> setUp;  // returns the path written to
  // Relative to the test's folder; nullptr when the row has no earlier file to protect.
  const char* kept;                                           // a file that must keep its content
  const char* keptText;
};

struct ServicesFileStorageWriteFailureTest : ::testing::TestWithParam<WriteFailureCase> {};

// Each row makes the write fail at a different step. Whatever the step, the result must carry a
// reason, the file named by kept must be unchanged, and no temporary file may remain.
TEST_P(ServicesFileStorageWriteFailureTest, FailsWithAReasonAndLeavesTheOldFileWhole) {
  TempDir dir;
  FileStorage storage(dir.path, dir.path);
  const std::string path = GetParam().setUp(dir.path);

  WriteResult r = storage.WriteTextAtomic(path, "{\"new\": true}");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  if (GetParam().kept) {
    EXPECT_EQ(ReadFile(dir.path + "/" + GetParam().kept), GetParam().keptText);
  }
  struct stat st {};
  // In the row that takes every temporary name, a folder planted by the test stands here and
  // rightly stays. Anything that is not a folder would be the storage's own leftover.
  if (::stat(FileStorage::TemporaryPath(path).c_str(), &st) == 0) {
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << "temporary file left behind";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, ServicesFileStorageWriteFailureTest,
    ::testing::Values(
        WriteFailureCase{"MissingFolder", [](const std::string& d) { return d + "/missing/save.json"; }, nullptr,
                         nullptr},
        WriteFailureCase{"ParentIsAFile",
                         [](const std::string& d) {
                           // A plain file stands where the path needs a folder, so nothing can be
                           // created below it.
                           WriteFile(d + "/plain", "keep me");
                           return d + "/plain/save.json";
                         },
                         "plain", "keep me"},
        WriteFailureCase{"EveryTemporaryNameTaken",
                         [](const std::string& d) {
                           WriteFile(d + "/save.json", "old");
                           const std::string tmp = FileStorage::TemporaryPath(d + "/save.json");
                           fs::create_directory(tmp);
                           // Together with the plain temporary name this blocks nine names, the
                           // first one and .1 to .8. The write must then give up with an error and
                           // not search on without end or write into save.json directly.
                           for (int n = 1; n <= 8; ++n) fs::create_directory(tmp + "." + std::to_string(n));
                           return d + "/save.json";
                         },
                         "save.json", "old"},
        WriteFailureCase{"TargetIsAFolder",
                         [](const std::string& d) {
                           // The temporary file can be written here, but a file cannot be renamed
                           // over a folder. The failure therefore comes at the last step, when
                           // there is already a temporary file to clear away.
                           fs::create_directory(d + "/save.json");
                           WriteFile(d + "/save.json/inside", "old");
                           return d + "/save.json";
                         },
                         "save.json/inside", "old"}),
    CaseName<WriteFailureCase>);

// A child process rewrites the file over and over until the parent kills it at a random moment.
// The file must then equal one of the two contents, whichever step of the write was cut off.
TEST(ServicesFileStorageTest, AWriterKilledMidwayLeavesTheOldOrTheNewFileWhole) {
  TempDir dir;
  FileStorage storage(dir.path, dir.path);
  const std::string path = storage.DataPath("save.json");
  // Two contents of one size, so that a cut-off or mixed file matches neither.
  const std::size_t size = std::size_t{4} << 20;
  // Each is 4 MiB (4194304 bytes), large enough for a write to take a while and give the kill a
  // chance to land inside it.
  std::string a(size, 'a'), b(size, 'b');
  // Puts the brace at the start of a and at the end of b, so the two differ at both ends as well
  // as in their filling.
  a.front() = b.back() = '{';
  // Gives the file a whole content before the first child starts.
  ASSERT_TRUE(storage.WriteTextAtomic(path, a).ok);

  // Drawn anew on each run so that different moments are tried over time; the trace below prints
  // it with a failure so that the same delays can be drawn again.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("moments drawn with seed " + std::to_string(seed));
  std::mt19937 moments(seed);
  std::uniform_int_distribution<int> delayUs(0, 6000);
  // Rounds in which a temporary file was left by the kill. At least 6 rounds run, and more follow,
  // up to 40 in all, just as long as this is still 0.
  int killedMidway = 0;
  // On a busy machine a kill may keep missing the writes: more rounds until one lands inside.
  for (int round = 0; round < 40 && (round < 6 || killedMidway == 0); ++round) {
    // Carries one byte from the child once its first write is done, so the random delay is counted
    // from a moment when the child is already writing and not from its start.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The child leaves through _exit, which skips the exit handlers and stdio buffers it
    // inherited, so it neither goes on with the test run nor prints the parent's pending output
    // again.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      // Bounded, so that the child ends by itself should the kill never come.
      for (int i = 0; i < 400; ++i) {
        // Starts with b and then alternates. After the signal, 399 writes of 4 MiB are still to
        // come, far more than fit into the longest delay of 6 ms.
        storage.WriteTextAtomic(path, i % 2 == 0 ? b : a);
        if (i == 0) {
          const char one = 1;
          if (::write(ready[1], &one, 1) != 1) ::_exit(2);
        }
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char one = 0;
    // The parent has closed its own writing end by now. If the child dies early, this read sees
    // the end of the pipe and returns 0 instead of waiting for good.
    const bool started = ::read(ready[0], &one, 1) == 1;
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(delayUs(moments)));
    ::kill(child, SIGKILL);
    // The child is waited for before the file is looked at, so nothing changes the file during the
    // checks and no ended child piles up from round to round.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(started);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";

    const std::optional<std::string> now = ReadFile(path);
    ASSERT_TRUE(now.has_value());
    EXPECT_TRUE(*now == a || *now == b) << "round " << round << ": " << now->size() << " bytes, starting with "
                                        << now->substr(0, 8);
    // Temporary names depend on the process, so the child's pid is needed to find its file. It is
    // still there if the kill came after it was created and before it was renamed.
    if (fs::exists(FileStorage::TemporaryPath(path, child))) ++killedMidway;
  }
  EXPECT_GT(killedMidway, 0) << "no kill landed inside a write";
  // The temporary file a kill leaves behind does not stop the next write.
  ASSERT_TRUE(storage.WriteTextAtomic(path, "{}").ok);
  EXPECT_EQ(ReadFile(path), "{}");
}

struct ReadCase {
  const char* name;
  std::function<std::string(const std::string& dir)> setUp;  // returns the path read
  std::optional<std::string> text;
  // Missing means there is no file at that path, Unreadable that something is there but cannot be
  // read as a file.
  ReadStatus status;
  const char* error;  // part of the reason; "" when it is read
};

struct ServicesFileStorageReadTest : ::testing::TestWithParam<ReadCase> {};

TEST_P(ServicesFileStorageReadTest, TellsAMissingFileFromOneThatCannotBeRead) {
  TempDir dir;
  FileStorage storage(dir.path, dir.path);
  const std::string path = GetParam().setUp(dir.path);
  std::string error;
  // Set to Read beforehand, so the rows that expect Missing or Unreadable pass only if ReadText
  // stores the status itself.
  ReadStatus status = ReadStatus::Read;
  EXPECT_EQ(storage.ReadText(path, &error, &status), GetParam().text);
  EXPECT_EQ(status, GetParam().status);
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Places, ServicesFileStorageReadTest,
    ::testing::Values(
        ReadCase{"AFile",
                 [](const std::string& d) {
                   WriteFile(d + "/save.json", "{}");
                   return d + "/save.json";
                 },
                 "{}", ReadStatus::Read, ""},
        ReadCase{"NoFile", [](const std::string& d) { return d + "/save.json"; }, std::nullopt, ReadStatus::Missing,
                 "open: No such file or directory"},
        ReadCase{"NoFolder", [](const std::string& d) { return d + "/missing/save.json"; }, std::nullopt,
                 ReadStatus::Missing, "open: No such file or directory"},
        ReadCase{"FolderIsAFile",
                 [](const std::string& d) {
                   // A path that leads through a plain file cannot name an existing file, so this
                   // counts as Missing although the system's error differs from that of an absent
                   // file.
                   WriteFile(d + "/plain", "x");
                   return d + "/plain/save.json";
                 },
                 std::nullopt, ReadStatus::Missing, "open: Not a directory"},
        // Root reads files of any mode: a folder in the file's place is what stops a read here.
        ReadCase{"AFolderInItsPlace",
                 [](const std::string& d) {
                   // Opening a folder for reading succeeds and just the read fails, which is why
                   // the reason expected here starts with "read:" and not "open:".
                   fs::create_directories(d + "/save.json/inside");
                   return d + "/save.json";
                 },
                 std::nullopt, ReadStatus::Unreadable, "read: Is a directory"},
        // Nobody writes into it: a read that waited for a writer would hang the game's start.
        ReadCase{"AFifoInItsPlace",
                 [](const std::string& d) {
                   ::mkfifo((d + "/save.json").c_str(), 0644);
                   return d + "/save.json";
                 },
                 std::nullopt, ReadStatus::Unreadable, "read: not a regular file"}),
    CaseName<ReadCase>);

// Parent and child each write their own content 300 times to one path, and the parent checks the
// file after each of its writes. It may find either content, since the other process can write in
// between, but not a mixture.
TEST(ServicesFileStorageTest, TwoProcessesWritingOneFileNeverSpoilEachOthersWrites) {
  TempDir dir;
  FileStorage storage(dir.path, dir.path);
  const std::string path = storage.DataPath("save.json");
  // Both are 65536 bytes long, so a mixed file could not be told by its size; the whole content is
  // compared.
  const std::string a(64 << 10, 'a'), b(64 << 10, 'b');
  constexpr int kWrites = 300;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The parent cannot see this counter, as the child has its own copy of memory. The exit status
    // carries the outcome: 0 when no write failed, 1 otherwise.
    int failed = 0;
    for (int i = 0; i < kWrites; ++i) failed += storage.WriteTextAtomic(path, a).ok ? 0 : 1;
    ::_exit(failed == 0 ? 0 : 1);
  }
  int failed = 0, spoiled = 0;
  for (int i = 0; i < kWrites; ++i) {
    failed += storage.WriteTextAtomic(path, b).ok ? 0 : 1;
    const std::optional<std::string> now = ReadFile(path);
    // The condition covers the whole "now && (...)", so a file that is missing at this moment
    // counts as spoiled too: a replacement must leave no gap in which the name is gone.
    spoiled += now && (*now == a || *now == b) ? 0 : 1;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writes of the other process failed";
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(spoiled, 0) << "the file was seen cut short or mixed";
  // Neither process may leave a temporary file; the next line asks for the child's by its pid.
  EXPECT_FALSE(fs::exists(FileStorage::TemporaryPath(path)));
  EXPECT_FALSE(fs::exists(FileStorage::TemporaryPath(path, child)));
}

TEST(ServicesFileStorageTest, LeftoverTemporaryFilesOfTheGamesOwnFilesAreRemovedAndNothingElse) {
  TempDir dir;
  // The game's own leftovers, by their exact names: its files' temporaries, the other names they
  // take when theirs is taken, and those of copies kept aside.
  const std::set<std::string> own = {"DataH.json.tmp.1234", "settings.json.tmp.7", "DataH.json.tmp.1234.3",
                                     "DataH.json.broken.tmp.99", "notifications.json.broken.2.tmp.5"};
  // Everything else stays, however much it looks like one: other programs' files in the folder.
  const std::set<std::string> others = {"DataH.json", "DataH.json.tmp", "DataH.json.tmp.12x", ".tmp.5",
                                        "notes.tmp.txt", "DataH.json.broken", "video.mp4.tmp.31337", "notes.tmp.1",
                                        "xDataH.json.tmp.1", "DataH.json.old.tmp.1", "DataH.json.broken.x.tmp.1",
                                        "DataH.json.tmp.1.2.3"};
  // The folder is filled with both sets side by side, so one clean-up call has to tell them apart.
  for (const std::set<std::string>* names : {&own, &others})
    for (const std::string& name : *names) WriteFile(dir.path + "/" + name, "x");
  // The name fits the pattern of a leftover, but it is a folder with something in it.
  fs::create_directories(dir.path + "/DataH.json.tmp.77/inside");
  // A link with a leftover's name, pointing at a real save file. Neither the link nor the file it
  // points to may go.
  fs::create_symlink(dir.path + "/DataH.json", dir.path + "/DataH.json.tmp.78");

  // Leftovers are matched against these file names. "video.mp4.tmp.31337" has the right ending but
  // stays because its file is not listed, and "DataH.json.tmp.1.2.3" stays because it has more
  // numbers after .tmp than the two a temporary name can have.
  FileStorage::RemoveLeftoverTemporaries(dir.path, {"DataH.json", "settings.json", "notifications.json"});
  std::set<std::string> left;
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path)) left.insert(e.path().filename().string());
  std::set<std::string> expected = others;
  expected.insert({"DataH.json.tmp.77", "DataH.json.tmp.78"});  // only regular files go
  // Comparing the whole folder catches both a leftover that stayed and a foreign file that was
  // removed.
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(fs::exists(dir.path + "/DataH.json.tmp.77/inside"));
  EXPECT_EQ(ReadFile(dir.path + "/DataH.json"), "x") << "a link's target was removed";
}

// What someone may have put at the name a write goes through. None of it is written through,
// waited for or removed: the write goes through another name beside it.
struct PlantCase {
  const char* name;
  // Gets the temporary path itself, to be occupied before any storage exists.
  std::function<void(const std::string& tmp, const std::string& dir)> plant;
  std::function<void(const std::string& tmp, const std::string& dir)> check;  // the planted thing is as it was
};

struct ServicesFileStoragePlantedTemporaryTest : ::testing::TestWithParam<PlantCase> {};

// Each kind of planted thing is tried with both ways of writing, each time in a fresh folder. The
// victim file shows whether a write went through a link.
TEST_P(ServicesFileStoragePlantedTemporaryTest, IsNeitherWrittenThroughNorWaitedForAndTheWriteGoesThrough) {
  for (const FileStorage::Writes writes : {FileStorage::Writes::Direct, FileStorage::Writes::DurableInBackground}) {
    TempDir dir;
    // Worked out in the same process that writes, so it is the name the storage would use if
    // nothing stood there.
    const std::string path = dir.path + "/save.json", tmp = FileStorage::TemporaryPath(path);
    WriteFile(dir.path + "/victim", "precious");
    GetParam().plant(tmp, dir.path);
    {
      // The inner scope ends the storage before the folder is examined, so its background work is
      // over by then.
      FileStorage storage(dir.path, dir.path, writes);
      ASSERT_TRUE(storage.WriteTextAtomic(path, "{\"new\": 1}").ok);
      // The planted thing is still in place for the second write, which must therefore find its
      // way round it again.
      ASSERT_TRUE(storage.WriteTextAtomic(path, "{\"new\": 2}").ok);
      EXPECT_EQ(storage.ReadText(path), "{\"new\": 2}");
      EXPECT_TRUE(storage.Flush().ok);
    }
    EXPECT_EQ(ReadFile(path), "{\"new\": 2}");
    EXPECT_EQ(ReadFile(dir.path + "/victim"), "precious");
    GetParam().check(tmp, dir.path);
    std::set<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path)) left.insert(e.path().filename().string());
    // Exactly three names: the result, the victim and the planted thing. The other name that the
    // write went through must be gone, as it was renamed to save.json.
    EXPECT_EQ(left, (std::set<std::string>{"save.json", "victim", fs::path(tmp).filename().string()}))
        << "a temporary file was left";
  }
}

// The hard link is the one plant that is a regular file, so looking at the file type would not
// reveal it. It shares its content with victim, and opening it to be cut and rewritten would
// destroy "precious" under both names.
INSTANTIATE_TEST_SUITE_P(
    Names, ServicesFileStoragePlantedTemporaryTest,
    ::testing::Values(
        PlantCase{"LinkToAnotherFile", [](const std::string& tmp, const std::string& d) { fs::create_symlink(d + "/victim", tmp); },
                  [](const std::string& tmp, const std::string& d) {
                    EXPECT_EQ(fs::read_symlink(tmp), d + "/victim");
                  }},
        PlantCase{"DanglingLink",
                  [](const std::string& tmp, const std::string& d) { fs::create_symlink(d + "/made-through-a-link", tmp); },
                  [](const std::string&, const std::string& d) { EXPECT_FALSE(fs::exists(d + "/made-through-a-link")); }},
        PlantCase{"Fifo", [](const std::string& tmp, const std::string&) { ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0); },
                  [](const std::string& tmp, const std::string&) { EXPECT_TRUE(fs::is_fifo(tmp)); }},
        PlantCase{"Folder", [](const std::string& tmp, const std::string&) { fs::create_directory(tmp); },
                  [](const std::string& tmp, const std::string&) { EXPECT_TRUE(fs::is_directory(tmp)); }},
        PlantCase{"HardLinkToAnotherFile",
                  [](const std::string& tmp, const std::string& d) { fs::create_hard_link(d + "/victim", tmp); },
                  [](const std::string& tmp, const std::string&) { EXPECT_EQ(ReadFile(tmp), "precious"); }}),
    CaseName<PlantCase>);

// Writes whose waits for the device happen on the storage's own thread.
TEST(ServicesFileStorageTest, InTheBackgroundAWriteIsReadBackAtOnceAndReachesTheDiskWhole) {
  // Follows one file through 500 quick writes, a flush, a rename and the end of the storage. Reads
  // through the storage must match the latest write at each step, while the disk may lag behind
  // until the flush.
  TempDir dir;
  const std::string path = dir.path + "/save.json";
  {
    FileStorage storage(dir.path, dir.path, FileStorage::Writes::DurableInBackground);
    EXPECT_FALSE(storage.Exists(path));
    std::string last;
    for (int i = 0; i < 500; ++i) {
      // Each round has its own number, so a read that gave an older write would not compare equal.
      last = "{\"n\": " + std::to_string(i) + "}";
      ASSERT_TRUE(storage.WriteTextAtomic(path, last).ok);
      // What was just written is what a read gives, whether or not it has reached the disk.
      ASSERT_EQ(storage.ReadText(path), last);
      ASSERT_TRUE(storage.Exists(path));
      // On the disk: none yet, or one of the writes, whole.
      if (const std::optional<std::string> disk = ReadFile(path)) {
        // The disk is read directly, past the storage. Which number it holds depends on timing, so
        // just the start and the end of the text are checked.
        ASSERT_TRUE(disk->starts_with("{\"n\": ") && disk->ends_with("}")) << "not whole: " << *disk;
      }
    }
    ASSERT_TRUE(storage.Flush().ok);
    // After Flush the disk must hold the last of the 500 writes, n = 499, and not merely some
    // whole one.
    EXPECT_EQ(ReadFile(path), last);
    // A rename sees the folder as the writes leave it.
    ASSERT_TRUE(storage.WriteTextAtomic(path, "{\"moved\": 1}").ok);
    // No flush comes before this. The rename has to let the waiting write reach its place first,
    // or it would move the older content, and the late write would then bring save.json back.
    ASSERT_TRUE(storage.Rename(path, path + ".broken"));
    EXPECT_EQ(ReadFile(path + ".broken"), "{\"moved\": 1}");
    EXPECT_FALSE(storage.Exists(path));
    // Left unflushed on purpose: the storage goes at the closing brace, and its destructor must
    // finish this write.
    ASSERT_TRUE(storage.WriteTextAtomic(path, "{\"last\": 1}").ok);
  }
  EXPECT_EQ(ReadFile(path), "{\"last\": 1}") << "a write waiting when the storage went was lost";
  std::set<std::string> left;
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path)) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"save.json", "save.json.broken"}));
}

// In the background a write returns before its rename is done, so a failure there has no call of
// its own to report it. These steps check that it is kept, handed out once, and by which call.
TEST(ServicesFileStorageTest, InTheBackgroundAFailureIsTheNextWritesResultOrFlushes) {
  TempDir dir;
  const std::string path = dir.path + "/save.json";
  // A folder that is not empty stands at the target, so each write gets as far as the rename and
  // fails there.
  fs::create_directories(path + "/inside");  // the rename over it fails, on the storage's thread
  FileStorage storage(dir.path, dir.path, FileStorage::Writes::DurableInBackground);
  EXPECT_TRUE(storage.WriteTextAtomic(path, "{}").ok) << "the temporary file itself could be written";
  // Waits for the pending write and returns its failure; taking it also clears it, so the second
  // Flush below succeeds.
  const WriteResult flushed = storage.Flush();
  EXPECT_FALSE(flushed.ok);
  EXPECT_NE(flushed.error.find(path + ": rename: "), std::string::npos) << flushed.error;
  EXPECT_TRUE(storage.Flush().ok) << "a failure is said once";

  // Succeeds because the earlier failure has been handed out already and this write's own rename
  // has yet to fail.
  EXPECT_TRUE(storage.WriteTextAtomic(path, "{}").ok);
  // Fails by itself, as there is no such file. It also waits for the write above, so that write's
  // failure is certain to be known at the next call, and it does not use that failure up.
  EXPECT_FALSE(storage.Rename(dir.path + "/none", dir.path + "/other"));  // once the write before it is done
  // Reports the failure of the write before it, yet its own text is still taken on: the Flush that
  // follows reports a further failure, that of this write.
  const WriteResult next = storage.WriteTextAtomic(path, "{}");
  EXPECT_FALSE(next.ok) << "the failure of the write before was never said";
  EXPECT_NE(next.error.find("rename: "), std::string::npos) << next.error;
  EXPECT_FALSE(storage.Flush().ok) << "the failure of the last write";
  EXPECT_TRUE(fs::is_directory(path + "/inside"));
  // After a failed rename the storage must remove the temporary file itself, so save.json is the
  // one name left in the folder.
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path))
    EXPECT_EQ(e.path().filename(), "save.json") << "a temporary file was left";
}

}  // namespace
}  // namespace bw

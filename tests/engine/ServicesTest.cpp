// The engine's services: stored settings over real files, memory storage (with unreadable
// files), the random streams and the web-address check. The operating system's side is tested
// in tests/platform.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/FileSettings.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "engine/services/Storage.h"
#include "engine/services/WebOpener.h"
#include "platform/posix/FileStorage.h"
#include "support/Files.h"

namespace bw {
namespace {

using TempDir = bw::testing::ScratchDir;
using bw::testing::CaseName;
using bw::testing::ReadFile;
using bw::testing::WriteFile;

namespace fs = std::filesystem;
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();





// Counts lines flagged as errors only, so tests can demand exactly one report: a message logged
// twice fails them just as a missing one does.
std::size_t ErrorsContaining(const MemoryLog& log, std::string_view part) {
  std::size_t n = 0;
  for (const MemoryLog::Line& l : log.lines)
    if (l.error && l.text.find(part) != std::string::npos) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Stored settings in a real data folder.

struct ServicesFileSettingsTest : ::testing::Test {
  // A fatal failure here keeps the test body from running. With an empty path, File() would
  // otherwise yield a name directly under the root folder.
  void SetUp() override { ASSERT_FALSE(dir.path.empty()); }
  // Each call loads afresh from the folder but appends to the same log, so tests clear the log
  // when they want to judge the second start alone.
  std::unique_ptr<FileSettings> Start() { return std::make_unique<FileSettings>(storage, log); }
  std::string File(const std::string& name = FileSettings::kFileName) const { return dir.path + "/" + name; }

  // Must stay declared before storage, whose initializer reads dir.path; members are built in
  // declaration order and destroyed in reverse.
  TempDir dir;
  platform::FileStorage storage{dir.path, dir.path};
  MemoryLog log;
};

TEST_F(ServicesFileSettingsTest, AbsentKeysAndKeysOfTheOtherKindReadAsZeroOrEmpty) {
  auto settings = Start();
  settings->SetInt("GameOver", 1);
  settings->SetString("Language", "ru_RU");

  EXPECT_EQ(settings->GetInt("GameOver"), 1);
  EXPECT_EQ(settings->GetString("Language"), "ru_RU");
  EXPECT_EQ(settings->GetInt("npagame"), 0);
  EXPECT_EQ(settings->GetString("timePuhUv1"), "");
  EXPECT_FALSE(settings->HasKey("npagame"));
  // An integer stored as text reads 0, and a text stored as integer reads "".
  settings->SetString("startnpa", "1");
  EXPECT_EQ(settings->GetInt("startnpa"), 0);
  EXPECT_EQ(settings->GetString("GameOver"), "");
  // Checks for no lines at all, not just no errors: asking for an absent key or one of the other
  // kind is ordinary use.
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(ServicesFileSettingsTest, ValuesSurviveARestart) {
  // Covers both ends of the integer range, text beyond ASCII, and characters that JSON must
  // escape, in keys as well as in values.
  const std::vector<std::pair<std::string, MemorySettings::Value>> stored = {
      {"GameOver", 1},
      {"npagame", 0},
      {"lowest", kIntMin},
      {"highest", kIntMax},
      {"negative", -7},
      {"Language", std::string("en_US")},
      {"timePuhUv1", std::string("31.12.2024 10:00:00")},
      {"empty", std::string("")},
      {"cyrillic", std::string("Реактор взорвался")},
      {"awkward", std::string("quote \" backslash \\ newline \n tab \t bell \x07")},
      {"key with \"quotes\" and ключ", std::string("x")},
  };
  {
    // This instance lives only inside the block, so it is gone before the restart below reads the
    // file.
    auto settings = Start();
    for (const auto& [key, value] : stored) {
      // get_if gives null when the variant holds text, which sends the value to SetString; the
      // kind is part of what must survive.
      if (const auto* i = std::get_if<std::int32_t>(&value))
        settings->SetInt(key, *i);
      else
        settings->SetString(key, std::get<std::string>(value));
    }
    // The same key is set as integer and then as text: the later kind replaces the earlier one
    // instead of standing beside it.
    settings->SetInt("changedKind", 5);
    settings->SetString("changedKind", "five");
    settings->SetInt("deleted", 9);
    settings->DeleteKey("deleted");
  }
  auto restarted = Start();
  // "deleted" is left out on purpose, so comparing whole maps also shows that nothing extra was
  // stored.
  std::map<std::string, MemorySettings::Value, std::less<>> expected(stored.begin(), stored.end());
  expected.emplace("changedKind", std::string("five"));
  // Compares the maps rather than the getters, because a lost "npagame" (0) or "empty" (\"\")
  // would read the same through GetInt or GetString as a stored one.
  EXPECT_EQ(restarted->values(), expected);
  EXPECT_FALSE(restarted->HasKey("deleted"));
  EXPECT_TRUE(log.lines.empty());
}

// A missing file is a normal first start, unlike a file of zero length, which the "Empty" case
// below expects to be reported as broken.
TEST_F(ServicesFileSettingsTest, NoFileMeansNoSettingsAndNoComplaint) {
  auto settings = Start();
  EXPECT_TRUE(settings->values().empty());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(fs::exists(File())) << "nothing is written before the first change";
}

struct BrokenFileCase {
  // Becomes the test's suffix through CaseName, so it has to be unique and made of letters and
  // digits.
  const char* name;
  // A std::string and not a char pointer, since the "Binary" text has a NUL byte in its middle.
  std::string text;
};

// Adds the parameter to the existing fixture, so these cases share Start(), File() and the scratch
// folder.
struct ServicesBrokenSettingsFileTest : ServicesFileSettingsTest, ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(ServicesBrokenSettingsFileTest, IsLoggedKeptAsideAndTheGameStartsWithoutSettings) {
  const std::string& broken = GetParam().text;
  // Has to come before Start(): the file is read, and set aside, while the object is being
  // constructed.
  WriteFile(File(), broken);

  auto settings = Start();
  EXPECT_TRUE(settings->values().empty());
  EXPECT_EQ(ErrorsContaining(log, "broken"), 1u);
  // Compared byte for byte: the player's data must remain recoverable exactly as it was found.
  EXPECT_EQ(ReadFile(File("settings.json.broken")), broken);

  // New settings go into a new file; the kept one is not touched.
  settings->SetInt("startnpa", 1);
  // Ends the first run before the second begins; clearing the log next drops the expected "broken"
  // error, so the emptiness check further down speaks for the restart only.
  settings.reset();
  log.lines.clear();
  auto restarted = Start();
  EXPECT_EQ(restarted->GetInt("startnpa"), 1);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(ReadFile(File("settings.json.broken")), broken);
}

// The cases fall into two groups: text that does not parse, and valid JSON whose top level is not
// an object (array, null, bare text). "TrailingGarbage" starts with a whole object, yet its "a"
// must not be picked up. "Binary" passes the length 5 because a plain literal would end at the
// NUL, after two bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, ServicesBrokenSettingsFileTest,
    ::testing::Values(BrokenFileCase{"CutOff", "{\"GameOver\": 1, \"Langu"}, BrokenFileCase{"Empty", ""},
                      BrokenFileCase{"Array", "[1, 2]"}, BrokenFileCase{"Null", "null"},
                      BrokenFileCase{"BareText", "\"GameOver\""}, BrokenFileCase{"TrailingGarbage", "{\"a\": 1} x"},
                      BrokenFileCase{"Binary", std::string("\xff\xfe\x00\x01{", 5)}),
    CaseName<BrokenFileCase>);

// Each Start() result is dropped at once; construction alone moves the file aside. With the first
// name taken, the second file gets the suffix .1, so neither loses its content.
TEST_F(ServicesFileSettingsTest, ASecondBrokenFileDoesNotReplaceTheFirstOneKeptAside) {
  WriteFile(File(), "first {");
  Start();
  WriteFile(File(), "second {");
  Start();
  EXPECT_EQ(ReadFile(File("settings.json.broken")), "first {");
  EXPECT_EQ(ReadFile(File("settings.json.broken.1")), "second {");
}

// Here the file parses and is an object, so damage is judged member by member: the good ones are
// used, and the whole original is still preserved.
TEST_F(ServicesFileSettingsTest, MembersOfOtherKindsAreSkippedButKeptInTheCopyAside) {
  // The numbers sit on both sides of the 32-bit limits: 2147483647 is read, while 2147483648, one
  // more, is skipped instead of being wrapped or clamped.
  const std::string original = R"({
    "GameOver": 1, "Language": "en_US", "highest": 2147483647, "lowest": -2147483648,
    "fraction": 1.5, "flag": true, "nothing": null, "list": [1], "record": {"a": 1},
    "tooBig": 2147483648, "tooSmall": -2147483649, "huge": 18446744073709551615
  })";
  WriteFile(File(), original);

  auto settings = Start();
  const std::map<std::string, MemorySettings::Value, std::less<>> readable = {
      {"GameOver", 1}, {"Language", std::string("en_US")}, {"highest", kIntMax}, {"lowest", kIntMin}};
  EXPECT_EQ(settings->values(), readable);
  // The key is searched with its quotes, so a match means this very member was named and not some
  // other word of the message.
  for (const char* key : {"fraction", "flag", "nothing", "list", "record", "tooBig", "tooSmall", "huge"})
    EXPECT_EQ(ErrorsContaining(log, std::string("\"") + key + "\""), 1u) << key;
  EXPECT_EQ(ReadFile(File("settings.json.broken")), original);

  // The readable part is in place again: the next start is clean and finds it.
  settings.reset();
  log.lines.clear();
  // No setter was called in the first run, so the clean file found here was written by that start
  // itself.
  EXPECT_EQ(Start()->values(), readable);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(ServicesFileSettingsTest, AnUnreadableFileIsMovedAsideWithWhatItHolds) {
  // A folder where the file should be cannot be read as text, even by root.
  fs::create_directory(File());
  // A file inside shows later that the folder was moved with its contents rather than removed or
  // replaced by an empty one.
  WriteFile(File() + "/inside", "keep me");

  auto settings = Start();
  EXPECT_TRUE(settings->values().empty());
  EXPECT_EQ(ErrorsContaining(log, "broken"), 1u);
  EXPECT_EQ(ReadFile(File("settings.json.broken/inside")), "keep me");

  settings->SetInt("puhGameR", 1);
  // The first object is still alive here: a change has to be on disk when SetInt returns, without
  // waiting for the destructor.
  EXPECT_EQ(Start()->GetInt("puhGameR"), 1);
}

// Memory storage in which moving a file fails, and so can copying one aside.
class StuckStorage : public MemoryStorage {
 public:
  explicit StuckStorage(bool copyWorks) : copyWorks_(copyWorks) {}
  // Refuses every move, which forces FileSettings onto its second way of keeping the broken file,
  // writing a copy.
  bool Rename(const std::string&, const std::string&) override { return false; }
  WriteResult WriteTextAtomic(const std::string& path, std::string_view text) override {
    // Only names containing ".broken" fail. Writing the settings file itself would still succeed,
    // so if that file stays unchanged, it is because FileSettings held back and not because the
    // storage stopped it.
    if (!copyWorks_ && path.find(".broken") != std::string::npos) return {false, "read-only"};
    return MemoryStorage::WriteTextAtomic(path, text);
  }

 private:
  bool copyWorks_;
};

// The rule under test: the broken file may be overwritten only once its content exists elsewhere.
// In both rounds the settings go on working in memory.
TEST(ServicesFileSettingsKeptAsideTest, WhenTheFileCannotBeMovedItIsCopiedOrNeverOverwritten) {
  for (bool copyWorks : {true, false}) {
    SCOPED_TRACE(copyWorks ? "copy works" : "copy fails too");
    StuckStorage storage(copyWorks);
    MemoryLog log;
    const std::string path = storage.DataPath(FileSettings::kFileName);
    // Put straight into the map, before FileSettings is constructed, to stand for a file left by
    // an earlier run.
    storage.files()[path] = "{ broken";

    FileSettings settings(storage, log);
    settings.SetInt("GameOver", 1);
    EXPECT_EQ(settings.GetInt("GameOver"), 1);
    if (copyWorks) {
      EXPECT_EQ(storage.files()[path + ".broken"], "{ broken");
      EXPECT_NE(storage.files()[path], "{ broken");
    } else {
      // With no copy made, the new value lives only in this object; the broken file is the sole
      // holder of its data and must stay.
      EXPECT_EQ(storage.files()[path], "{ broken");
      // Uses count() because indexing the map would itself create the entry being looked for.
      EXPECT_EQ(storage.files().count(path + ".broken"), 0u);
    }
  }
}

// Changes keep being accepted while the disk is full, so a log line for each would flood the log;
// one is written per run of failures.
TEST(ServicesFileSettingsFullDiskTest, AFailingWriteIsLoggedOnceAndTheNextGoodOneStoresEverything) {
  MemoryStorage storage;
  MemoryLog log;
  const std::string path = storage.DataPath(FileSettings::kFileName);
  FileSettings settings(storage, log);

  storage.failWrites = true;
  settings.SetInt("GameOver", 1);
  settings.SetString("Language", "ru_RU");
  settings.SetInt("npagame", 1);
  // Three changes failed by now, but only the first may be reported.
  EXPECT_EQ(ErrorsContaining(log, "could not be stored"), 1u);
  EXPECT_FALSE(storage.Exists(path));
  EXPECT_EQ(settings.GetString("Language"), "ru_RU");

  storage.failWrites = false;
  // This single good write has to carry the whole set: "GameOver", "Language" and "npagame" were
  // changed while writes failed and are not set again.
  settings.SetInt("startnpa", 1);
  // A separate log keeps the restarted object's messages out of the counts taken on the first one.
  MemoryLog restartLog;
  EXPECT_EQ(FileSettings(storage, restartLog).values(), settings.values());

  storage.failWrites = true;
  settings.SetInt("startnpa", 0);
  EXPECT_EQ(ErrorsContaining(log, "could not be stored"), 2u) << "a new failure after a good write is logged again";
}

// ---------------------------------------------------------------------------------------------
// Memory storage.

TEST(ServicesMemoryStorageTest, FailingWritesKeepTheOldFileAndAreCounted) {
  MemoryStorage storage;
  const std::string path = storage.DataPath("save.json");
  ASSERT_TRUE(storage.WriteTextAtomic(path, "old").ok);

  storage.failWrites = true;
  WriteResult r = storage.WriteTextAtomic(path, "new");
  EXPECT_FALSE(r.ok);
  // A failure has to bring a reason, since callers put it into their messages.
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(storage.WriteTextAtomic(storage.DataPath("other.json"), "x").ok);
  EXPECT_EQ(storage.ReadText(path), "old");
  EXPECT_FALSE(storage.Exists(storage.DataPath("other.json")));
  // Counts attempts, not successes: one good write and two refused ones make 3.
  EXPECT_EQ(storage.writeCount, 3);

  storage.failWrites = false;
  EXPECT_TRUE(storage.WriteTextAtomic(path, "new").ok);
  EXPECT_EQ(storage.ReadText(path), "new");
}

TEST(ServicesMemoryStorageTest, RenameBehavesAsOnADisk) {
  MemoryStorage storage;
  storage.files() = {{"/data/a", "A"}, {"/data/b", "B"}};
  EXPECT_TRUE(storage.Rename("/data/a", "/data/a"));
  EXPECT_EQ(storage.ReadText("/data/a"), "A") << "a file renamed to its own name stays";
  // A failed move must leave the target alone; "B" has to survive the attempt with a missing
  // source.
  EXPECT_FALSE(storage.Rename("/data/missing", "/data/b"));
  EXPECT_EQ(storage.ReadText("/data/b"), "B");
  // Moving onto an existing file replaces it and succeeds, as rename does on POSIX systems.
  EXPECT_TRUE(storage.Rename("/data/a", "/data/b"));
  EXPECT_FALSE(storage.Exists("/data/a"));
  EXPECT_EQ(storage.ReadText("/data/b"), "A");
}

TEST(ServicesMemoryStorageTest, ReadsTellAMissingFileFromOneThatCannotBeRead) {
  MemoryStorage storage;
  storage.files() = {{"/data/save", "kept"}, {"/data/plain", "text"}};
  // Marks the path as unreadable with the error text to report; the content remains in files().
  storage.unreadable["/data/save"] = "open: Permission denied";

  struct Case {
    const char* path;
    std::optional<std::string> text;
    ReadStatus status;
    const char* error;
  };
  for (const Case& c : {Case{"/data/plain", "text", ReadStatus::Read, ""},
                        Case{"/data/absent", std::nullopt, ReadStatus::Missing, "no such file"},
                        Case{"/data/save", std::nullopt, ReadStatus::Unreadable, "open: Permission denied"}}) {
    std::string error;
    // Starts as Read, so the Missing and Unreadable rows pass only if ReadText really sets it.
    ReadStatus status = ReadStatus::Read;
    EXPECT_EQ(storage.ReadText(c.path, &error, &status), c.text) << c.path;
    EXPECT_EQ(status, c.status) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
  EXPECT_TRUE(storage.Exists("/data/save")) << "an unreadable file is there";

  // Moved aside, it stays unreadable under its new name; a new file in its place reads.
  ASSERT_TRUE(storage.Rename("/data/save", "/data/save.broken"));
  ReadStatus status = ReadStatus::Read;
  // The error pointer may be null when the caller only wants the status.
  EXPECT_EQ(storage.ReadText("/data/save.broken", nullptr, &status), std::nullopt);
  EXPECT_EQ(status, ReadStatus::Unreadable);
  // The content moved along with the mark: unreadable means it cannot be read through ReadText,
  // not that it is gone.
  EXPECT_EQ(storage.files()["/data/save.broken"], "kept");
  // Shows that the mark belongs to the moved file and does not stay behind on the old name.
  ASSERT_TRUE(storage.WriteTextAtomic("/data/save", "new").ok);
  EXPECT_EQ(storage.ReadText("/data/save"), "new");
  ASSERT_TRUE(storage.WriteTextAtomic("/data/save.broken", "rewritten").ok);
  EXPECT_EQ(storage.ReadText("/data/save.broken"), "rewritten") << "a file written anew is readable";
}

// ---------------------------------------------------------------------------------------------
// Random numbers.

TEST(ServicesSplitMix64Test, GivesTheReferenceSequence) {
  struct Case {
    std::uint64_t seed;
    std::array<std::uint64_t, 5> outputs;
  };
  // Fixed outputs for two seeds. A changed algorithm would give the same seed different games,
  // which a test comparing the stream with itself could not notice.
  const Case cases[] = {
      {0, {0xE220A8397B1DCDAFull, 0x6E789E6AA1B965F4ull, 0x06C45D188009454Full, 0xF88BB8A8724C81ECull,
           0x1B39896A51A8749Bull}},
      {1234567,
       {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull, 4593380528125082431ull,
        16408922859458223821ull}},
  };
  for (const Case& c : cases) {
    // One stream serves the whole row, so each value also depends on the state left by the draws
    // before it.
    SplitMix64Stream s(c.seed);
    for (std::uint64_t expected : c.outputs) EXPECT_EQ(s.Next(), expected) << "seed " << c.seed;
  }
}

TEST(ServicesSplitMix64Test, RangeIsLoPlusTheDrawModuloTheSpan) {
  SplitMix64Stream zero(0);
  std::vector<std::int32_t> digits;
  for (int i = 0; i < 8; ++i) digits.push_back(zero.Range(0, 10));
  // The last decimal digits of the raw outputs for seed 0. The first, 0xE220A8397B1DCDAF, ends in
  // 5 in decimal, the second in 0, the third in 9.
  EXPECT_EQ(digits, (std::vector<std::int32_t>{5, 0, 9, 4, 7, 0, 3, 0}));

  struct Case {
    std::uint64_t seed;
    std::int32_t lo, hi;
  };
  // From a span of 1, where only lo can come out, up to 4294967295, which does not fit a signed
  // 32-bit integer. For seed 1234567 the first output ends in 7, so the range -5 to 5 gives -5 + 7
  // = 2.
  const Case cases[] = {{1234567, -5, 5},          {42, kIntMin, kIntMax}, {7, 100, 101},
                        {9, kIntMin, kIntMin + 1}, {11, kIntMax - 3, kIntMax}, {13, 0, 7}};
  for (const Case& c : cases) {
    SplitMix64Stream reference(c.seed), stream(c.seed);
    // Widened to 64 bits before subtracting; kIntMax - kIntMin would overflow in 32 bits.
    const auto span = static_cast<std::uint64_t>(std::int64_t{c.hi} - c.lo);
    for (int i = 0; i < 200; ++i) {
      // The remainder is smaller than the span, so the cast back to signed keeps its value and the
      // sum lands between lo and hi - 1.
      const std::int64_t expected = c.lo + static_cast<std::int64_t>(reference.Next() % span);
      const std::int32_t got = stream.Range(c.lo, c.hi);
      ASSERT_EQ(got, expected) << "seed " << c.seed << " [" << c.lo << ", " << c.hi << ") draw " << i;
      ASSERT_LT(got, c.hi);
    }
  }
  // Empty and reversed ranges give lo. The plain formula would divide by zero for 3 to 3 and see a
  // huge unsigned span for 3 to -3.
  EXPECT_EQ(zero.Range(3, 3), 3);
  EXPECT_EQ(zero.Range(3, -3), 3);
}

// Ties the cells' stream to a bare SplitMix64Stream, so a known seed fixes the board's draws
// whatever the other purposes do.
TEST(ServicesRandomSourceTest, CellsIsSeededWithTheSeedItself) {
  for (std::uint64_t seed : {0ull, 1ull, 20240601ull, 0xFFFFFFFFFFFFFFFFull}) {
    RandomSource source(seed);
    SplitMix64Stream reference(seed);
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(source.Stream(RandomSource::kCells).Range(0, 1000000), reference.Range(0, 1000000)) << seed;
  }
}

// Two sources share a seed, but only one mixes in draws for other purposes. If the purposes shared
// one sequence, the cells of the busy source would slip behind at once.
TEST(ServicesRandomSourceTest, DrawingForOnePurposeDoesNotShiftAnother) {
  RandomSource quiet(77), busy(77);
  std::vector<std::int32_t> cellsQuiet, cellsBusy, adsBusy;
  for (int i = 0; i < 30; ++i) cellsQuiet.push_back(quiet.Stream(RandomSource::kCells).Range(0, 100));
  for (int i = 0; i < 30; ++i) {
    adsBusy.push_back(busy.Stream(RandomSource::kAds).Range(0, 100));
    busy.Stream(RandomSource::kReminders).Range(0, 7);
    cellsBusy.push_back(busy.Stream(RandomSource::kCells).Range(0, 100));
    busy.Stream(RandomSource::kAds).Range(0, 10);
  }
  EXPECT_EQ(cellsBusy, cellsQuiet);
  // Both lists use the range 0 to 100, so equal underlying streams would have given equal lists.
  EXPECT_NE(adsBusy, cellsQuiet) << "the advertisements draw from a stream of their own";

  RandomSource again(77);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(again.Stream(RandomSource::kAds).Range(0, 100), adsBusy[i]) << "draw " << i;
    // Repeats the second advertisement draw of the busy loop. There each round took two, so
    // adsBusy[i] is draw 2 * i of the stream; without this line the two would drift apart after
    // the first round.
    again.Stream(RandomSource::kAds).Range(0, 10);
  }
}

// A copy made part way through draws what the source would draw from there, for every stream,
// and drawing from one leaves the other where it was.
TEST(ServicesRandomSourceTest, ACloneGoesOnAsTheSourceWould) {
  RandomSource source(91);
  // Moves the streams on by different amounts, 7 and 1, so a copy that merely started over from
  // the seed would be caught.
  for (int i = 0; i < 7; ++i) source.Stream(RandomSource::kCells).Range(0, 1000);
  source.Stream(RandomSource::kAds).Range(0, 10);
  auto scripted = std::make_unique<ScriptedStream>();
  scripted->values = {4, 5, 6};
  source.SetStream(RandomSource::kReminders, std::move(scripted));
  // Uses up the 4 before the copy is made; 5 and 6 are left for each side.
  source.Stream(RandomSource::kReminders).Range(0, 10);
  const std::unique_ptr<RandomSource> copy = source.Clone();
  EXPECT_EQ(copy->seed(), 91u);
  std::vector<std::int32_t> fromCopy, fromSource;
  // The copy makes all its fifteen draws before the source makes one, so any state shared between
  // them would show up as different values.
  for (std::string_view purpose : {RandomSource::kCells, RandomSource::kAds, RandomSource::kReminders})
    for (int i = 0; i < 5; ++i) fromCopy.push_back(copy->Stream(purpose).Range(0, 1000));
  for (std::string_view purpose : {RandomSource::kCells, RandomSource::kAds, RandomSource::kReminders})
    for (int i = 0; i < 5; ++i) fromSource.push_back(source.Stream(purpose).Range(0, 1000));
  EXPECT_EQ(fromCopy, fromSource);
  // Index 10 is the first reminder draw, after five for cells and five for advertisements.
  EXPECT_EQ(fromCopy[10], 5) << "the scripted stream's copy goes on from its second value";
}

TEST(ServicesRandomSourceTest, AScriptedStreamReplacesOnePurpose) {
  RandomSource source(5);
  auto scripted = std::make_unique<ScriptedStream>();
  scripted->values = {3, 50, -50};
  // Taken before the move, which empties the pointer; it stays valid as long as the source holds
  // this stream.
  ScriptedStream& script = *scripted;
  source.SetStream(RandomSource::kAds, std::move(scripted));

  RandomStream& ads = source.Stream(RandomSource::kAds);
  EXPECT_EQ(ads.Range(0, 10), 3);
  // The scripted 50 becomes 9, the largest value that 0 to 10 allows; the -50 after it is raised
  // to 0.
  EXPECT_EQ(ads.Range(0, 10), 9) << "clamped below the excluded end";
  EXPECT_EQ(ads.Range(0, 10), 0);
  EXPECT_EQ(ads.Range(2, 10), 2) << "an empty script gives lo";
  // Counts calls rather than values used: three scripted draws and one after the script ran out.
  EXPECT_EQ(script.draws, 4);
  SplitMix64Stream reference(5);
  // The other purposes keep their seeded streams when one is replaced.
  EXPECT_EQ(source.Stream(RandomSource::kCells).Range(0, 1000), reference.Range(0, 1000));
}

// ---------------------------------------------------------------------------------------------
// Opening web pages.

TEST(ServicesWebOpenerTest, OnlyPlainWebAddressesPass) {
  // The prefix has 20 characters, which makes the address exactly 2048 long, the greatest length
  // accepted; one more "p" in the refused list makes 2049.
  const std::string longest = "https://example.com/" + std::string(2048 - 20, 'p');
  const std::vector<std::string> accepted = {
      "https://example.com", "http://example.com/privacy?lang=ru#top", "https://brumewick.example/policy.html",
      "https://example.com/%D0%BF", longest};
  const std::vector<std::string> refused = {
      "",
      "javascript:alert(1)",
      "file:///etc/passwd",
      "https://x y",
      "-h",
      "--help",
      "ftp://example.com",
      "example.com",
      "https:example.com",
      "http:/example.com",
      "https://",
      "http://",
      "https:///etc/passwd",
      "https://?q",
      " https://example.com",
      "https://example.com\n",
      "https://a\tb",
      "https://a\rb",
      "https://a\x7f",
      std::string("https://a\0b", 11),
      "https://a\xc2\xa0" "b",  // a no-break space
      "https://\xd0\xbf",
      longest + "p",
  };
  for (const std::string& url : accepted) EXPECT_TRUE(IWebOpener::IsWebAddress(url)) << url;
  for (const std::string& url : refused) EXPECT_FALSE(IWebOpener::IsWebAddress(url)) << url;
}

TEST(ServicesWebOpenerTest, TheRecordingOpenerKeepsWhatWouldBeOpened) {
  RecordingWebOpener web;
  EXPECT_TRUE(web.Open("https://example.com/privacy"));
  // Open applies the same check and reports the refusal; the refused address must not show up in
  // opened.
  EXPECT_FALSE(web.Open("file:///etc/passwd"));
  EXPECT_TRUE(web.Open("http://example.com"));
  EXPECT_EQ(web.opened, (std::vector<std::string>{"https://example.com/privacy", "http://example.com"}));
}

}  // namespace
}  // namespace bw

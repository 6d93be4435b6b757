// The save controller: first start, load rules and corrections, the reset and its allowance,
// a broken file kept aside, and failing writes.
#include "persistence/SavesGame.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace bw {
namespace {

using bw::testing::GameFixture;

class SavesGameTest : public GameFixture {
 protected:
  // A cast to a reference throws std::bad_cast if the engine was given another kind of log, so the
  // tests here need the fixture to supply a MemoryLog.
  MemoryLog& Log() { return dynamic_cast<MemoryLog&>(*engine.services().log); }
};

TEST_F(SavesGameTest, FirstStartWithoutAFile) {
  StartGame();
  EXPECT_EQ(gl().many, 10);
  EXPECT_EQ(gl().atommany, 1);
  EXPECT_EQ(gl().maxEnergy, 100);
  EXPECT_EQ(gl().energy, 0);
  EXPECT_EQ(gl().tempReactor, 0);
  // FreshSave's levels become 1 and 10 in the first and third places on load, in the controller
  // and in the upgrade list alike, while the file still holds the old ones.
  EXPECT_EQ(saves().lvlup, (std::array<std::int32_t, 5>{1, 0, 10, 0, 0}));
  EXPECT_EQ(ue().lvlupdate, (std::array<std::int32_t, 5>{1, 0, 10, 0, 0}));
  // This line marks a reset; later tests look for its absence to tell a mere correction from one.
  EXPECT_TRUE(Log().Contains("nullll"));
  // The file written on the way holds the levels as they were before the list started.
  const std::string expected = ItemCodec::Write(FreshSave());
  EXPECT_EQ(*engine.storage().ReadText(SavePath()), expected);
  EXPECT_FALSE(Storage().Exists(SavePath() + ".broken"));
}

TEST_F(SavesGameTest, LevelCorrectionsAtLoad) {
  struct Case {
    std::array<std::int32_t, 5> file, loaded;
  };
  // The first level is raised to 1 from 0 or -2. The third goes to 10 from 2 or 3, but a 4 stays
  // 4, so 10 is a starting value and not a lower bound.
  for (const Case& c : {Case{{0, 5, 2, 7, 0}, {1, 5, 10, 7, 0}}, Case{{3, 0, 4, 0, 0}, {3, 0, 4, 0, 0}},
                        Case{{-2, 0, 3, 0, 0}, {1, 0, 10, 0, 0}}}) {
    Item save = FreshSave();
    save.lvlUpdateElite = c.file;
    StartGame(save);
    EXPECT_EQ(saves().lvlup, c.loaded);
    // The limit follows the corrected level, not the one in the file: a stored 0 loads as 1 and
    // gives 1100, a stored 3 gives 3300.
    EXPECT_EQ(gl().maxtempReactor, static_cast<std::int64_t>(c.loaded[0]) * 1100);
    // Leaves the game scene so that the next row starts it again with its own file.
    engine.LoadScene("Home");
  }
}

// What a file can hold and the game never writes is corrected at load, each correction logged;
// the values the game does write (money below 0 after the free restart cell, the ends of the
// 64-bit range) load as they are.
TEST_F(SavesGameTest, ValuesThatCannotBeAreCorrectedAtLoadAndLogged) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* what;
    void (*edit)(Item&);
    std::int64_t capacity, energy, temperature;
    std::array<std::int32_t, 5> batteries, levels;
    // Counts log lines, not changed fields. The row with upgrade levels -1, -2, -3, -4 has four
    // values changed but expects 2 lines, and "as written" expects none although its levels load
    // as 1 and 10.
    std::size_t logged;  // correction lines
  };
  // The "both" row depends on the order of the corrections: the capacity first goes from the int64
  // minimum to 100, then the energy is cut to that 100, which makes two lines. Energy equal to the
  // capacity is left alone, as the last row shows at the int64 maximum.
  const Case cases[] = {
      {"as written", [](Item&) {}, 100, 0, 0, {0, 0, 0, 0, 0}, {1, 0, 10, 0, 0}, 0},
      {"negative capacity", [](Item& i) { i.maxen = -5; }, 100, 0, 0, {0, 0, 0, 0, 0}, {1, 0, 10, 0, 0}, 1},
      {"energy above the capacity", [](Item& i) { i.enrgi = 101; }, 100, 100, 0, {0, 0, 0, 0, 0}, {1, 0, 10, 0, 0}, 1},
      {"negative energy", [](Item& i) { i.enrgi = -1; }, 100, 0, 0, {0, 0, 0, 0, 0}, {1, 0, 10, 0, 0}, 1},
      {"both", [](Item& i) { i.maxen = std::numeric_limits<std::int64_t>::min(); i.enrgi = kMost; }, 100, 100, 0,
       {0, 0, 0, 0, 0}, {1, 0, 10, 0, 0}, 2},
      {"negative temperature", [](Item& i) { i.tempReactor = -3; }, 100, 0, 0, {0, 0, 0, 0, 0}, {1, 0, 10, 0, 0}, 1},
      {"negative battery levels", [](Item& i) { i.lvlBater = {-1, 2, std::numeric_limits<std::int32_t>::min(), 0, 0}; },
       100, 0, 0, {0, 2, 0, 0, 0}, {1, 0, 10, 0, 0}, 2},
      {"negative upgrade levels", [](Item& i) { i.lvlUpdateElite = {-1, -2, -3, -4, 5}; }, 100, 0, 0, {0, 0, 0, 0, 0},
       {1, 0, 10, 0, 5}, 2},
      {"the ends of the range", [](Item& i) { i.maxen = kMost; i.enrgi = kMost; i.many = -5; }, kMost, kMost, 0,
       {0, 0, 0, 0, 0}, {1, 0, 10, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log outlives a scene, so lines of the row before would be counted again without this.
    Log().lines.clear();
    Item save = FreshSave();
    c.edit(save);
    StartGame(save);
    EXPECT_EQ(gl().maxEnergy, c.capacity);
    EXPECT_EQ(gl().energy, c.energy);
    EXPECT_EQ(gl().tempReactor, c.temperature);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(shop().GetLvlBater(k), c.batteries[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(saves().lvlup, c.levels);
    std::size_t logged = 0;
    // Adds 1 for a line that is both an error and has this phrase; rewording the message in the
    // controller breaks the count.
    for (const auto& l : Log().lines) logged += l.error && l.text.find("cannot be; it loads as") != std::string::npos;
    EXPECT_EQ(logged, c.logged);
    EXPECT_FALSE(Log().Contains("nullll")) << "a correction is not a reset";
    engine.LoadScene("Home");
  }
}

TEST_F(SavesGameTest, SlotsWithoutACellLoadNoHitPoints) {
  Item save = FreshSave();
  for (int k = 0; k < 5; ++k) {
    // Gives slots 0 to 4 the ids 0, -1, -4, 1 and 16, all with 7 hit points. The first three ids
    // stand for no cell, so their 7 is dropped; 1 and 16 keep it.
    save.qMap[static_cast<std::size_t>(k)] = std::array{0, -1, -4, 1, 16}[static_cast<std::size_t>(k)];
    save.hpMap[static_cast<std::size_t>(k)] = 7;
  }
  StartGame(save);
  EXPECT_EQ(saves().hp[0][0], 0);
  EXPECT_EQ(saves().hp[0][1], 0);
  EXPECT_EQ(saves().hp[0][2], 0);
  EXPECT_EQ(saves().hp[0][3], 7);
  EXPECT_EQ(saves().hp[0][4], 7);
}

TEST_F(SavesGameTest, UnknownCellIdsLoadEmptyAndKnownOddOnesAsTheyAre) {
  Item save = FreshSave();
  save.qMap[0] = 42;
  save.qMap[1] = -5;
  save.qMap[2] = 27;  // a battery on the grid: never placed by the game, but a known id
  save.qMap[3] = 33;
  save.hpMap[0] = 9;
  StartGame(save);
  EXPECT_EQ(gl().celsMap[0][0], 0);
  // The 9 stored with the unknown id 42 goes too, or an empty slot would carry hit points.
  EXPECT_EQ(saves().hp[0][0], 0);
  EXPECT_EQ(gl().celsMap[0][1], 0);
  EXPECT_EQ(gl().celsMap[0][2], 27);
  EXPECT_EQ(gl().celsMap[0][3], 33);
  EXPECT_TRUE(Log().Contains("slot 0,0 held the unknown cell id 42; it loads empty"));
  // Nothing is checked afterwards: the point is that the ticks get through these ids without a
  // crash.
  engine.RunFrames(120);  // and the reactor ticks over them
}

TEST_F(SavesGameTest, MalformedFileIsKeptAsideAndReplaced) {
  Storage().files()[SavePath()] = "{\"qMap\":[1,2";
  // The first name for a file kept aside is already taken, so the new one must go to .broken.1 and
  // leave the older copy as it was.
  Storage().files()[SavePath() + ".broken"] = "an older one";
  StartGame();
  EXPECT_EQ(gl().many, 10);
  EXPECT_TRUE(Log().Contains("nullll"));
  EXPECT_EQ(Storage().files()[SavePath() + ".broken"], "an older one");
  EXPECT_EQ(Storage().files()[SavePath() + ".broken.1"], "{\"qMap\":[1,2");
  EXPECT_EQ(SavedItem(), FreshSave());
}

TEST_F(SavesGameTest, EleventhResetDoesNothing) {
  StartGame(FreshSave());
  for (int k = 0; k < 10; ++k) {
    // Set anew before each reset, because after the first one the money is already 10 and a reset
    // that did nothing would go unseen.
    gl().many = 999;
    saves().NullSave();
    EXPECT_EQ(gl().many, 10) << k;
  }
  gl().many = 999;
  saves().NullSave();
  // Ten resets were allowed and used up in the loop; the eleventh must leave the 999 alone.
  EXPECT_EQ(gl().many, 999);
  EXPECT_EQ(saves().p, 0);
}

TEST_F(SavesGameTest, ResetKeepsTheGridAndTheLevels) {
  Item save = FreshSave();
  save.qMap[5] = 16;
  // Five different values, so that a level lost or moved to another slot shows.
  save.lvlBater = {1, 2, 3, 4, 5};
  // The first and third levels are above the values the load would correct, so any change seen
  // later comes from the reset.
  save.lvlUpdateElite = {2, 1, 12, 3, 0};
  save.many = 5000;
  StartGame(save);
  saves().NullSave();
  EXPECT_EQ(gl().many, 10);
  EXPECT_EQ(gl().celsMap[0][5], 16);
  EXPECT_EQ(shop().lvlBater, (std::array<std::int32_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(SavedItem().lvlUpdateElite, (std::array<std::int32_t, 5>{2, 1, 12, 3, 0}));
}

TEST_F(SavesGameTest, ValuesTheGameNeverSetsAndValuesAtTheLimitsSurvive) {
  Item save = FreshSave();
  // This value has to travel from the file through the controller and back, or the save below
  // would write it as 0.
  save.lvlTempReaktor = 77;
  save.many = std::numeric_limits<std::int64_t>::max();
  save.atom = std::numeric_limits<std::int64_t>::min();
  save.maxen = std::numeric_limits<std::int64_t>::max() - 1;
  save.qMap[0] = 16;
  save.hpMap[0] = std::numeric_limits<std::int64_t>::min() + 1;
  StartGame(save);
  saves().Save();
  // Leaving and entering again forces a second load, so the limits pass through reading, writing
  // and reading once more.
  engine.LoadScene("Home");
  engine.LoadScene("Game");
  engine.Frame();
  const Item again = SavedItem();
  EXPECT_EQ(again.lvlTempReaktor, 77);
  EXPECT_EQ(gl().many, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(gl().atommany, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(gl().maxEnergy, std::numeric_limits<std::int64_t>::max() - 1);
  EXPECT_EQ(gl().poolCelsBlock[0][0]->hp, std::numeric_limits<std::int64_t>::min() + 1);
}

TEST_F(SavesGameTest, ASaveBeforeTheViewsExistWritesNoHitPoints) {
  Item save = FreshSave();
  save.qMap[3] = 1;
  save.hpMap[3] = 9;
  // Puts the file in place by hand instead of calling StartGame, because the save has to happen
  // before the scene has run a frame.
  Storage().files()[SavePath()] = ItemCodec::Write(save);
  app::RegisterScenes(engine);
  engine.LoadScene("Game");
  saves().Save();  // created, not started: no cell views yet
  // Cell ids are written without the views, but hit points are not: the id 1 is still there while
  // the stored 9 has become 0.
  EXPECT_EQ(SavedItem().qMap[3], 1);
  EXPECT_EQ(SavedItem().hpMap[3], 0);
}

TEST_F(SavesGameTest, FailedWritesAreLoggedOncePerStreakAndTheGameGoesOn) {
  StartGame(FreshSave());
  const std::string before = *engine.storage().ReadText(SavePath());
  Storage().failWrites = true;
  gl().PlayGame();
  // Sixty frames make one cycle and each cycle saves once, so 301 frames give five cycles and five
  // failed saves, with one frame to spare.
  engine.RunFrames(5 * 60 + 1);
  EXPECT_EQ(*engine.storage().ReadText(SavePath()), before);
  EXPECT_EQ(saves().FailedSaves(), 5);
  std::size_t errors = 0;
  for (const auto& l : Log().lines)
    if (l.error && l.text.find("could not be saved") != std::string::npos) ++errors;
  // Five failures, one line: only the start of a streak is logged, which keeps a full disk from
  // flooding the log.
  EXPECT_EQ(errors, 1u);
  EXPECT_EQ(gl().CompletedCycles(), 5);
  Storage().failWrites = false;
  // One more cycle, whose save succeeds, sets the streak back to 0 and changes the file at last.
  engine.RunFrames(60);
  EXPECT_EQ(saves().FailedSaves(), 0);
  EXPECT_NE(*engine.storage().ReadText(SavePath()), before);
}

TEST_F(SavesGameTest, EveryFailedSaveOfTheRunIsCountedWithTheFirstReason) {
  StartGame(FreshSave());
  EXPECT_EQ(saves().TotalFailedSaves(), 0);
  EXPECT_EQ(saves().FirstSaveFailure(), "");
  Storage().failWrites = true;
  for (int k = 0; k < 3; ++k) saves().Save();
  Storage().failWrites = false;
  saves().Save();
  EXPECT_EQ(saves().FailedSaves(), 0) << "the streak is over";
  Storage().failWrites = true;
  saves().Save();
  saves().Save();
  // The streak counts only the 2 failures since the good save, while the total is 3 + 2 = 5.
  EXPECT_EQ(saves().FailedSaves(), 2);
  EXPECT_EQ(saves().TotalFailedSaves(), 5) << "the run's count goes on over a good save";
  EXPECT_EQ(saves().FirstSaveFailure(), "no space left on device");
}

// A save file that is there but cannot be read is not called broken: the log says what
// happened, and the file is kept aside all the same.
TEST_F(SavesGameTest, AFileThatCannotBeReadIsSaidSoAndKeptAside) {
  struct Case {
    const char* name;
    std::string text;
    const char* unreadable;  // the reason a read gives, or nullptr
    std::string logged;
  };
  const std::string saved = ItemCodec::Write(FreshSave());
  const std::vector<Case> cases = {
      {"unreadable", saved, "open: Permission denied",
       "the save file could not be read (open: Permission denied); it is kept as /data/DataH.json.broken"},
      {"an I/O error", saved, "read: Input/output error",
       "the save file could not be read (read: Input/output error); it is kept as /data/DataH.json.broken"},
      {"broken", "{\"qMap\":[1,2", nullptr, "the save file was broken ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the storage also removes the .broken file of the row before; otherwise this row's
    // file would be put under the next free name.
    Storage().files().clear();
    Storage().unreadable.clear();
    Log().lines.clear();
    Storage().files()[SavePath()] = c.text;
    if (c.unreadable) Storage().unreadable[SavePath()] = c.unreadable;
    StartGame();

    std::size_t asideLines = 0;
    for (const MemoryLog::Line& l : Log().lines)
      if (l.error && l.text.starts_with("the save file ")) {
        ++asideLines;
        EXPECT_TRUE(l.text.starts_with(c.logged)) << l.text;
        // Compares two truths: the word "broken (" must appear exactly when the file could be
        // read, so an unreadable file is not blamed on its content.
        EXPECT_EQ(l.text.find("broken (") != std::string::npos, c.unreadable == nullptr) << l.text;
      }
    EXPECT_EQ(asideLines, 1u);
    EXPECT_EQ(Storage().files()[SavePath() + ".broken"], c.text);
    // The storage's read error has moved along with the file, so the file was renamed and not
    // copied, which would have needed a read.
    EXPECT_EQ(Storage().unreadable.count(SavePath() + ".broken"), c.unreadable ? 1u : 0u);
    EXPECT_EQ(SavedItem(), FreshSave()) << "the reset wrote a new save in its place";
    engine.LoadScene("Home");
  }
}

// A file that can be neither moved aside nor copied (unreadable, on a folder that refuses the
// move) is never written over: the reset plays on in memory, every save of the run fails.
TEST_F(SavesGameTest, ASaveThatCannotBeKeptAsideIsNeverWrittenOver) {
  Storage().files()[SavePath()] = "what the player had";
  Storage().unreadable[SavePath()] = "read: Input/output error";
  // Blocks the move, while the read error above blocks the copy; only both together leave no way
  // to keep the file.
  Storage().failRenames = true;
  StartGame();
  EXPECT_EQ(gl().many, 10);
  gl().UpdateEnergy();  // a save
  EXPECT_EQ(Storage().files()[SavePath()], "what the player had");
  EXPECT_EQ(Storage().files().count(SavePath() + ".broken"), 0u);
  // At least two: the save of the reset during the start and the one from UpdateEnergy. Both must
  // be refused and counted, because writing either would destroy the only copy.
  EXPECT_GE(saves().TotalFailedSaves(), 2);
}

TEST_F(SavesGameTest, ABrokenSaveThatCannotMoveIsCopiedAsideBeforeTheReset) {
  Storage().files()[SavePath()] = "{\"qMap\":[1,2";
  // Only the move fails here and the text can still be read, so a copy is made. Once it exists,
  // the reset may write a new save over the original, unlike in the test before.
  Storage().failRenames = true;
  StartGame();
  EXPECT_EQ(Storage().files()[SavePath() + ".broken"], "{\"qMap\":[1,2");
  EXPECT_EQ(SavedItem(), FreshSave());
}

}  // namespace
}  // namespace bw

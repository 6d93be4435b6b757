// The save controller's accounting where the storage keeps a write only later (a browser's
// database), the word it gives the scene once a run of failures begins and when it ends, and the
// import of a save from a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/SavesGame.h"
#include "support/GameFixture.h"

namespace bw {
namespace {

using bw::testing::GameFixture;

class SaveAccountingTest : public GameFixture {
 protected:
  // The scene's hooks, counted.
  void Listen() {
    saves().savesFailing = [this] { ++failing; };
    saves().savingAgain = [this] { ++again; };
  }
  int failing = 0, again = 0;
};

// Steps on a storage that keeps each write later: "s" a save, "ok"/"fail" the storage's word on
// every write made so far, with the counts the controller shows after each step.
struct Step {
  const char* what;
  std::size_t pending;
  int failedInARow;
  std::int64_t failedInAll;
  int failing, again;  // the scene's hooks called so far
};
struct DeferredCase {
  const char* name;
  std::vector<Step> steps;
};

class DeferredSaves : public SaveAccountingTest, public ::testing::WithParamInterface<DeferredCase> {};

TEST_P(DeferredSaves, CountWhenTheStorageSaysHowTheyWent) {
  StartGame(FreshSave());
  Storage().deferWrites = true;
  Listen();
  for (const Step& step : GetParam().steps) {
    const std::string what = step.what;
    if (what == "s")
      saves().Save();
    else
      Storage().Settle(what == "ok", "QuotaExceededError");
    EXPECT_EQ(saves().PendingSaves(), step.pending) << what;
    EXPECT_EQ(saves().FailedSaves(), step.failedInARow) << what;
    EXPECT_EQ(saves().TotalFailedSaves(), step.failedInAll) << what;
    EXPECT_EQ(failing, step.failing) << what;
    EXPECT_EQ(again, step.again) << what;
  }
  if (saves().TotalFailedSaves() > 0) {
    EXPECT_EQ(saves().FirstSaveFailure(), "QuotaExceededError");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DeferredSaves,
    ::testing::Values(
        DeferredCase{"keptSavesAreNoFailures", {{"s", 1, 0, 0, 0, 0}, {"s", 2, 0, 0, 0, 0}, {"ok", 0, 0, 0, 0, 0}}},
        DeferredCase{"everySaveOfARefusedCopyFailsAndIsToldOnce",
                     {{"s", 1, 0, 0, 0, 0}, {"s", 2, 0, 0, 0, 0}, {"fail", 0, 2, 2, 1, 0},
                      {"s", 1, 2, 2, 1, 0}, {"fail", 0, 3, 3, 1, 0}}},
        DeferredCase{"aKeptSaveEndsTheRunAndTheNextRunIsToldAgain",
                     {{"s", 1, 0, 0, 0, 0}, {"fail", 0, 1, 1, 1, 0}, {"s", 1, 1, 1, 1, 0}, {"ok", 0, 0, 1, 1, 1},
                      {"s", 1, 0, 1, 1, 1}, {"fail", 0, 1, 2, 2, 1}}},
        DeferredCase{"aWordWithNoSaveWaitingChangesNothing", {{"ok", 0, 0, 0, 0, 0}, {"fail", 0, 0, 0, 0, 0}}}),
    [](const auto& p) { return std::string(p.param.name); });

// A storage's word reaches only the controller of the scene it was given to.
TEST_F(SaveAccountingTest, AControllerThatIsGoneHearsNothing) {
  StartGame(FreshSave());
  Storage().deferWrites = true;
  saves().Save();
  engine.LoadScene("Home");
  engine.Frame();
  EXPECT_EQ(SavesGame::saveh(engine), nullptr);
  Storage().Settle(false, "gone");  // nothing to hear it; nothing breaks
  StartGame();
  EXPECT_EQ(saves().TotalFailedSaves(), 0);
}

// Writes that fail at once are a run too: the scene hears of it once, and when it ends.
TEST_F(SaveAccountingTest, ImmediateFailuresAreToldOncePerRun) {
  StartGame(FreshSave());
  Listen();
  Storage().failWrites = true;
  for (int k = 0; k < 3; ++k) saves().Save();
  EXPECT_EQ(failing, 1);
  Storage().failWrites = false;
  saves().Save();
  saves().Save();
  EXPECT_EQ(again, 1);
  Storage().failWrites = true;
  saves().Save();
  EXPECT_EQ(failing, 2);
}

struct ImportCase {
  const char* name;
  std::string text;  // what the player's file holds
  bool imported;
};

class Import : public SaveAccountingTest, public ::testing::WithParamInterface<ImportCase> {};

Item Imported() {
  Item item;
  item.many = 123456;
  item.atom = 7;
  item.maxen = 5000;
  item.qMap[22] = 1;
  item.hpMap[22] = 9;
  item.lvlUpdateElite = {3, 0, 12, 0, 0};
  return item;
}

// Only what the game's own reader takes replaces the save, written as the game writes it; the save
// it replaces is kept aside; anything else changes nothing at all.
TEST_P(Import, ReplacesTheSaveOnlyWithASave) {
  const ImportCase c = GetParam();
  Item mine = FreshSave();
  mine.many = 777;
  StartGame(mine);
  const std::string before = *engine.storage().ReadText(SavePath());
  std::string why;
  EXPECT_EQ(saves().Import(c.text, &why), c.imported) << why;
  if (!c.imported) {
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(*engine.storage().ReadText(SavePath()), before);
    EXPECT_FALSE(Storage().Exists(SavePath() + ".before-import"));
    saves().Save();  // the game goes on saving
    EXPECT_EQ(SavedItem().many, 777);
    return;
  }
  EXPECT_EQ(*engine.storage().ReadText(SavePath()), ItemCodec::Write(Imported()));
  EXPECT_EQ(*engine.storage().ReadText(SavePath() + ".before-import"), before);
  // Nothing of the scene that is going writes over it: a tick's save, a purchase's.
  gl().many = 1;
  saves().Save();
  EXPECT_EQ(SavedItem().many, 123456);
  // Loaded as a start loads it, corrections and all.
  engine.LoadScene("Game");
  engine.Frame();
  EXPECT_EQ(gl().many, 123456);
  EXPECT_EQ(gl().celsMap[2][4], 1);
  EXPECT_EQ(gl().poolCelsBlock[2][4]->hp, 9);
  EXPECT_EQ(saves().lvlup, (std::array<std::int32_t, 5>{3, 0, 12, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, Import,
    ::testing::Values(ImportCase{"aSave", ItemCodec::Write(Imported()), true},
                      ImportCase{"aSaveWithBlanks", " \n" + ItemCodec::Write(Imported()) + "\n\n", true},
                      ImportCase{"cutShort", ItemCodec::Write(Imported()).substr(0, 40), false},
                      ImportCase{"empty", "", false}, ImportCase{"notJson", "hello", false},
                      ImportCase{"anotherDocument", R"({"startnpa": 1, "npagame": 0})", false},
                      ImportCase{"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SaveAccountingTest, AnImportIsRefusedWhereTheSaveInPlaceCannotBeKeptAside) {
  StartGame(FreshSave());
  Storage().unreadable[SavePath()] = "open: Permission denied";
  std::string why;
  EXPECT_FALSE(saves().Import(ItemCodec::Write(Imported()), &why));
  EXPECT_NE(why.find("kept aside"), std::string::npos) << why;
  Storage().unreadable.clear();
  EXPECT_EQ(SavedItem().many, 10);
}

}  // namespace
}  // namespace bw

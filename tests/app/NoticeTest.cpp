// The notice band and the settings' save to a file and back, played with the pointer as a player
// plays them: failed saves told once a run, a storage that keeps nothing told at the start, the
// export's dated copy, and an import that loads only a save.
#include "app/Notice.h"

#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace bw::testing {
namespace {

class NoticeTest : public GameFixture {
 protected:
  const std::string& Shown() { return Find("Notice").GetComponent<app::Notice>()->Key(); }
  bool BandUp() { return Find("Notice/notice").activeInHierarchy(); }
  const std::string& Words() { return TextAt("Notice/notice/text"); }
  std::string ImportPath() { return engine.storage().DataPath("DataH-import.json"); }
  void OpenSettings() { ClickOn("Settings/open"); }
};

TEST_F(NoticeTest, NothingIsShownWhileSavingWorks) {
  StartGame(FreshSave());
  gl().PlayGame();
  engine.RunFrames(3 * 60);
  EXPECT_FALSE(BandUp());
  EXPECT_EQ(Shown(), "");
}

// A run of failed saves is told once: closed, the band stays away while the run goes on; it goes
// by itself when saving works again, and a new run is told anew.
TEST_F(NoticeTest, FailedSavesAreToldOncePerRun) {
  StartGame(FreshSave());
  Storage().failWrites = true;
  gl().PlayGame();
  engine.RunFrames(61);
  ASSERT_TRUE(BandUp());
  EXPECT_EQ(Shown(), "saveFailing");
  EXPECT_EQ(Words(), "The game could not be saved: the device's storage may be full. It keeps trying; free some "
                     "space, or export the save in the settings.");
  ClickOn("Notice/notice/close");
  EXPECT_FALSE(BandUp());
  engine.RunFrames(3 * 60);
  EXPECT_GE(saves().FailedSaves(), 3);
  EXPECT_FALSE(BandUp()) << "told once a run";

  Storage().failWrites = false;
  engine.RunFrames(60);
  Storage().failWrites = true;
  engine.RunFrames(60);
  EXPECT_TRUE(BandUp()) << "a new run is told";
  Storage().failWrites = false;
  engine.RunFrames(60);
  EXPECT_FALSE(BandUp()) << "saving works again";
}

// The band takes the presses that land on it: the slot under it is not built on.
TEST_F(NoticeTest, TheBandTakesThePressesOnIt) {
  StartGame(FreshSave());
  Storage().failWrites = true;
  saves().Save();
  ASSERT_TRUE(BandUp());
  gl().idCelsShop = 1;
  const Rect slot = ScreenRect(gl().poolCelsBlock[0][4]->gameObject());
  ASSERT_TRUE(ScreenRect(Find("Notice/notice")).Contains(slot.x, slot.y));
  engine.input().PointerDown(slot.x, slot.y);
  engine.input().PointerUp(slot.x, slot.y);
  engine.Frame();
  EXPECT_EQ(gl().celsMap[0][4], 0);
  EXPECT_EQ(gl().many, 10);
}

TEST_F(NoticeTest, ItsWordsFollowTheLanguage) {
  StartGame(FreshSave());
  Storage().keepsFiles = false;
  engine.LoadScene("Game");
  engine.Frame();
  ASSERT_EQ(Shown(), "storageNotKept");
  EXPECT_NE(Words().find("This browser keeps no progress"), std::string::npos) << Words();
  OpenSettings();
  ClickOn("Settings/settings/ru_RU");
  EXPECT_NE(Words().find("Этот браузер не хранит прогресс"), std::string::npos) << Words();
}

struct StartCase {
  const char* name;
  bool keeps, writesFail;
  const char* shown;
};

class AtTheStart : public NoticeTest, public ::testing::WithParamInterface<StartCase> {};

// A storage that keeps nothing is told at the start; so is a run of failures that began while the
// save controller loaded (a full disk at the first start), which comes first.
TEST_P(AtTheStart, TheNoticeSaysWhatTheStorageDoes) {
  const StartCase c = GetParam();
  Storage().keepsFiles = c.keeps;
  Storage().failWrites = c.writesFail;
  StartGame();
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_EQ(BandUp(), std::string(c.shown) != "");
}

INSTANTIATE_TEST_SUITE_P(Storages, AtTheStart,
                         ::testing::Values(StartCase{"keeping", true, false, ""},
                                           StartCase{"keepingNothing", false, false, "storageNotKept"},
                                           StartCase{"fullAtTheFirstStart", true, true, "saveFailing"},
                                           StartCase{"fullAndKeepingNothing", false, true, "saveFailing"}),
                         [](const auto& p) { return std::string(p.param.name); });

Item Played() {
  Item item;
  item.maxen = 100;
  item.many = 4321;
  item.atom = 5;
  item.qMap[22] = 1;
  item.hpMap[22] = 8;
  return item;
}

// Export: a dated copy beside the save, named on the band; one more in the same second gets a
// number and replaces nothing.
TEST_F(NoticeTest, TheExportIsADatedCopyInTheDataFolder) {
  StartGame(Played());
  OpenSettings();
  ClickOn("Settings/settings/exportSave");
  const std::string first = engine.storage().DataPath("DataH-20000101-000000.json");
  ASSERT_TRUE(Storage().Exists(first));
  EXPECT_EQ(*engine.storage().ReadText(first), saves().CurrentText());
  EXPECT_EQ(Shown(), "exportDone");
  EXPECT_EQ(Words(), "Save exported: " + first);
  ClickOn("Settings/settings/exportSave");
  EXPECT_TRUE(Storage().Exists(engine.storage().DataPath("DataH-20000101-000000-2.json")));
  EXPECT_EQ(*engine.storage().ReadText(first), saves().CurrentText());
}

TEST_F(NoticeTest, AnExportThatCannotBeWrittenSaysSo) {
  StartGame(Played());
  OpenSettings();
  Storage().failWrites = true;
  ClickOn("Settings/settings/exportSave");
  EXPECT_EQ(Shown(), "exportFailed");
}

// Import: without the named file the band says where to put it; a file that is not a save is
// refused and changes nothing; a save is loaded as a start loads one, on the game scene anew.
TEST_F(NoticeTest, TheImportLoadsOnlyASave) {
  StartGame(Played());
  OpenSettings();
  ClickOn("Settings/settings/exportSave");
  const std::string exported = *engine.storage().ReadText(engine.storage().DataPath("DataH-20000101-000000.json"));
  ClickOn("Settings/settings/reset");
  ClickOn("Confirm/shade/dialog/confirm");  // the reset asks first
  ASSERT_EQ(gl().many, 10);
  ASSERT_EQ(gl().celsMap[2][4], 0);
  const std::string reset = *engine.storage().ReadText(SavePath());

  ClickOn("Settings/settings/importSave");
  EXPECT_EQ(Shown(), "importMissing");
  EXPECT_EQ(Words(), "To import a save, put its file at " + ImportPath() + " and tap Import save again.");

  for (const std::string& broken : {std::string("{\"many\": 5"), std::string("not a save"), exported.substr(0, 100)}) {
    Storage().files()[ImportPath()] = broken;
    ClickOn("Settings/settings/importSave");
    EXPECT_EQ(Shown(), "importRefused");
    EXPECT_EQ(*engine.storage().ReadText(SavePath()), reset);
    EXPECT_EQ(gl().many, 10);
  }
  Storage().unreadable[ImportPath()] = "open: Permission denied";
  ClickOn("Settings/settings/importSave");
  EXPECT_EQ(Shown(), "importUnreadable");
  Storage().unreadable.clear();

  Storage().files()[ImportPath()] = exported;
  ClickOn("Settings/settings/importSave");
  engine.Frame();
  EXPECT_EQ(engine.CurrentScene(), "Game");
  EXPECT_EQ(gl().many, 4321);
  EXPECT_EQ(gl().atommany, 5);
  EXPECT_EQ(gl().celsMap[2][4], 1);
  EXPECT_EQ(gl().poolCelsBlock[2][4]->hp, 8);
  EXPECT_EQ(Shown(), "importDone");
  EXPECT_FALSE(Find("Settings/settings").activeSelf());
  EXPECT_EQ(*engine.storage().ReadText(SavePath() + ".before-import"), reset);
}

TEST_F(NoticeTest, WithoutAWayToFilesTheControlsSaySo) {
  engine.services().files = nullptr;
  StartGame(Played());
  OpenSettings();
  for (const char* control : {"Settings/settings/exportSave", "Settings/settings/importSave"}) {
    Find("Notice").GetComponent<app::Notice>()->Hide();
    ClickOn(control);
    EXPECT_EQ(Shown(), "saveTransferMissing") << control;
  }
}

}  // namespace
}  // namespace bw::testing

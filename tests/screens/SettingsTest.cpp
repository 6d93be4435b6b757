// The settings panel: the reminders switch, and the reset that always clears the grid.
#include "screens/Settings.h"

#include <gtest/gtest.h>

#include "engine/widgets/Toggle.h"
#include "support/GameFixture.h"

namespace bw::testing {
namespace {

class SettingsTest : public GameFixture {
 protected:
  void Open() {
    Tap("Settings/open");
    engine.Frame();
  }
  Toggle& Switch() { return Get<Toggle>("Settings/settings/reminders"); }
  int Stored() { return engine.settings().GetInt("puhGameR"); }
};

struct SwitchCase {
  const char* name;
  bool stored;  // a value stored before the start
  int value;
  bool shownOn;
};

class ReminderSwitch : public SettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

// Flipping the switch once turns reminders the other way; twice leaves them where they were.
TEST_P(ReminderSwitch, ShowsTheStoredChoiceAndFlipsIt) {
  const SwitchCase c = GetParam();
  if (c.stored) engine.settings().SetInt("puhGameR", c.value);
  StartGame(FreshSave());
  Open();
  EXPECT_EQ(Switch().isOn(), c.shownOn);
  Switch().Flip();
  EXPECT_EQ(Switch().isOn(), !c.shownOn);
  EXPECT_EQ(Stored(), c.shownOn ? 1 : 0);
  Switch().Flip();
  EXPECT_EQ(Switch().isOn(), c.shownOn);
  EXPECT_EQ(Stored(), c.shownOn ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Stored, ReminderSwitch,
                         ::testing::Values(SwitchCase{"firstStart", false, 0, true}, SwitchCase{"on", true, 0, true},
                                           SwitchCase{"off", true, 1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsTest, TheResetGivesTheStartPurseAndClearsTheGrid) {
  Item save = FreshSave();
  save.many = 90000;
  save.qMap[0] = 17;
  save.hpMap[0] = 30;
  save.qMap[125] = 3;
  save.hpMap[125] = 9;
  StartGame(save);
  Open();
  Tap("Settings/settings/reset");
  EXPECT_EQ(gl().many, 10);
  for (int i = 0; i < GameLogic::kRows; ++i)
    for (int j = 0; j < GameLogic::kColumns; ++j) {
      EXPECT_EQ(gl().celsMap[i][j], 0);
      EXPECT_EQ(gl().poolCelsBlock[i][j]->id, 0);
      EXPECT_EQ(gl().poolCelsBlock[i][j]->hp, 0);
    }
  // Written at once: the file holds the empty grid and the purse, not the cells of before.
  const Item saved = SavedItem();
  EXPECT_EQ(saved.many, 10);
  for (std::size_t k = 0; k < saved.qMap.size(); ++k) {
    EXPECT_EQ(saved.qMap[k], 0) << k;
    EXPECT_EQ(saved.hpMap[k], 0) << k;
  }
}

TEST_F(SettingsTest, TheResetClearsTheGridEvenWhenTheSaveDeclinesToReset) {
  Item save = FreshSave();
  save.many = 90000;
  save.qMap[40] = 21;
  StartGame(save);
  saves().p = 0;
  Open();
  Tap("Settings/settings/reset");
  EXPECT_EQ(gl().many, 90000);
  EXPECT_EQ(gl().celsMap[4][4], 0);
  EXPECT_EQ(gl().poolCelsBlock[4][4]->id, 0);
  EXPECT_EQ(SavedItem().qMap[40], 0);
  EXPECT_EQ(SavedItem().many, 90000);
}

}  // namespace
}  // namespace bw::testing

// The settings panel: the reminders switch, and the reset that always clears the grid.
#include "screens/Settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/services/RecordingNotificationScheduler.h"
#include "engine/widgets/Toggle.h"
#include "reminders/DateTimeFormat.h"
#include "reminders/PuhWWW.h"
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

// ---- the next reminder's line ----------------------------------------------------------------

LocalDateTime At(int hour, int minute = 0) { return {2024, 5, 10, hour, minute, 0}; }

// Every draw the lowest of its range: a reminder two hours on, the first text.
class LowestDraws : public RandomStream {
 public:
  std::int32_t Range(std::int32_t lo, std::int32_t) override { return lo; }
  std::unique_ptr<RandomStream> Clone() const override { return std::make_unique<LowestDraws>(); }
};

void StartTheClockAt(Engine& engine, const LocalDateTime& now) {
  dynamic_cast<FixedClock&>(*engine.services().clock).now = now;
  engine.random().SetStream(RandomSource::kReminders, std::make_unique<LowestDraws>());
}
std::string En(const LocalDateTime& t) { return DateTimeFormat::ForLocale("en_US").Format(t); }

struct NextReminderCase {
  const char* name;
  LocalDateTime now;
  int remindersOff;                       // the stored "puhGameR"
  std::optional<LocalDateTime> stored;    // "timePuhUv1" left by an earlier start
  std::optional<LocalDateTime> pending;   // a reminder an earlier start handed over
  std::string shown;
};

class NextReminder : public SettingsTest, public ::testing::WithParamInterface<NextReminderCase> {
 protected:
  RecordingNotificationScheduler& Scheduler() {
    return dynamic_cast<RecordingNotificationScheduler&>(*engine.services().notifications);
  }
  const std::string& Line() { return TextAt("Settings/settings/nextReminder"); }
};

// The line says what is coming, whatever the start scheduled: the earliest pending reminder, or
// that reminders are off, or that none is pending.
TEST_P(NextReminder, SaysWhatComesNext) {
  const NextReminderCase& c = GetParam();
  StartTheClockAt(engine, c.now);
  engine.settings().SetInt("puhGameR", c.remindersOff);
  if (c.stored) engine.settings().SetString("timePuhUv1", En(*c.stored));
  if (c.pending) {
    Scheduler().Initialize({PuhWWW::Channel()});
    GameNotification n = *Scheduler().CreateNotification();
    n.deliveryTime = *c.pending;
    Scheduler().ScheduleNotification(n);
  }
  StartGame(FreshSave());
  ClickOn("Settings/open");
  EXPECT_EQ(Line(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, NextReminder,
    ::testing::Values(
        // 14:20 draws 2 hours (the stream's lowest): 16:00 is scheduled now.
        NextReminderCase{"scheduledNow", At(14, 20), 0, std::nullopt, std::nullopt, En(At(16))},
        // A start at 14:50 whose 16:00 is not later than the 17:00 stored: the earlier one is next.
        NextReminderCase{"stillPendingFromAnEarlierStart", At(14, 50), 0, At(17), At(17), En(At(17))},
        // Both pending: the earlier of them comes first.
        NextReminderCase{"theEarliestOfTwo", At(12, 10), 0, std::nullopt, At(20), En(At(14))},
        // Stored while reminders were off: nothing was handed over.
        NextReminderCase{"storedButNothingPending", At(14, 50), 0, At(17), std::nullopt, "None pending"},
        // A reminder already due is no longer next.
        NextReminderCase{"thePendingOneHasCome", At(14, 50), 0, At(17), At(14), "None pending"},
        NextReminderCase{"off", At(14, 20), 1, std::nullopt, std::nullopt, "Reminders are off"},
        NextReminderCase{"offWithOneStillPending", At(14, 50), 1, At(17), At(17), "Reminders are off"}),
    [](const auto& p) { return std::string(p.param.name); });

// The switch and the language buttons rewrite the line at once.
TEST_F(SettingsTest, TheNextReminderLineFollowsTheSwitchAndTheLanguage) {
  StartTheClockAt(engine, At(14, 20));
  StartGame(FreshSave());
  ClickOn("Settings/open");
  const std::string& line = TextAt("Settings/settings/nextReminder");
  EXPECT_EQ(line, En(At(16)));
  ClickOn("Settings/settings/reminders");
  EXPECT_EQ(engine.settings().GetInt("puhGameR"), 1);
  EXPECT_EQ(line, "Reminders are off");
  ClickOn("Settings/settings/ru_RU");
  EXPECT_EQ(line, "Выключены");
  ClickOn("Settings/settings/reminders");
  EXPECT_EQ(line, En(At(16)));  // the date keeps the device's format
  ClickOn("Settings/settings/en_US");
  EXPECT_EQ(line, En(At(16)));
}

// The reminder on the line comes while the game runs: within a second or so the line moves on.
TEST_F(SettingsTest, TheNextReminderLineMovesOnWhenItsReminderHasCome) {
  StartTheClockAt(engine, At(14, 20));
  StartGame(FreshSave());
  ClickOn("Settings/open");
  const std::string& line = TextAt("Settings/settings/nextReminder");
  EXPECT_EQ(line, En(At(16)));
  dynamic_cast<FixedClock&>(*engine.services().clock).now = At(16, 0);
  engine.RunFrames(61);
  EXPECT_EQ(line, "None pending");
}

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
  Tap("Confirm/shade/dialog/confirm");  // the reset asks first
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
  Tap("Confirm/shade/dialog/confirm");
  EXPECT_EQ(gl().many, 90000);
  EXPECT_EQ(gl().celsMap[4][4], 0);
  EXPECT_EQ(gl().poolCelsBlock[4][4]->id, 0);
  EXPECT_EQ(SavedItem().qMap[40], 0);
  EXPECT_EQ(SavedItem().many, 90000);
}

}  // namespace
}  // namespace bw::testing

// The desktop's scheduler: its file in the data folder, what it refuses, a broken file, a full
// disk, handing due notifications to the presenter, and the reminder scheduled through it.
#include "reminders/DesktopNotificationScheduler.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "reminders/PuhWWW.h"

namespace bw {
namespace {

using namespace std::string_literals;

// Gives each parameterised instance its row's name in place of an index. gtest accepts just
// letters, digits and underscores here and needs the names in a suite to differ, so a new row
// needs a fresh, plain name.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

// Shows what it is given, or refuses everything.
class Presenter : public INotificationPresenter {
 public:
  // The error text is written just when refusing and when the caller passed a string for it; the
  // delivery test expects the same text back in firstFailure and in the log.
  bool Show(const NotificationChannel& channel, const GameNotification& n, std::string* error) override {
    if (refuses) {
      if (error) *error = "no notification service";
      return false;
    }
    // Channel id and body go into one string, so a single comparison checks the channel handed
    // over, the body and the order of the calls.
    shown.push_back(channel.id + "|" + n.body);
    return true;
  }
  std::vector<std::string> shown;
  bool refuses = false;
};

class DesktopSchedulerTest : public ::testing::Test {
 protected:
  // The storage outlives the schedulers a test builds on it, so a second scheduler over the same
  // storage plays the next run of the program.
  MemoryStorage storage;
  MemoryLog log;
  const std::string path = "/data/notifications.json";

  // Counts lines that are flagged as errors and also hold the text. && binds tighter than ?:, so
  // both conditions decide between 1 and 0.
  std::size_t Errors(std::string_view part) const {
    std::size_t n = 0;
    for (const MemoryLog::Line& l : log.lines) n += l.error && l.text.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  // Completes a notification from CreateNotification and leaves its id and channel as the
  // scheduler gave them. An ASSERT cannot be used in a function that returns a value, so an empty
  // optional is reported by the EXPECT and then replaced by a default one instead of being
  // dereferenced.
  static GameNotification Fill(std::optional<GameNotification> n, const std::string& body, const LocalDateTime& t) {
    EXPECT_TRUE(n.has_value());
    GameNotification out = n.value_or(GameNotification{});
    out.title = "Brumewick";
    out.body = body;
    out.deliveryTime = t;
    return out;
  }
};

TEST_F(DesktopSchedulerTest, KeepsItsNotificationsInTheDataFolderAcrossRuns) {
  GameNotification first, second;
  {
    // The inner scope ends the first scheduler before the second is built, so whatever the second
    // knows must have come through the storage.
    DesktopNotificationScheduler s(storage, log);
    EXPECT_FALSE(s.Initialized());
    ASSERT_TRUE(s.Initialize({PuhWWW::Channel()}));
    first = Fill(s.CreateNotification(), "I want to play", {2024, 5, 10, 16, 0, 0});
    ASSERT_TRUE(s.ScheduleNotification(first));
    second = Fill(s.CreateNotification(), "Я хочу играть", {2024, 5, 11, 10, 0, 0});
    ASSERT_TRUE(s.ScheduleNotification(second));
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.channel, "nativ");
  }
  ASSERT_TRUE(storage.Exists(path));
  EXPECT_EQ(storage.writeCount, 3) << "the channel, then each notification, each as a whole new file";

  DesktopNotificationScheduler again(storage, log);
  // Initialize has not been called on this scheduler yet: pending notifications and channels are
  // available from the file alone.
  EXPECT_EQ(again.Pending(), (std::vector<GameNotification>{first, second}));
  EXPECT_EQ(again.Channels(), std::vector<NotificationChannel>{PuhWWW::Channel()});
  // A new run registers again; the ids go on from the last one.
  ASSERT_TRUE(again.Initialize({PuhWWW::Channel()}));
  // Registering the channel that was already in the file must not add it a second time.
  EXPECT_EQ(again.Channels().size(), 1u);
  EXPECT_GT(again.CreateNotification()->id, second.id);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(DesktopSchedulerTest, TheFileReadsBackWhatItWrites) {
  // The values are picked to strain the format: Cyrillic text, a trailing blank, quotes, a line
  // break, a leap day, and a channel whose importance and lock screen setting differ from the
  // reminder's. Parse returns an optional, so a failed parse compares unequal to the document and
  // its error is printed.
  DesktopNotificationScheduler::Document doc;
  doc.channels.push_back(PuhWWW::Channel());
  NotificationChannel quiet;
  quiet.id = "quiet";
  quiet.importance = NotificationChannel::Importance::Low;
  quiet.lockScreen = NotificationChannel::LockScreen::Secret;
  doc.channels.push_back(quiet);
  doc.notifications.push_back({7, "nativ", "Brumewick", "Бросай все и давай играть :) ", {2025, 1, 1, 13, 0, 0}});
  doc.notifications.push_back({9, "quiet", "t\"q\"", "line\nnext", {2024, 2, 29, 0, 0, 0}});
  std::string error;
  EXPECT_EQ(DesktopNotificationScheduler::Parse(DesktopNotificationScheduler::Write(doc), &error), doc) << error;
}

TEST_F(DesktopSchedulerTest, RefusesWhatItCannotTake) {
  DesktopNotificationScheduler s(storage, log);
  std::string error;
  EXPECT_EQ(s.CreateNotification(), std::nullopt) << "none before initialisation";
  EXPECT_FALSE(s.ScheduleNotification({1, "nativ", "Brumewick", "b", {2024, 5, 10, 16, 0, 0}}, &error));
  EXPECT_EQ(error, "the notification scheduler is not initialised");
  // An empty channel list is refused and leaves the scheduler uninitialised, which is why the next
  // call with a real channel can still succeed.
  EXPECT_FALSE(s.Initialize({}, &error));
  ASSERT_TRUE(s.Initialize({PuhWWW::Channel()}));
  EXPECT_TRUE(s.Initialize({PuhWWW::Channel()}));  // the same channels again: nothing changes
  NotificationChannel other = PuhWWW::Channel();
  other.id = "other";
  EXPECT_FALSE(s.Initialize({other}, &error));
  EXPECT_EQ(error, "the notification scheduler is already initialised with other channels");
  GameNotification n = *s.CreateNotification();
  // 2024 is a leap year, but February still ends on the 29th. Id and channel come from
  // CreateNotification, so the date is the one thing wrong with this notification.
  n.deliveryTime = {2024, 2, 30, 10, 0, 0};
  EXPECT_FALSE(s.ScheduleNotification(n, &error));
  EXPECT_TRUE(s.Pending().empty());
}

TEST_F(DesktopSchedulerTest, AFullDiskLosesNoNotificationOfTheRun) {
  DesktopNotificationScheduler s(storage, log);
  ASSERT_TRUE(s.Initialize({PuhWWW::Channel()}));
  // Writes start to fail after Initialize, so the channel is already in the file and the failure
  // falls on the notification. Scheduling still returns true: the notification is held in memory
  // and the failed write shows up as one error line.
  storage.failWrites = true;
  const GameNotification a = Fill(s.CreateNotification(), "a", {2024, 5, 10, 16, 0, 0});
  EXPECT_TRUE(s.ScheduleNotification(a));
  EXPECT_EQ(Errors("could not be stored"), 1u);
  EXPECT_EQ(s.Pending().size(), 1u);

  storage.failWrites = false;
  // Each write carries the whole document, so the first one that succeeds also brings "a" to the
  // disk. The fresh scheduler below reads both from the file.
  const GameNotification b = Fill(s.CreateNotification(), "b", {2024, 5, 11, 10, 0, 0});
  EXPECT_TRUE(s.ScheduleNotification(b));
  EXPECT_EQ(DesktopNotificationScheduler(storage, log).Pending(), (std::vector<GameNotification>{a, b}));
}

struct BrokenCase {
  const char* name;
  // A std::string and not a C string, because one of the cases has a NUL inside its text.
  std::string text;
};
// gtest finds this by argument lookup when it prints a parameter; the name alone keeps the raw
// file text out of the test output.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenFile : public DesktopSchedulerTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFile, IsKeptAsideAndTheSchedulerStartsEmpty) {
  // The broken text has to be in the storage before the scheduler first looks at it.
  storage.files()[path] = GetParam().text;
  DesktopNotificationScheduler s(storage, log);
  EXPECT_TRUE(s.Pending().empty());
  EXPECT_EQ(Errors("notification file /data/notifications.json is broken"), 1u);
  // The text is moved byte for byte to the ".broken" name and the old path is left free, so the
  // writes that follow cannot overwrite what might still be recovered by hand.
  EXPECT_EQ(storage.files().at(path + ".broken"), GetParam().text);
  EXPECT_FALSE(storage.Exists(path));

  // A broken file must not block the run: registering and scheduling work as on a first start, and
  // the new file reads back.
  ASSERT_TRUE(s.Initialize({PuhWWW::Channel()}));
  ASSERT_TRUE(s.ScheduleNotification(Fill(s.CreateNotification(), "a", {2024, 5, 10, 16, 0, 0})));
  EXPECT_EQ(DesktopNotificationScheduler(storage, log).Pending().size(), 1u);
}

// The JSON form of PuhWWW::Channel(). AReadableFileWithChannelsLoads compares the two for
// equality, so a change to the channel must be made here as well.
constexpr const char* kChannel =
    R"({"id":"nativ","name":"mobile","description":"123123123","importance":"high","showsBadge":true,)"
    R"("vibrates":true,"usesLight":false,"bypassesDoNotDisturb":false,"lockScreen":"public"})";

// The rows run from text that is no JSON to good JSON with a single wrong or absent field, and one
// such entry makes the whole file count as broken. The s suffix in the NUL row covers the joined
// literal; without it the string would end at the NUL, leaving a whole, readable file. Ids 0 and
// 9223372036854775807 lie on either side of the range the reader takes.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFile,
    ::testing::Values(BrokenCase{"NotJson", "{\"channels\":["}, BrokenCase{"Empty", ""},
                      BrokenCase{"TopLevelArray", "[]"},
                      BrokenCase{"NoNotifications", R"({"channels":[]})"},
                      BrokenCase{"ChannelWithoutItsFlags", R"({"channels":[{"id":"nativ"}],"notifications":[]})"},
                      BrokenCase{"UnknownImportance",
                                 R"({"channels":[{"id":"nativ","name":"mobile","description":"","importance":"urgent",)"
                                 R"("showsBadge":true,"vibrates":true,"usesLight":false,"bypassesDoNotDisturb":false,)"
                                 R"("lockScreen":"public"}],"notifications":[]})"},
                      BrokenCase{"NotificationWithoutBody",
                                 R"({"channels":[],"notifications":[{"id":1,"channel":"nativ","title":"t","deliveryTime":"2024-05-10T16:00:00"}]})"},
                      BrokenCase{"NoSuchDay",
                                 R"({"channels":[],"notifications":[{"id":1,"channel":"nativ","title":"t","body":"b","deliveryTime":"2024-02-30T16:00:00"}]})"},
                      BrokenCase{"IdAtTheEndOfTheRange",
                                 R"({"channels":[],"notifications":[{"id":9223372036854775807,"channel":"nativ","title":"t","body":"b","deliveryTime":"2024-05-10T16:00:00"}]})"},
                      BrokenCase{"NulAndGarbageAfterAWholeFile", R"({"channels":[],"notifications":[]})" "\0{]x"s},
                      BrokenCase{"IdZero",
                                 R"({"channels":[],"notifications":[{"id":0,"channel":"nativ","title":"t","body":"b","deliveryTime":"2024-05-10T16:00:00"}]})"}),
    CaseName<BrokenCase>);

// A file whose last id is the highest the reader takes: the ids start again from the lowest free
// one, so that what is written reads back and the next start keeps every pending notification.
TEST_F(DesktopSchedulerTest, IdsStayReadableAtTheEndOfTheirRange) {
  // Must equal the second id in the file text below, which is written out in digits.
  constexpr std::int64_t kHighest = 1'000'000'000'000'000;
  storage.files()[path] = R"({"channels":[],"notifications":[)"
                          R"({"id":1,"channel":"nativ","title":"t","body":"one","deliveryTime":"2024-05-10T16:00:00"},)"
                          R"({"id":1000000000000000,"channel":"nativ","title":"t","body":"last","deliveryTime":"2024-05-10T16:00:00"}]})";
  {
    DesktopNotificationScheduler s(storage, log);
    ASSERT_EQ(s.Pending().size(), 2u);
    ASSERT_TRUE(s.Initialize({PuhWWW::Channel()}));
    // The last id is the highest, so counting on is impossible. 1 is taken by the file, so "a"
    // gets 2 and "b" gets 3.
    for (const char* body : {"a", "b"}) {
      const GameNotification n = Fill(s.CreateNotification(), body, {2024, 5, 11, 10, 0, 0});
      EXPECT_GE(n.id, 1);
      EXPECT_LE(n.id, kHighest);
      ASSERT_TRUE(s.ScheduleNotification(n));
    }
    GameNotification outOfRange = Fill(s.CreateNotification(), "c", {2024, 5, 11, 10, 0, 0});
    // One past the range. Scheduling accepts it and assigns another id, since writing this one
    // would make the next start set the whole file aside.
    outOfRange.id = kHighest + 1;
    ASSERT_TRUE(s.ScheduleNotification(outOfRange));
  }
  std::string error;
  // Parses the stored text directly, so the ids are seen as written, in the order in which the
  // notifications were added.
  const auto doc = DesktopNotificationScheduler::Parse(storage.files().at(path), &error);
  ASSERT_TRUE(doc.has_value()) << error;
  std::vector<std::int64_t> ids;
  for (const GameNotification& n : doc->notifications) ids.push_back(n.id);
  // 4 went to the notification that came back with an id out of range, which was given the next.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, kHighest, 2, 3, 5})) << "the lowest free ids, none twice";
  EXPECT_EQ(DesktopNotificationScheduler(storage, log).Pending().size(), 5u);
  EXPECT_FALSE(storage.Exists(path + ".broken"));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(DesktopSchedulerTest, AReadableFileWithChannelsLoads) {
  // The std::string comes first because two C strings cannot be joined with +.
  storage.files()[path] = std::string(R"({"channels":[)") + kChannel +
                          R"(],"notifications":[{"id":4,"channel":"nativ","title":"Brumewick","body":"b","deliveryTime":"2024-05-10T16:00:00"}]})";
  DesktopNotificationScheduler s(storage, log);
  ASSERT_EQ(s.Pending().size(), 1u);
  EXPECT_EQ(s.Pending()[0].id, 4);
  EXPECT_EQ(s.Channels(), std::vector<NotificationChannel>{PuhWWW::Channel()});
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(DesktopSchedulerTest, DueNotificationsGoToThePresenterEarliestFirst) {
  DesktopNotificationScheduler s(storage, log);
  ASSERT_TRUE(s.Initialize({PuhWWW::Channel()}));
  // Scheduled as ten, nine, noon, so an earliest-first delivery cannot simply be the order of
  // insertion. std::pair deduces const char* for the bodies, which lets literals of different
  // lengths share one list.
  for (auto [body, hour] : {std::pair{"ten", 10}, std::pair{"nine", 9}, std::pair{"noon", 12}})
    ASSERT_TRUE(s.ScheduleNotification(Fill(s.CreateNotification(), body, {2024, 5, 10, hour, 0, 0})));

  Presenter refusing;
  refusing.refuses = true;
  const std::string before = storage.files().at(path);
  // At 10:00 two are due: nine, and ten at exactly its own time. Noon is not tried, so notShown is
  // 2 and not 3.
  const DesktopNotificationScheduler::Delivery refused = s.DeliverDue({2024, 5, 10, 10, 0, 0}, refusing);
  EXPECT_EQ(refused.shown, 0u);
  EXPECT_EQ(refused.notShown, 2u);
  EXPECT_EQ(refused.firstFailure, "no notification service");
  EXPECT_EQ(s.Pending().size(), 3u);
  EXPECT_EQ(storage.files().at(path), before) << "kept in the file for a later try";
  EXPECT_EQ(Errors("could not be shown (no notification service); it stays pending"), 2u);

  Presenter presenter;
  // The same moment again with a working presenter: the refused ones are still pending, so both go
  // out now and leave the list and the file.
  const DesktopNotificationScheduler::Delivery delivered = s.DeliverDue({2024, 5, 10, 10, 0, 0}, presenter);
  EXPECT_EQ(delivered.shown, 2u);
  EXPECT_EQ(delivered.notShown, 0u);
  EXPECT_TRUE(delivered.stored);
  EXPECT_EQ(presenter.shown, (std::vector<std::string>{"nativ|nine", "nativ|ten"}));
  ASSERT_EQ(s.Pending().size(), 1u);
  EXPECT_EQ(s.Pending()[0].body, "noon");
  EXPECT_EQ(DesktopNotificationScheduler(storage, log).Pending().size(), 1u) << "the file follows";
}

// The reminder through the desktop scheduler: one pending notification in the data folder.
TEST(ReminderOnTheDesktop, LeavesItsNotificationInTheFile) {
  Engine engine(Services::ForTests());
  auto& storage = dynamic_cast<MemoryStorage&>(engine.storage());
  DesktopNotificationScheduler scheduler(storage, engine.log());
  // 10 May is not the last day of its month and 23:40 is too late for a reminder that day, so the
  // expected time is 10:00 on the 11th.
  dynamic_cast<FixedClock&>(*engine.services().clock).now = {2024, 5, 10, 23, 40, 0};
  engine.settings().SetString("Language", "ru_RU");
  // The scheduler is attached while the scene is built, before Frame lets the component do its
  // work.
  engine.RegisterScene("Game", 0, [&scheduler](GameObject& root) { root.CreateChild("PuhWWW").AddComponent<PuhWWW>().gnm = &scheduler; });
  engine.LoadScene("Game");
  engine.Frame();

  const std::vector<GameNotification> pending = DesktopNotificationScheduler(storage, engine.log()).Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].deliveryTime, (LocalDateTime{2024, 5, 11, 10, 0, 0}));
  EXPECT_EQ(pending[0].title, "Brumewick");
  EXPECT_EQ(pending[0].channel, "nativ");
  // The draw is not scripted here, so any of the seven Russian texts is accepted; a default-made
  // component supplies the list.
  const std::array<std::string, 7> russian = PuhWWW().rusPuhText;
  EXPECT_NE(std::find(russian.begin(), russian.end(), pending[0].body), russian.end()) << pending[0].body;
}

}  // namespace
}  // namespace bw

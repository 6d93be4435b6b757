// The reminder time table and the one notification.
#include "reminders/PuhWWW.h"

#include <algorithm>
#include <optional>

#include "reminders/Calendar.h"

namespace bw {

namespace {
// The hour is set without any carry into the next day, so callers must pass 0 to 23.
LocalDateTime AtHour(const LocalDateTime& day, int hour) {
  LocalDateTime t = day;
  t.hour = hour;
  t.minute = 0;
  t.second = 0;
  return t;
}

// Where the last reminder stands when none is stored: the start of the next full hour.
LocalDateTime NextFullHour(const LocalDateTime& now) {
  // Hour 24 does not exist, so 23:40 gives 00:00 of the next day, while 16:20 gives 17:00 of the
  // same day.
  if (now.hour == 23) return AtHour(Calendar::AddDays(now, 1), 0);
  return AtHour(now, now.hour + 1);
}

// The new reminder time, from the current hour; random draws from the reminders' stream.
LocalDateTime NewReminderTime(const LocalDateTime& now, RandomStream& random) {
  const int h = now.hour;
  // From 9 to 18 o'clock the time stays on this day; even 18 + 5 is only 23. At other hours it
  // moves to the first of the next month.
  if (Calendar::IsLastDayOfMonth(now)) {
    if (h >= 9 && h <= 18) return AtHour(now, h + random.Range(2, 5));
    return AtHour(Calendar::FirstOfNextMonth(now), random.Range(10, 14));
  }
  // Minutes are dropped: at 14:30 a draw of 3 gives 17:00 today. Outside these hours nothing is
  // drawn and the result is 10:00 on the next calendar day, even at 3 in the morning.
  if (h >= 5 && h <= 18) return AtHour(now, h + random.Range(2, 4));
  return AtHour(Calendar::AddDays(now, 1), 10);
}
}  // namespace

NotificationChannel PuhWWW::Channel() {
  NotificationChannel c;
  c.id = "nativ";
  c.name = "mobile";
  c.description = "123123123";
  c.importance = NotificationChannel::Importance::High;
  c.showsBadge = true;
  c.vibrates = true;
  c.usesLight = false;
  c.bypassesDoNotDisturb = false;
  c.lockScreen = NotificationChannel::LockScreen::Public;
  return c;
}

DateTimeFormat PuhWWW::Format() const {
  const ILocale* locale = engine().services().locale.get();
  return DateTimeFormat::ForLocale(locale ? locale->NumberLocale() : std::string());
}

LocalDateTime PuhWWW::Now() const {
  const IClock* clock = engine().services().clock.get();
  return clock ? clock->LocalNow() : LocalDateTime{};
}

// A refused registration is only logged and Start goes on.
void PuhWWW::OnInstPuh() {
  if (gnm == nullptr) {
    engine().log().Error("the reminder has no notification scheduler");
    return;
  }
  std::string error;
  if (!gnm->Initialize({Channel()}, &error)) engine().log().Error("the reminder's channel: " + error);
}

void PuhWWW::Start() {
  if (gnm == nullptr) {
    engine().log().Error("the reminder has no notification scheduler; no reminder time is worked out");
    return;
  }
  OnInstPuh();
  ISettings& settings = engine().settings();
  boolPuh = settings.GetInt(kRemindersOffKey);

  const DateTimeFormat format = Format();
  const LocalDateTime now = Now();
  if (!Calendar::IsValid(now)) {
    engine().log().Error("the clock gives no real date and time; no reminder is worked out");
    return;
  }
  // The stored text is in the device's form, so after a change of locale it may no longer parse.
  // It then counts as not stored.
  const std::optional<LocalDateTime> stored = format.Parse(settings.GetString(kTimeKey));
  // The fallback is earlier than any time NewReminderTime gives, as that is at least two hours on
  // from the current hour. A start without a stored time therefore always stores one.
  const LocalDateTime last = stored ? *stored : NextFullHour(now);
  const LocalDateTime next = NewReminderTime(now, engine().random().Stream(RandomSource::kReminders));
  // At most about a month ahead, well inside 32 bits.
  timePuh = static_cast<std::int32_t>(Calendar::SecondsBetween(now, next));

  ILog& log = engine().log();
  log.Info(std::to_string(timePuh));
  log.Info(format.Format(last) + " dtst");
  log.Info(format.Format(next) + "now");

  // Stored whenever the new time is later, whether reminders are on or off; only the
  // scheduling depends on the switch.
  const std::string told = "reminder: the new time " + format.Format(next) + " (in " + std::to_string(timePuh) +
                           " s) against the last one, " + format.Format(last);
  // Equal times count as not later. With 17:00 stored, a start at 14:10 that draws 3 changes
  // nothing, while one at 15:05 that draws 3 gives 18:00 and goes on.
  if (!Calendar::IsLater(next, last)) {
    log.Info(told + ": not later, so nothing is stored or scheduled");
    return;
  }
  settings.SetString(kTimeKey, format.Format(next));
  log.Info(std::to_string(boolPuh));
  log.Info(told + (boolPuh == 0 ? ": stored and scheduled" : ": stored; reminders are off, so none is scheduled"));
  if (boolPuh == 0) Puh(next);
}

// Here t is only displayed. The delivery time is the clock's present time plus timePuh, so timePuh
// must be set first, as Start does. At 14:30:20 with t at 17:00:00 it is 8980.
void PuhWWW::Puh(const LocalDateTime& t) {
  if (te != nullptr) te->SetText(Format().Format(t));
  const std::int32_t drawn =
      engine().random().Stream(RandomSource::kReminders).Range(0, static_cast<std::int32_t>(rusPuhText.size()));
  // Keeps the index within the seven texts whatever is drawn: 7 becomes 6 and a negative number
  // becomes 0. The limit comes from rusPuhText but serves enPuhText too, so both must keep the
  // same length.
  const std::size_t index = drawn > 0 ? std::min(static_cast<std::size_t>(drawn), rusPuhText.size() - 1) : 0;
  const bool russian = engine().settings().GetString(kLanguageKey) == "ru_RU";
  const std::array<std::string, 7>& texts = russian ? rusPuhText : enPuhText;
  CreateNotification(kTitle, texts[index], Calendar::AddSeconds(Now(), timePuh));
}

// Fills in only title, body and time; the id and channel stay as the scheduler set them.
void PuhWWW::CreateNotification(std::string_view title, std::string_view body, const LocalDateTime& time) {
  if (gnm == nullptr) return;
  std::optional<GameNotification> n = gnm->CreateNotification();
  if (!n) return;
  n->title = title;
  n->body = body;
  n->deliveryTime = time;
  std::string error;
  if (!gnm->ScheduleNotification(*n, &error)) engine().log().Error("the reminder was not scheduled: " + error);
}

}  // namespace bw

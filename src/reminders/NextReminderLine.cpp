// The next reminder's line.
#include "reminders/NextReminderLine.h"

#include <utility>

#include "reminders/Calendar.h"

namespace bw {

std::optional<LocalDateTime> NextReminderLine::EarliestAfter(const std::vector<LocalDateTime>& times,
                                                            const LocalDateTime& now) {
  std::optional<LocalDateTime> earliest;
  for (const LocalDateTime& t : times)
    if (Calendar::IsValid(t) && Calendar::IsLater(t, now) && (!earliest || Calendar::IsLater(*earliest, t))) earliest = t;
  return earliest;
}

LocalDateTime NextReminderLine::Now() const {
  const IClock* clock = engine().services().clock.get();
  return clock ? clock->LocalNow() : LocalDateTime{};
}

void NextReminderLine::Start() { Refresh(); }

// A reminder shown while the game runs leaves the line: the next one (or none) takes its place.
// The clock is asked once a second or so, not every frame.
void NextReminderLine::Update() {
  if (!shown_ || ++frames_ % kFramesBetweenLooks != 0) return;
  const LocalDateTime now = Now();
  if (!Calendar::IsValid(now) || !Calendar::IsLater(*shown_, now)) Refresh();
}

void NextReminderLine::Refresh() {
  if (line == nullptr) return;
  std::string out;
  Write(out);
  line->SetText(std::move(out));
}

void NextReminderLine::Write(std::string& out) {
  const auto say = [this](std::string_view key) { return text ? text(key) : std::string(key); };
  shown_.reset();
  if (engine().settings().GetInt(PuhWWW::kRemindersOffKey) != 0) {
    out = say(kOffKey);
    return;
  }
  const INotificationScheduler* scheduler = reminder ? reminder->gnm : nullptr;
  const LocalDateTime now = Now();
  if (scheduler != nullptr && Calendar::IsValid(now)) shown_ = EarliestAfter(scheduler->PendingDeliveryTimes(), now);
  out = shown_ ? reminder->Format().Format(*shown_) : say(kNoneKey);
}

}  // namespace bw

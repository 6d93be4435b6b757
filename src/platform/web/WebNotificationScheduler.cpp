// Handing the reminders to the service worker.
#include "platform/web/WebNotificationScheduler.h"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(void, bw_hand_reminder, (double id, const char* channel, const char* title, const char* body, const int* at), {
  const t = [0, 1, 2, 3, 4, 5].map(function (i) { return HEAP32[(at >> 2) + i]; });
  Module.brumewickReminders.schedule({
    id: id, channel: UTF8ToString(channel), title: UTF8ToString(title), body: UTF8ToString(body),
    at: new Date(t[0], t[1] - 1, t[2], t[3], t[4], t[5]).getTime(),
  });
});
// clang-format on
}  // namespace

namespace bw::platform {

// Must succeed before the first reminder is scheduled if that is to carry a channel name; a
// failure or an empty list leaves channelName_ as it was.
bool WebNotificationScheduler::Initialize(const std::vector<NotificationChannel>& channels, std::string* error) {
  if (!kept_->Initialize(channels, error)) return false;
  // Only the first channel's name is kept, and every reminder is handed over under it.
  if (!channels.empty()) channelName_ = channels.front().name;
  return true;
}

bool WebNotificationScheduler::ScheduleNotification(const GameNotification& notification, std::string* error) {
  if (!kept_->ScheduleNotification(notification, error)) return false;
  const LocalDateTime& t = notification.deliveryTime;
  // In the order the script reads them. The month goes over as 1 to 12, and the script takes one
  // off because a JavaScript Date counts months from 0.
  const int at[6] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
  // Nothing comes back from the page, so the result speaks for the kept scheduler alone. As a
  // double the id is exact up to 2^53.
  bw_hand_reminder(static_cast<double>(notification.id), channelName_.c_str(), notification.title.c_str(),
                   notification.body.c_str(), at);
  return true;
}

}  // namespace bw::platform

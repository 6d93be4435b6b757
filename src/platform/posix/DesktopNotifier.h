// DesktopNotifier: shows a notification that has come due through the desktop's notification
// service (notify-send), started without a shell; title and body go as plain arguments. It waits
// for notify-send to end, a few seconds at most, and counts the notification shown only when
// notify-send says it was (exit status 0).
#pragma once

#include "engine/services/NotificationScheduler.h"

namespace bw::platform {

class DesktopNotifier : public INotificationPresenter {
 public:
  static constexpr int kTimeoutMilliseconds = 10'000;

  bool Show(const NotificationChannel& channel, const GameNotification& notification,
            std::string* error = nullptr) override;
};

}  // namespace bw::platform

// DesktopNotifier: shows a notification that has come due through the desktop's notification
// service (notify-send), started without a shell; title and body go as plain arguments.
#pragma once

#include "engine/services/NotificationScheduler.h"

namespace bw::platform {

class DesktopNotifier : public INotificationPresenter {
 public:
  bool Show(const NotificationChannel& channel, const GameNotification& notification) override;
};

}  // namespace bw::platform

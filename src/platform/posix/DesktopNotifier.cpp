// Notifications on the desktop.
#include "platform/posix/DesktopNotifier.h"

#include "platform/posix/DetachedProcess.h"

namespace bw::platform {

// After "--" a title or body that starts with a dash is still a title or body, not an option.
bool DesktopNotifier::Show(const NotificationChannel& channel, const GameNotification& notification,
                           std::string* error) {
  const char* urgency = channel.importance == NotificationChannel::Importance::High ? "--urgency=critical"
                        : channel.importance == NotificationChannel::Importance::Low ? "--urgency=low"
                                                                                      : "--urgency=normal";
  return RunToEnd("notify-send", {"--app-name=Brumewick", urgency, "--", notification.title, notification.body},
                  kTimeoutMilliseconds, error);
}

}  // namespace bw::platform

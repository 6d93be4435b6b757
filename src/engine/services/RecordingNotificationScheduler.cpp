// The recording scheduler.
#include "engine/services/RecordingNotificationScheduler.h"

namespace bw {

// Records channels and notifications without showing anything. A non-empty channel list is itself
// the initialised state, which is why an empty list is refused and why creating and scheduling
// both test it first. The comparison with a repeated list includes the order of the channels.
bool RecordingNotificationScheduler::Initialize(const std::vector<NotificationChannel>& newChannels, std::string* error) {
  ++initializeCalls;
  if (!channels.empty()) {
    if (channels == newChannels) return true;
    if (error) *error = "the notification scheduler is already initialised with other channels";
    return false;
  }
  if (newChannels.empty()) {
    if (error) *error = "no notification channel to register";
    return false;
  }
  channels = newChannels;
  return true;
}

std::optional<GameNotification> RecordingNotificationScheduler::CreateNotification() {
  if (channels.empty() || givesNoNotification) return std::nullopt;
  GameNotification n;
  // The id is used up here, even if the notification is never scheduled.
  n.id = nextId_++;
  n.channel = channels.front().id;
  return n;
}

bool RecordingNotificationScheduler::ScheduleNotification(const GameNotification& notification, std::string* error) {
  if (channels.empty()) {
    if (error) *error = "the notification scheduler is not initialised";
    return false;
  }
  // Stored as given, without a check for duplicates: scheduling one notification twice leaves two
  // pending times.
  scheduled.push_back(notification);
  return true;
}

}  // namespace bw

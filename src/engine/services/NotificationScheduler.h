// INotificationScheduler: what the game needs of the platform's local-notification scheduler.
// It is initialised with the notification channels, which registers them with the system;
// after that it gives empty notifications, and a scheduled one is shown by the system at its
// delivery time. GameNotification and NotificationChannel are the plain records it works with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Clock.h"

namespace bw {

struct NotificationChannel {
  enum class Importance { Low, Default, High };  // High pops the notification up on screen
  enum class LockScreen { Secret, Private, Public };  // Public shows it in full on the lock screen

  std::string id, name, description;
  Importance importance = Importance::Default;
  bool showsBadge = false;         // a badge on the app's icon
  bool vibrates = false;           // with the system's vibration pattern
  bool usesLight = false;          // the notification light
  bool bypassesDoNotDisturb = false;
  LockScreen lockScreen = LockScreen::Private;
  friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

struct GameNotification {
  std::int64_t id = 0;   // given by the scheduler
  std::string channel;   // the channel it goes out on, given by the scheduler
  std::string title, body;
  LocalDateTime deliveryTime;
  friend bool operator==(const GameNotification&, const GameNotification&) = default;
};

class INotificationScheduler {
 public:
  virtual ~INotificationScheduler() = default;
  // Registers the channels. A scheduler is initialised once: a second call with the channels it
  // already has changes nothing and succeeds (each entry into the game registers them again);
  // one with other channels is refused with false and *error saying so, and the first stay.
  virtual bool Initialize(const std::vector<NotificationChannel>& channels, std::string* error = nullptr) = 0;
  virtual bool Initialized() const = 0;
  // A new, empty notification on the first channel; none before initialisation.
  virtual std::optional<GameNotification> CreateNotification() = 0;
  // Hands the notification over for its delivery time; false with *error when it is not taken.
  virtual bool ScheduleNotification(const GameNotification& notification, std::string* error = nullptr) = 0;
  // The delivery times of the notifications handed over and not shown yet, in no particular order.
  virtual std::vector<LocalDateTime> PendingDeliveryTimes() const = 0;
};

// What shows a notification that has come due on a desktop, where the game itself keeps the
// pending ones: the system's notification service.
class INotificationPresenter {
 public:
  virtual ~INotificationPresenter() = default;
  // True only once it has been shown; false with *error (one line) when it could not be, and the
  // notification then stays pending.
  virtual bool Show(const NotificationChannel& channel, const GameNotification& notification,
                    std::string* error = nullptr) = 0;
};

}  // namespace bw

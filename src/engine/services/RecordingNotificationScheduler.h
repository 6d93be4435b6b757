// RecordingNotificationScheduler: a scheduler that only keeps what it is given, for tests and for
// runs without a system to show notifications.
#pragma once

#include "engine/services/NotificationScheduler.h"

namespace bw {

class RecordingNotificationScheduler : public INotificationScheduler {
 public:
  bool Initialize(const std::vector<NotificationChannel>& newChannels, std::string* error = nullptr) override;
  bool Initialized() const override { return !channels.empty(); }
  std::optional<GameNotification> CreateNotification() override;
  bool ScheduleNotification(const GameNotification& notification, std::string* error = nullptr) override;
  // Everything scheduled: nothing here is ever shown.
  std::vector<LocalDateTime> PendingDeliveryTimes() const override {
    std::vector<LocalDateTime> times;
    for (const GameNotification& n : scheduled) times.push_back(n.deliveryTime);
    return times;
  }

  std::vector<NotificationChannel> channels;
  std::vector<GameNotification> scheduled;
  int initializeCalls = 0;
  bool givesNoNotification = false;  // as a scheduler that has none to give

 private:
  std::int64_t nextId_ = 1;
};

}  // namespace bw

// NotificationRecorder: a notification scheduler that hands everything to another one and keeps
// the notifications that one took during this run, so the runner can show what a script made the
// game schedule.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/NotificationScheduler.h"

namespace bw::headless {

class NotificationRecorder : public INotificationScheduler {
 public:
  explicit NotificationRecorder(std::shared_ptr<INotificationScheduler> inner) : inner_(std::move(inner)) {}

  bool Initialize(const std::vector<NotificationChannel>& channels, std::string* error = nullptr) override;
  bool Initialized() const override;
  std::optional<GameNotification> CreateNotification() override;
  bool ScheduleNotification(const GameNotification& notification, std::string* error = nullptr) override;
  std::vector<LocalDateTime> PendingDeliveryTimes() const override { return inner_->PendingDeliveryTimes(); }

  // The notifications the inner scheduler took this run, in the order they came.
  const std::vector<GameNotification>& scheduled() const { return scheduled_; }
  INotificationScheduler& inner() const { return *inner_; }

 private:
  std::shared_ptr<INotificationScheduler> inner_;
  std::vector<GameNotification> scheduled_;
};

}  // namespace bw::headless

// The reminders in the browser. Every notification is kept by the scheduler it wraps (the one that
// lists the pending notifications in the data folder, as on the desktop); where the browser
// allows notifications, it is also handed to the page's service worker, which shows it at its
// delivery time (Reminders.js, sw.js). Where it does not, or before the player has allowed them,
// the notification stays kept and listed only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/NotificationScheduler.h"

namespace bw::platform {

class WebNotificationScheduler : public INotificationScheduler {
 public:
  explicit WebNotificationScheduler(std::shared_ptr<INotificationScheduler> kept) : kept_(std::move(kept)) {}

  bool Initialize(const std::vector<NotificationChannel>& channels, std::string* error = nullptr) override;
  bool Initialized() const override { return kept_->Initialized(); }
  std::optional<GameNotification> CreateNotification() override { return kept_->CreateNotification(); }
  // Kept first; handed to the service worker only when the kept scheduler took it.
  bool ScheduleNotification(const GameNotification& notification, std::string* error = nullptr) override;
  std::vector<LocalDateTime> PendingDeliveryTimes() const override { return kept_->PendingDeliveryTimes(); }

  INotificationScheduler& kept() const { return *kept_; }

 private:
  std::shared_ptr<INotificationScheduler> kept_;
  std::string channelName_;
};

}  // namespace bw::platform

// Passing notifications on and keeping the ones taken.
#include "headless/NotificationRecorder.h"

namespace bw::headless {

bool NotificationRecorder::Initialize(const std::vector<NotificationChannel>& channels, std::string* error) {
  return inner_->Initialize(channels, error);
}

bool NotificationRecorder::Initialized() const { return inner_->Initialized(); }

std::optional<GameNotification> NotificationRecorder::CreateNotification() { return inner_->CreateNotification(); }

// One the inner scheduler refuses was never scheduled, and is not recorded.
bool NotificationRecorder::ScheduleNotification(const GameNotification& notification, std::string* error) {
  if (!inner_->ScheduleNotification(notification, error)) return false;
  scheduled_.push_back(notification);
  return true;
}

}  // namespace bw::headless

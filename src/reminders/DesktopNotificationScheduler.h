// DesktopNotificationScheduler: the desktop's scheduler. It keeps the registered channels and the
// pending notifications as one JSON file in the data folder, rewritten atomically on every change,
// so they survive the game being closed. Showing a due notification is the platform's part: a
// front end hands DeliverDue an INotificationPresenter that talks to the desktop's notification
// service.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"
#include "engine/services/Storage.h"
#include "engine/services/NotificationScheduler.h"

namespace bw {

// Shows one notification at once; implemented by the platform.

class DesktopNotificationScheduler : public INotificationScheduler {
 public:
  static constexpr const char* kFileName = "notifications.json";

  struct Document {
    std::vector<NotificationChannel> channels;
    std::vector<GameNotification> notifications;
    friend bool operator==(const Document&, const Document&) = default;
  };

  // Reads the file left by earlier runs. A broken file is logged and kept aside under a
  // ".broken" name, and the scheduler starts with nothing pending.
  DesktopNotificationScheduler(IStorage& storage, ILog& log);

  bool Initialize(const std::vector<NotificationChannel>& channels, std::string* error = nullptr) override;
  bool Initialized() const override { return initialized_; }
  std::optional<GameNotification> CreateNotification() override;
  // Refuses a notification before initialisation or with a delivery time that is not a real
  // date. One that is taken stays pending for this run even when the file cannot be written
  // (that is logged); the next write that succeeds stores it.
  bool ScheduleNotification(const GameNotification& notification, std::string* error = nullptr) override;
  std::vector<LocalDateTime> PendingDeliveryTimes() const override;

  // The pending notifications in the order they were scheduled, and the channels they use.
  const std::vector<GameNotification>& Pending() const { return doc_.notifications; }
  const std::vector<NotificationChannel>& Channels() const { return doc_.channels; }

  // Hands every notification whose delivery time has come (not later than `now`) to the
  // presenter, earliest first; those it shows leave the list. Returns how many were shown.
  std::size_t DeliverDue(const LocalDateTime& now, INotificationPresenter& presenter);

  std::string Path() const;
  static std::string Write(const Document& doc);
  // nullopt with *error (one line) when the text is not such a document.
  static std::optional<Document> Parse(std::string_view text, std::string* error);

 private:
  void Store();
  bool KeepAside(const std::optional<std::string>& text, std::string* aside);

  IStorage& storage_;
  ILog& log_;
  Document doc_;
  bool initialized_ = false;
  std::vector<NotificationChannel> registered_;  // what this run registered
  bool mustNotWrite_ = false;
  std::int64_t nextId_ = 1;
};

}  // namespace bw

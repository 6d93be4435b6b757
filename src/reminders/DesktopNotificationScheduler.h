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

  // A notification whose delivery time has come, with the channel it goes out on.
  struct DueNotification {
    NotificationChannel channel;
    GameNotification notification;
  };
  // Every pending notification whose delivery time has come (not later than `now`), earliest
  // first. Nothing changes until Settle is told which of them were shown.
  std::vector<DueNotification> DueAt(const LocalDateTime& now) const;

  // What became of one notification handed to the presenter.
  struct Outcome {
    std::int64_t id = 0;
    bool shown = false;
    std::string why;  // when not shown
  };
  // Hands each notification to the presenter, in order. It touches no scheduler, so it may run
  // on a thread of its own while the game goes on (the presenter may wait for the desktop).
  static std::vector<Outcome> Show(const std::vector<DueNotification>& due, INotificationPresenter& presenter);

  struct Delivery {
    std::size_t shown = 0;
    std::size_t notShown = 0;  // they stay pending, for a later try
    std::string firstFailure;  // why the first of those could not be shown
    bool stored = true;        // the list without the shown ones reached the file
  };
  // The shown ones leave the list and the file follows; those not shown stay pending for a later
  // try, each logged. When the file cannot be written (logged), a later run may show the shown
  // ones again, but none is lost.
  Delivery Settle(const std::vector<Outcome>& outcomes);
  // Show and Settle in one: every notification that has come due to the presenter, earliest first.
  Delivery DeliverDue(const LocalDateTime& now, INotificationPresenter& presenter);

  std::string Path() const;
  static std::string Write(const Document& doc);
  // nullopt with *error (one line) when the text is not such a document.
  static std::optional<Document> Parse(std::string_view text, std::string* error);

 private:
  bool Store();
  std::int64_t TakeId();
  bool KeepAside(const std::optional<std::string>& text, std::string* aside);

  IStorage& storage_;
  ILog& log_;
  Document doc_;
  bool initialized_ = false;
  std::vector<NotificationChannel> registered_;  // what this run registered
  bool mustNotWrite_ = false;
  std::int64_t nextId_ = 1;  // where the search for a free id starts
};

}  // namespace bw

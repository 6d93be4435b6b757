// PuhWWW: the reminder. Each time it starts it works out one reminder time a few hours ahead (or
// the next morning, or the first day of the next month), remembers it in the stored
// "timePuhUv1", and unless the player has switched reminders off ("puhGameR" not 0) hands one
// notification with a random text in the player's language to the notification scheduler.
// Depends on the engine's settings, clock, locale, random streams and log, and on the scheduler.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/services/NotificationScheduler.h"
#include "engine/widgets/Text.h"
#include "reminders/DateTimeFormat.h"

namespace bw {

class PuhWWW : public Component {
 public:
  static constexpr std::string_view kRemindersOffKey = keys::kPuhGameR;
  static constexpr std::string_view kTimeKey = keys::kTimePuhUv1;
  static constexpr std::string_view kLanguageKey = keys::kLanguage;
  static constexpr std::string_view kTitle = "Brumewick";

  // Scene-supplied.
  Text* te = nullptr;                     // shows the time of the reminder last scheduled
  INotificationScheduler* gnm = nullptr;  // receives the channel and the notifications

  // State.
  std::int32_t timePuh = 0;  // whole seconds from the moment of computing to the new time
  std::int32_t boolPuh = 0;  // the stored "puhGameR"; 0 means reminders on

  std::array<std::string, 7> rusPuhText = {
      "Пошли строить новые схемы",
      "Бросай все и давай играть :) ",
      "Я хочу играть",
      "Может сыграем в Brumewick",
      "Играть это весело, может поиграем :)",
      "реактор сам себя не построит, ты нам нужен",
      "очень важно чтобы реактор продолжал работать",
  };
  std::array<std::string, 7> enPuhText = {
      "Let's go build new schemes",
      "Drop everything and let's play :) ",
      "I want to play",
      "Maybe we can play in Brumewick",
      "It's fun to play, maybe we'll play :)",
      "The reactor won't build itself, we need you",
      "it is very important that the reactor continues to work",
  };

  // The one channel, "nativ".
  static NotificationChannel Channel();
  // Registers the channel with the scheduler.
  void OnInstPuh();
  // Writes t into te, draws the text and schedules one notification for now + timePuh seconds.
  void Puh(const LocalDateTime& t);
  // Asks the scheduler for a notification; with none, nothing happens.
  void CreateNotification(std::string_view title, std::string_view body, const LocalDateTime& time);

  // The form "timePuhUv1" and te are written in: the device's date and time form.
  DateTimeFormat Format() const;

 protected:
  void Start() override;

 private:
  LocalDateTime Now() const;
};

}  // namespace bw

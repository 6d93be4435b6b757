// NextReminderLine: the settings panel's line that says when the next reminder comes: the time of
// the earliest one the scheduler still holds, or that reminders are off, or that none is pending
// (a start whose new time was not later than the stored one schedules nothing). It is written
// afresh when the scene starts, when the switch changes, when the language changes and when the
// time it shows has come.
// Depends on PuhWWW (its scheduler and date format) and the engine's settings and clock.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/widgets/Text.h"
#include "reminders/PuhWWW.h"

namespace bw {

class NextReminderLine : public Component {
 public:
  static constexpr std::string_view kOffKey = "nextReminderOff";
  static constexpr std::string_view kNoneKey = "nextReminderNone";

  // Scene-supplied.
  Text* line = nullptr;
  const PuhWWW* reminder = nullptr;
  // The text of a key in the player's language; the key itself when unset.
  std::function<std::string(std::string_view key)> text;

  // Says anew what the next reminder is.
  void Refresh();

  // The earliest of `times` later than `now`.
  static std::optional<LocalDateTime> EarliestAfter(const std::vector<LocalDateTime>& times, const LocalDateTime& now);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Write(std::string& out);
  LocalDateTime Now() const;

  static constexpr int kFramesBetweenLooks = 60;
  std::optional<LocalDateTime> shown_;  // the time on the line, if it shows one
  int frames_ = 0;
};

}  // namespace bw

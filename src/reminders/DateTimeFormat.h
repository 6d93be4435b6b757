// DateTimeFormat: a local date and time written and read in one pattern, the device's general
// date-and-time form (its short date, a blank, its long time). Every pattern reads back exactly
// what it writes; any other text, or a date that does not exist, does not read.
// Pattern letters: yyyy, M, MM, d, dd, H, HH, h, hh, mm, ss, tt (AM/PM); anything else is literal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Clock.h"

namespace bw {

class DateTimeFormat {
 public:
  explicit DateTimeFormat(std::string pattern) : pattern_(std::move(pattern)) {}

  // The device's form for a locale as "en_US" or "ru_RU"; a language without a form of its own
  // gets the invariant "MM/dd/yyyy HH:mm:ss".
  static DateTimeFormat ForLocale(std::string_view locale);
  // Year, month, day, 'T' and time, the form of files: "2024-05-10T16:00:00".
  static DateTimeFormat Iso();

  // t must be a valid date and time (Calendar::IsValid).
  std::string Format(const LocalDateTime& t) const;
  std::optional<LocalDateTime> Parse(std::string_view text) const;
  const std::string& pattern() const { return pattern_; }

 private:
  std::string pattern_;
};

}  // namespace bw

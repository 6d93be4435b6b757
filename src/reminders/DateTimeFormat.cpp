// Writing and reading a date and time by pattern.
#include "reminders/DateTimeFormat.h"

#include <cstddef>

#include "reminders/Calendar.h"

namespace bw {

namespace {
// The pattern's next field: a run of one letter, or one literal character.
struct Field {
  char letter;  // 0 for a literal
  std::size_t count;
  char literal;
};

// `at` must lie inside the pattern. The count is how far the caller moves on, so "yyyy" is one
// field of 4. Case matters: 't' is the AM/PM field, while the 'T' of the ISO pattern is a literal.
Field NextField(std::string_view pattern, std::size_t at) {
  const char c = pattern[at];
  if (c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 't') {
    std::size_t n = 1;
    while (at + n < pattern.size() && pattern[at + n] == c) ++n;
    return {c, n, 0};
  }
  return {0, 1, c};
}

// Pads but never cuts: 7 at width 2 gives "07", 2024 at width 2 stays "2024".
void AppendNumber(std::string& out, int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

// Reads `min` to `max` digits at `at`; false when there are fewer than `min`.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t min, std::size_t max, int& value) {
  // Takes as many digits as it may, up to `max`. `at` moves only on success, but `value` is
  // overwritten either way.
  std::size_t n = 0;
  value = 0;
  while (n < max && at + n < text.size() && text[at + n] >= '0' && text[at + n] <= '9') {
    value = value * 10 + (text[at + n] - '0');
    ++n;
  }
  if (n < min) return false;
  at += n;
  return true;
}
}  // namespace

DateTimeFormat DateTimeFormat::ForLocale(std::string_view locale) {
  const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
  // "en_GB.UTF-8" gives "en" and "GB". A bare "en" has an empty region and falls through to the
  // month-first pattern with AM and PM.
  const std::string_view region = locale.size() > language.size() ? locale.substr(language.size() + 1, 2) : "";
  if (language == "en") {
    if (region == "GB" || region == "IE" || region == "NZ" || region == "AU") return DateTimeFormat("dd/MM/yyyy HH:mm:ss");
    return DateTimeFormat("M/d/yyyy h:mm:ss tt");
  }
  if (language == "ru" || language == "uk" || language == "be") return DateTimeFormat("dd.MM.yyyy H:mm:ss");
  if (language == "de" || language == "pl" || language == "cs") return DateTimeFormat("dd.MM.yyyy HH:mm:ss");
  if (language == "fr" || language == "es" || language == "it" || language == "pt") return DateTimeFormat("dd/MM/yyyy HH:mm:ss");
  return DateTimeFormat("MM/dd/yyyy HH:mm:ss");
}

DateTimeFormat DateTimeFormat::Iso() { return DateTimeFormat("yyyy-MM-ddTHH:mm:ss"); }

std::string DateTimeFormat::Format(const LocalDateTime& t) const {
  std::string out;
  for (std::size_t at = 0; at < pattern_.size();) {
    const Field f = NextField(pattern_, at);
    at += f.count;
    // A run longer than two letters still pads to two; the year ignores this and is padded to
    // four.
    const std::size_t width = f.count >= 2 ? 2 : 1;
    switch (f.letter) {
      case 'y': AppendNumber(out, t.year, 4); break;
      case 'M': AppendNumber(out, t.month, width); break;
      case 'd': AppendNumber(out, t.day, width); break;
      case 'H': AppendNumber(out, t.hour, width); break;
      // Midnight and noon are both written as 12, and 13 becomes 1; only the 't' field tells the
      // halves of the day apart.
      case 'h': AppendNumber(out, t.hour % 12 == 0 ? 12 : t.hour % 12, width); break;
      case 'm': AppendNumber(out, t.minute, width); break;
      case 's': AppendNumber(out, t.second, width); break;
      case 't': out += t.hour < 12 ? "AM" : "PM"; break;
      default: out += f.literal; break;
    }
  }
  return out;
}

// Walks the pattern with the same NextField as Format, so both agree on where each field ends. Any
// field that doesn't match ends the attempt with nullopt.
std::optional<LocalDateTime> DateTimeFormat::Parse(std::string_view text) const {
  LocalDateTime t;
  // -1 marks a field not seen. The hour is put together after the loop, because 'tt' may come
  // after 'h' in the pattern.
  int hour12 = -1;  // from 'h', completed by 'tt'
  int pm = -1;
  std::size_t pos = 0;
  for (std::size_t at = 0; at < pattern_.size();) {
    const Field f = NextField(pattern_, at);
    at += f.count;
    // One letter reads one or two digits, two letters exactly two; the year exactly four.
    const std::size_t min = f.count >= 2 ? 2 : 1;
    bool ok = true;
    switch (f.letter) {
      case 'y': ok = ReadNumber(text, pos, 4, 4, t.year); break;
      case 'M': ok = ReadNumber(text, pos, min, 2, t.month); break;
      case 'd': ok = ReadNumber(text, pos, min, 2, t.day); break;
      case 'H': ok = ReadNumber(text, pos, min, 2, t.hour); break;
      // The range is checked here because the % 12 further down would quietly turn 13 into 1.
      case 'h': ok = ReadNumber(text, pos, min, 2, hour12) && hour12 >= 1 && hour12 <= 12; break;
      case 'm': ok = ReadNumber(text, pos, min, 2, t.minute); break;
      case 's': ok = ReadNumber(text, pos, min, 2, t.second); break;
      case 't':
        if (text.substr(pos, 2) == "AM")
          pm = 0;
        else if (text.substr(pos, 2) == "PM")
          pm = 1;
        else
          ok = false;
        // May step past the end when the marker is missing, but `ok` is false then and the loop is
        // left before `pos` is used again.
        pos += 2;
        break;
      default: ok = pos < text.size() && text[pos] == f.literal; ++pos; break;
    }
    if (!ok) return std::nullopt;
  }
  // Text left over after the last field is refused.
  if (pos != text.size()) return std::nullopt;
  if (hour12 >= 0) {
    if (pm < 0) return std::nullopt;
    // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
    t.hour = hour12 % 12 + (pm == 1 ? 12 : 0);
  }
  // The fields were read one by one, so a month of 13 or a 30th of February is caught only here.
  if (!Calendar::IsValid(t)) return std::nullopt;
  // Written again it must give the same text: "1/05/2024" is not how this form writes a date.
  if (Format(t) != text) return std::nullopt;
  return t;
}

}  // namespace bw

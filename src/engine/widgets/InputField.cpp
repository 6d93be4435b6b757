// Typing into an input field, one UTF-8 character at a time.
#include "engine/widgets/InputField.h"

namespace bw {

namespace {
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at the start of `s`, or 0 when it is not one
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF).
std::size_t CharLength(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  std::size_t n = 0;
  char32_t c = 0;
  if (b0 < 0x80) return 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    c = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    c = b0 & 0x07;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[k]);
    if (!IsContinuation(b)) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  if ((n == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (n == 4 && (c < 0x10000 || c > 0x10FFFF))) return 0;
  return n;
}
}  // namespace

void InputField::Type(std::string_view typed) {
  const std::string before = text;
  while (!typed.empty()) {
    const auto b = static_cast<unsigned char>(typed[0]);
    if (b == 0x08) {
      while (!text.empty() && IsContinuation(static_cast<unsigned char>(text.back()))) text.pop_back();
      if (!text.empty()) text.pop_back();
      typed.remove_prefix(1);
      continue;
    }
    const std::size_t n = CharLength(typed);
    if (n == 0 || b < 0x20 || b == 0x7F) {
      typed.remove_prefix(n == 0 ? 1 : n);
      continue;
    }
    text.append(typed.substr(0, n));
    typed.remove_prefix(n);
  }
  if (text != before && onChanged_) onChanged_(text);
}

std::string InputField::Shown() const {
  if (!masked) return text;
  std::string dots;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) dots += "\u2022";  // one for each character, not each byte
  return dots;
}

}  // namespace bw

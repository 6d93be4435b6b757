// Typing into an input field: UTF-8 text, backspaces over characters of every length, and bytes
// that a keyboard never sends.
#include "engine/widgets/InputField.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

struct TypingCase {
  const char* start;
  std::string typed;
  const char* text;
};

TEST(InputFieldTest, Typing) {
  const TypingCase cases[] = {
      {"", "Brumewick", "Brumewick"},
      {"ab", "\b", "a"},
      {"", "\b\b", ""},
      {"Реактор", "\b", "Реакто"},                 // two bytes
      {"€5", "\b\b", ""},                          // three bytes
      {"go🙂", "\b", "go"},                        // four bytes
      {"x", "y\bz", "xz"},
      {"", "one\ntwo\tthree\x7f", "onetwothree"},  // one line: other controls are left out
      {"", std::string("a\0b", 3), "ab"},
      {"", "a\xff" "b\xc3" "c", "abc"},            // not UTF-8, and a cut sequence
      {"", "\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80ok", "ok"},  // overlong, surrogate, past U+10FFFF
      {"", "\x80\x80z", "z"},                      // stray continuation bytes
  };
  for (const TypingCase& c : cases) {
    InputField field;
    field.text = c.start;
    field.Type(c.typed);
    EXPECT_EQ(field.text, c.text) << c.start << " + " << c.typed;
  }
}

TEST(InputFieldTest, TellsWhenTheTextChanged) {
  InputField field;
  int changes = 0;
  std::string seen;
  field.OnValueChanged([&](const std::string& t) {
    ++changes;
    seen = t;
  });
  field.Type("ab");
  field.Type("\n");   // nothing changes
  field.Type("\b");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(seen, "a");
}

}  // namespace
}  // namespace bw

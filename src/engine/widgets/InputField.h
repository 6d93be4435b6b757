// Text input field: what the player typed. It takes the keyboard while it has the focus, which a
// press on it gives and a press anywhere else takes away.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Component.h"

namespace bw {

class InputField : public Component {
 public:
  std::string text;
  // A secret (a password): what a renderer is given is one dot for each character typed.
  bool masked = false;

  // What the field shows: the text, or its dots.
  std::string Shown() const;

  bool isFocused() const { return focused_; }
  void OnValueChanged(std::function<void(const std::string&)> h) { onChanged_ = std::move(h); }

  // Typed UTF-8 text: a backspace (U+0008) deletes the last character; other control characters
  // and bytes that are not UTF-8 are left out, so the text stays one line of valid UTF-8.
  void Type(std::string_view typed);

 private:
  friend class InputRouter;
  bool focused_ = false;
  std::function<void(const std::string&)> onChanged_;
};

}  // namespace bw

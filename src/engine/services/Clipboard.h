// Clipboard: the system's clipboard for plain text, so that the player can copy a text out of the
// game and paste one in (a layout code from a chat). A window front end gives the system's; a
// system without one gets NullClipboard, tests and the headless runner MemoryClipboard.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bw {

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  // The text on the clipboard (UTF-8), or nullopt when it holds no text or cannot be read.
  virtual std::optional<std::string> GetText() = 0;
  // Puts the text on the clipboard in place of what it held; false when the system refused.
  virtual bool SetText(std::string_view text) = 0;
};

// No clipboard: nothing to paste, and a copy is refused.
class NullClipboard : public IClipboard {
 public:
  std::optional<std::string> GetText() override { return std::nullopt; }
  bool SetText(std::string_view) override { return false; }
};

// A clipboard in memory, for tests and the headless runner.
class MemoryClipboard : public IClipboard {
 public:
  std::optional<std::string> GetText() override { return text; }
  bool SetText(std::string_view t) override {
    text = std::string(t);
    return true;
  }
  std::optional<std::string> text;
};

}  // namespace bw

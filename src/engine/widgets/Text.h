// Text widget. Its text is either set outright or rendered on demand from a source, so that a
// label refreshed many times between two looks is formatted once, when it is read or drawn.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/widgets/Color.h"

namespace bw {

enum class TextAlign { Left, Centre, Right };

class Text : public Component {
 public:
  using Source = std::function<void(std::string& out)>;

  // How it is drawn: the renderer picks the size that fits the rectangle.
  Color color = Color::FromBytes(240, 242, 245, 255);
  TextAlign align = TextAlign::Centre;
  bool bold = false;
  float size = 0;  // the largest type size, logical pixels; 0 for what the rectangle's height gives

  const std::string& text() const {
    if (stale_) {
      text_.clear();
      source_(text_);
      stale_ = false;
    }
    return text_;
  }

  void SetText(std::string text) {
    source_ = nullptr;
    stale_ = false;
    text_ = std::move(text);
  }

  // From now on the text is whatever the source writes; Invalidate says it may have changed.
  void SetSource(Source source) {
    source_ = std::move(source);
    stale_ = true;
  }
  void Invalidate() { stale_ = source_ != nullptr; }

 private:
  mutable std::string text_;
  Source source_;
  mutable bool stale_ = false;
};

}  // namespace bw

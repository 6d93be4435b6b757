// Text widget. Its text is either set outright or rendered on demand from a source, so that a
// label refreshed many times between two looks is formatted once, when it is read or drawn.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace bw {

class Text : public Component {
 public:
  using Source = std::function<void(std::string& out)>;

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

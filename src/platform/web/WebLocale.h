// The system's language and number format, as the browser reports them (navigator.language).
#pragma once

#include <string>

#include "engine/services/Locale.h"

namespace bw::platform {

class WebLocale : public ILocale {
 public:
  // Reads navigator.language once ("ru-RU", "en", ...); see ParseLanguageTag.
  WebLocale();
  std::string SystemLanguage() const override { return language_; }
  std::string NumberLocale() const override { return numberLocale_; }

 private:
  std::string language_, numberLocale_;
};

}  // namespace bw::platform

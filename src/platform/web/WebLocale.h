// The system's language and number format, as the browser reports them (navigator.language).
#pragma once

#include <string>

#include "engine/services/Locale.h"

namespace bw::platform {

class WebLocale : public ILocale {
 public:
  // Reads navigator.language once ("ru-RU", "en", ...).
  WebLocale();
  // A browser's language tag as the game's: the language "ru" and the number locale "ru_RU" from
  // "ru-RU"; "en_US" for an empty tag.
  explicit WebLocale(std::string tag);
  std::string SystemLanguage() const override { return language_; }
  std::string NumberLocale() const override { return numberLocale_; }

 private:
  std::string language_, numberLocale_;
};

}  // namespace bw::platform

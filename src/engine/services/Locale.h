// The system's language and number format (read from the system in src/platform).
#pragma once

#include <string>

namespace bw {

class ILocale {
 public:
  virtual ~ILocale() = default;
  // The system language as an ISO 639 code: "ru", "uk", "be", "en", "de", ...
  virtual std::string SystemLanguage() const = 0;
  // The locale whose number format the device uses, as "ru_RU" or "en_US".
  virtual std::string NumberLocale() const = 0;
};

class FixedLocale : public ILocale {
 public:
  explicit FixedLocale(std::string systemLanguage = "en", std::string numberFormatLocale = "en_US")
      : language(std::move(systemLanguage)), numberLocale(std::move(numberFormatLocale)) {}
  std::string SystemLanguage() const override { return language; }
  std::string NumberLocale() const override { return numberLocale; }
  std::string language, numberLocale;
};

}  // namespace bw

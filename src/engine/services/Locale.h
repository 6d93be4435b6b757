// The system's language and number format.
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

// Reads LC_ALL, LC_NUMERIC / LC_MESSAGES and LANG, as a desktop does.
class SystemLocale : public ILocale {
 public:
  std::string SystemLanguage() const override;
  std::string NumberLocale() const override;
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

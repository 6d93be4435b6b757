// The system's language and number format, read from the environment as a desktop does.
#pragma once

#include "engine/services/Locale.h"

namespace bw::platform {

// Reads LC_ALL, LC_NUMERIC / LC_MESSAGES and LANG.
class SystemLocale : public ILocale {
 public:
  std::string SystemLanguage() const override;
  std::string NumberLocale() const override;
};

}  // namespace bw::platform

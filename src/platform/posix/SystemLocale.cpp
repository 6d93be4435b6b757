// The locale variables of the environment.
#include "platform/posix/SystemLocale.h"

#include <cstdlib>

namespace bw::platform {

namespace {
std::string EnvLocale(const char* category) {
  for (const char* name : {"LC_ALL", category, "LANG"}) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') continue;
    std::string l = v;
    // The plain C locale names no language; it is the untranslated, English one.
    if (l == "C" || l == "POSIX" || l.starts_with("C.")) return "en_US";
    return l;
  }
  return "en_US";
}
}  // namespace

std::string SystemLocale::SystemLanguage() const {
  std::string l = EnvLocale("LC_MESSAGES");
  return l.substr(0, l.find_first_of("_.@-"));
}

std::string SystemLocale::NumberLocale() const {
  std::string l = EnvLocale("LC_NUMERIC");
  return l.substr(0, l.find_first_of(".@"));
}

}  // namespace bw::platform

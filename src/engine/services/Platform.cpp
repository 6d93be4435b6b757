// The desktop's clock, locale and browser.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "engine/services/Clock.h"
#include "engine/services/Locale.h"
#include "engine/services/WebOpener.h"

extern char** environ;

namespace bw {

LocalDateTime SystemClock::LocalNow() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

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

bool IWebOpener::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://"))
    rest = url.substr(8);
  else if (url.starts_with("http://"))
    rest = url.substr(7);
  else
    return false;
  if (url.size() > 2048) return false;
  // An address names a host; "https:///etc/passwd" does not.
  if (rest.empty() || rest.find_first_of("/?#") == 0) return false;
  // Only printable ASCII: anything else must come percent-encoded, so that no look-alike of a
  // blank or a control character reaches the browser.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
  return true;
}

bool SystemWebOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) return false;
  std::string address(url);
  char program[] = "xdg-open";
  char* argv[] = {program, address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  pid_t waited = 0;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RecordingWebOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) return false;
  opened.emplace_back(url);
  return true;
}

}  // namespace bw

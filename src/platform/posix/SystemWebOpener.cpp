// The desktop's browser, started through a short-lived intermediate process.
#include "platform/posix/SystemWebOpener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

extern char** environ;

namespace bw::platform {

namespace {

// The program's file as execvp would find it on PATH; empty when there is none.
std::string FindOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr && *path != '\0' ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    std::string candidate = (dir.empty() ? std::string(".") : std::string(dir)) + "/" + std::string(program);
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

pid_t WaitFor(pid_t pid, int* status) {
  pid_t waited = 0;
  do {
    waited = ::waitpid(pid, status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited;
}

}  // namespace

bool SystemWebOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) return false;
  const std::string program = FindOnPath("xdg-open");
  if (program.empty()) return false;
  // Everything the two children use is made here: between a fork and an exec they only call
  // what is safe there (fork, setsid, dup2, execve, write, _exit).
  std::string name = "xdg-open", address(url);
  char* argv[] = {name.data(), address.data(), nullptr};
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

  // The intermediate starts xdg-open and ends at once, so xdg-open is handed to the system,
  // which reaps it; the game only waits for the intermediate.
  const pid_t middle = ::fork();
  if (middle == 0) {
    ::close(report[0]);
    const pid_t browser = ::fork();
    if (browser == 0) {
      ::setsid();
      if (devNull > STDOUT_FILENO) {
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
      }
      ::execve(program.c_str(), argv, environ);
      const int why = errno;
      [[maybe_unused]] const ssize_t sent = ::write(report[1], &why, sizeof why);
      ::_exit(127);
    }
    ::_exit(browser < 0 ? 1 : 0);
  }
  ::close(report[1]);
  if (devNull >= 0) ::close(devNull);
  if (middle < 0) {
    ::close(report[0]);
    return false;
  }
  int status = 0;
  const bool started = WaitFor(middle, &status) == middle && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // The pipe ends empty once xdg-open runs (exec closes its end); a failed exec sends its errno.
  int execError = 0;
  ssize_t n = 0;
  do {
    n = ::read(report[0], &execError, sizeof execError);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  return started && n == 0;
}

}  // namespace bw::platform

// Programs started apart from the game: through a short-lived intermediate process.
#include "platform/posix/DetachedProcess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace bw::platform {

namespace {
pid_t WaitFor(pid_t pid, int* status) {
  pid_t waited = 0;
  do {
    waited = ::waitpid(pid, status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited;
}
}  // namespace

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

bool StartDetached(std::string_view programName, std::vector<std::string> arguments) {
  const std::string program = FindOnPath(programName);
  if (program.empty()) return false;
  // Everything the two children use is made here: between a fork and an exec they only call
  // what is safe there (fork, setsid, dup2, execve, write, _exit).
  std::string name(programName);
  std::vector<char*> argv;
  argv.push_back(name.data());
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

  // The intermediate starts the program and ends at once, so the program is handed to the
  // system, which reaps it; the game only waits for the intermediate.
  const pid_t middle = ::fork();
  if (middle == 0) {
    ::close(report[0]);
    const pid_t started = ::fork();
    if (started == 0) {
      ::setsid();
      if (devNull > STDOUT_FILENO) {
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
      }
      ::execve(program.c_str(), argv.data(), environ);
      const int why = errno;
      [[maybe_unused]] const ssize_t sent = ::write(report[1], &why, sizeof why);
      ::_exit(127);
    }
    ::_exit(started < 0 ? 1 : 0);
  }
  ::close(report[1]);
  if (devNull >= 0) ::close(devNull);
  if (middle < 0) {
    ::close(report[0]);
    return false;
  }
  int status = 0;
  const bool forked = WaitFor(middle, &status) == middle && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // The pipe ends empty once the program runs (exec closes its end); a failed exec sends its errno.
  int execError = 0;
  ssize_t n = 0;
  do {
    n = ::read(report[0], &execError, sizeof execError);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  return forked && n == 0;
}

}  // namespace bw::platform

// Programs started apart from the game: through a short-lived intermediate process.
#include "platform/posix/DetachedProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <system_error>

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

// The pipe ends empty once the program runs (exec closes its end); a failed exec sends its errno.
// 0 when it runs; the pipe is closed.
int ExecError(int report) {
  int execError = 0;
  ssize_t n = 0;
  do {
    n = ::read(report, &execError, sizeof execError);
  } while (n < 0 && errno == EINTR);
  ::close(report);
  return n > 0 ? (execError != 0 ? execError : EINVAL) : 0;
}

std::int64_t MonotonicMilliseconds() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

std::string ErrnoText(int e) { return std::generic_category().message(e); }

// The first line a program wrote, cut to a readable length.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (line.size() > 200) line = line.substr(0, 197) + "...";
  return line;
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
  const int execError = ExecError(report[0]);
  return forked && execError == 0;
}

bool RunToEnd(std::string_view programName, std::vector<std::string> arguments, int timeoutMilliseconds,
              std::string* error) {
  std::string name(programName);
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  const std::string program = FindOnPath(programName);
  if (program.empty()) return fail(name + " is not on PATH");
  std::vector<char*> argv;
  argv.push_back(name.data());
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  // `report` carries a failed exec's errno, `said` the program's standard error.
  int report[2], said[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return fail("pipe: " + ErrnoText(errno));
  if (::pipe2(said, O_CLOEXEC) != 0) {
    const int why = errno;
    ::close(report[0]);
    ::close(report[1]);
    return fail("pipe: " + ErrnoText(why));
  }
  const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t pid = devNull < 0 ? -1 : ::fork();
  if (pid == 0) {
    // Between the fork and the exec only what is safe there: setsid, dup2, execve, write, _exit.
    ::setsid();
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(said[1], STDERR_FILENO);
    ::execve(program.c_str(), argv.data(), environ);
    const int why = errno;
    [[maybe_unused]] const ssize_t sent = ::write(report[1], &why, sizeof why);
    ::_exit(127);
  }
  const int forkError = errno;
  ::close(report[1]);
  ::close(said[1]);
  if (devNull >= 0) ::close(devNull);
  if (pid < 0) {
    ::close(report[0]);
    ::close(said[0]);
    return fail(std::string(devNull < 0 ? "/dev/null: " : "fork: ") + ErrnoText(forkError));
  }
  const int execError = ExecError(report[0]);

  const std::int64_t deadline = MonotonicMilliseconds() + timeoutMilliseconds;
  bool late = false;
  std::string text;
  // What it says, until it closes its standard error (it ends) or the time is up.
  for (;;) {
    const std::int64_t left = deadline - MonotonicMilliseconds();
    if (left <= 0) {
      late = true;
      break;
    }
    pollfd p{said[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      late = ready == 0;
      break;
    }
    char buffer[512];
    const ssize_t got = ::read(said[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (text.size() < 4096) text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(said[0]);
  int status = 0;
  pid_t waited = 0;
  while (!late) {
    waited = ::waitpid(pid, &status, WNOHANG);
    if (waited == pid || (waited < 0 && errno != EINTR)) break;
    if (MonotonicMilliseconds() >= deadline) {
      late = true;
      break;
    }
    timespec pause{0, 5'000'000};
    ::nanosleep(&pause, nullptr);
  }
  if (late) {
    ::kill(-pid, SIGKILL);  // its session's group, which it leads
    ::kill(pid, SIGKILL);
    WaitFor(pid, &status);
    return fail(name + " did not end within " + std::to_string(timeoutMilliseconds) + " ms and was stopped");
  }
  if (waited != pid) return fail("waitpid: " + ErrnoText(errno));
  if (execError != 0) return fail(name + " could not be started: " + ErrnoText(execError));
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  std::string why = WIFEXITED(status) ? name + " exited with status " + std::to_string(WEXITSTATUS(status))
                                      : name + " was ended by signal " + std::to_string(WTERMSIG(status));
  if (const std::string line = FirstLine(text); !line.empty()) why += ": " + line;
  return fail(why);
}

}  // namespace bw::platform

// The stop signals, noted by a handler that only sets a number and writes a byte.
#include "platform/posix/StopSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace bw::platform {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t received = 0;
int wakeRead = -1, wakeWrite = -1;
struct sigaction previous[3];

void Note(int signal) {
  const int saved = errno;
  if (received == 0) received = signal;
  if (wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeWrite, &byte, 1);
  }
  errno = saved;
}

}  // namespace

StopSignals::StopSignals() {
  int ends[2];
  if (wakeRead < 0 && ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead = ends[0];
    wakeWrite = ends[1];
  }
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // the game's own reads and writes go on; the input's wait wakes by the pipe
  for (int k = 0; k < 3; ++k) ::sigaction(kSignals[k], &action, &previous[k]);
}

StopSignals::~StopSignals() {
  for (int k = 0; k < 3; ++k) ::sigaction(kSignals[k], &previous[k], nullptr);
}

int StopSignals::Received() { return received; }

int StopSignals::WakeDescriptor() const { return wakeRead; }

void StopSignals::EndBy(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);  // a signal whose action is to be ignored by default still ends the run
}

}  // namespace bw::platform

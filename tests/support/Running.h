// A program started with a pipe for its standard input that the test holds open (so the program
// waits for input), its output in files, and a signal sent to it while it runs.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/Process.h"

namespace bw::testing {

class RunningProcess {
 public:
  // stdoutPath: where its standard output goes (a file of the test's, or /dev/full).
  RunningProcess(const std::string& program, const std::vector<std::string>& args, const std::string& stdoutPath = {}) {
    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    input_ = in[1];
    out_ = stdoutPath.empty() ? (io_.path() / "out").string() : stdoutPath;
    err_ = (io_.path() / "err").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_addopen(&fa, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
  }
  ~RunningProcess() {
    CloseInput();
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  void Write(const std::string& text) {
    if (input_ >= 0) [[maybe_unused]] ssize_t n = ::write(input_, text.data(), text.size());
  }
  void CloseInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }
  // Waits up to ten seconds for its standard output to hold `lines` lines.
  bool PrintedLines(std::size_t lines) const {
    for (int i = 0; i < 1000; ++i) {
      const std::string out = Out();
      std::size_t n = 0;
      for (char c : out) n += c == '\n';
      if (n >= lines) return true;
      Sleep(10);
    }
    return false;
  }
  void Signal(int signal) const { ::kill(pid_, signal); }
  // Its wait status, or -1 when it has not ended within `seconds` (it is then killed).
  int Wait(int seconds) {
    int status = 0;
    for (int i = 0; i < seconds * 100; ++i) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        waited_ = true;
        return status;
      }
      Sleep(10);
    }
    return -1;
  }
  std::string Out() const { return ReadAll(out_); }
  std::string Err() const { return ReadAll(err_); }

 private:
  static void Sleep(int ms) {
    timespec t{0, ms * 1'000'000L};
    ::nanosleep(&t, nullptr);
  }
  TempDir io_;
  std::string out_, err_;
  int input_ = -1;
  pid_t pid_ = -1;
  bool waited_ = false;
};

}  // namespace bw::testing

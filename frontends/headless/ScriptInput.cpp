// Reading a script line by line.
#include "headless/ScriptInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <system_error>

namespace bw::headless {

namespace {
// Splits a byte source into lines through one buffer: Read searches it for a line break and calls
// Fill for another chunk only when none is found. Fill takes from the stream when there is one,
// otherwise it polls the descriptor beside the wake descriptor. From Fill, Next::Line means only
// that Read should look again; other results go straight to the caller.
constexpr std::size_t kChunk = 16 * 1024;

std::string ErrnoText(int e) { return std::generic_category().message(e); }
}  // namespace

std::unique_ptr<ScriptInput> ScriptInput::Open(const std::string& file, std::istream& in, int wake, std::string* error) {
  if (file == "-") {
    if (&in == &std::cin) return std::unique_ptr<ScriptInput>(new ScriptInput(STDIN_FILENO, false, nullptr, wake));
    return std::unique_ptr<ScriptInput>(new ScriptInput(-1, false, &in, wake));
  }
  // Never waiting in the open itself: a FIFO with no writer yet would hold it past every signal.
  // The reads wait in poll instead, beside the stop signals' wake.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  // Opening a folder for reading succeeds, so it is turned away here; otherwise the error would
  // come only from the first read.
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    if (error) *error = ErrnoText(EISDIR);
    return nullptr;
  }
  // errno is still what open left: with a negative fd the check above stops before fstat.
  if (fd < 0) {
    if (error) *error = ErrnoText(errno);
    return nullptr;
  }
  return std::unique_ptr<ScriptInput>(new ScriptInput(fd, true, nullptr, wake));
}

ScriptInput::~ScriptInput() {
  if (owned_) ::close(fd_);
}

ScriptInput::Next ScriptInput::Read(std::string& line) {
  for (;;) {
    const std::size_t end = buffer_.find('\n', scanned_);
    if (end != std::string::npos) {
      // Exactly 65536 bytes still pass. A longer line stays in the buffer, so another Read says
      // TooLong again.
      if (end > kMaxLineBytes) return Next::TooLong;
      line.assign(buffer_, 0, end);
      buffer_.erase(0, end + 1);
      scanned_ = 0;
      return Next::Line;
    }
    scanned_ = buffer_.size();
    if (buffer_.size() > kMaxLineBytes) return Next::TooLong;
    if (ended_) {
      if (buffer_.empty()) return Next::End;
      line.swap(buffer_);  // the last line, without a line break
      buffer_.clear();
      scanned_ = 0;
      return Next::Line;
    }
    if (const Next got = Fill(); got != Next::Line) return got;
  }
}

ScriptInput::Next ScriptInput::Fill() {
  char chunk[kChunk];
  if (stream_ != nullptr) {
    stream_->read(chunk, sizeof chunk);
    const std::streamsize got = stream_->gcount();
    buffer_.append(chunk, static_cast<std::size_t>(got));
    if (stream_->bad()) {
      error_ = "the input could not be read";
      return Next::Failed;
    }
    if (!*stream_) ended_ = true;
    return Next::Line;
  }
  for (;;) {
    pollfd waits[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
    const int ready = ::poll(waits, wake_ >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno != EINTR) {
      error_ = "poll: " + ErrnoText(errno);
      return Next::Failed;
    }
    // Looked at before the script's own descriptor, so a stop wins even when input is waiting too.
    if (ready > 0 && wake_ >= 0 && (waits[1].revents & POLLIN) != 0) return Next::Stopped;
    if (ready <= 0) continue;
    const ssize_t got = ::read(fd_, chunk, sizeof chunk);
    // The descriptor may be non-blocking, so a read with nothing to give goes back to poll instead
    // of failing.
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) {
      error_ = ErrnoText(errno);
      return Next::Failed;
    }
    if (got == 0) ended_ = true;
    buffer_.append(chunk, static_cast<std::size_t>(got));
    return Next::Line;
  }
}

}  // namespace bw::headless

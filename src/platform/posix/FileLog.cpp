// The log file: safe opening, one write a line, the size bound and the one older file kept.
#include "platform/posix/FileLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace bw::platform {

namespace {

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// "2026-12-25 17:00:00 " in local time: the file is read later, away from the game.
std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = {};
  if (::localtime_r(&now, &local) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &local) == 0)
    return {};
  return text;
}

}  // namespace

FileLog::FileLog(std::FILE* fallback, std::uint64_t limit) : fallback_(fallback), limit_(limit) {}

FileLog::~FileLog() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileLog::Open(const std::string& path, std::string* error) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_ = path;
  return Reopen(error);
}

// O_NOFOLLOW refuses a link in the file's place; O_NONBLOCK keeps a FIFO planted there from
// holding the game at the open, and the check after it refuses anything but a regular file.
bool FileLog::Reopen(std::string* error) {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = Reason("open");
    return false;
  }
  struct stat st{};
  const bool read = ::fstat(fd, &st) == 0;
  if (!read || !S_ISREG(st.st_mode)) {
    if (error) *error = read ? std::string("not a regular file") : Reason("fstat");
    ::close(fd);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

// The current file becomes "<path>.1" and a new one starts; should that fail, the file is
// emptied instead, so that it never outgrows its bound.
void FileLog::Rotate() {
  ::close(fd_);
  fd_ = -1;
  const std::string older = path_ + ".1";
  std::string why;
  if (::rename(path_.c_str(), older.c_str()) == 0 && Reopen(&why)) return;
  if (Reopen(&why) && ::ftruncate(fd_, 0) == 0) {
    size_ = 0;
    return;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::fprintf(fallback_, "brumewick: the log file %s could not be started afresh (%s); the log goes to standard error\n",
               path_.c_str(), why.c_str());
}

void FileLog::Write(std::string_view prefix, std::string_view line) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (fd_ < 0) {
    std::fprintf(fallback_, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(line.size()),
                 line.data());
    return;
  }
  std::string text = Stamp();
  // One line never takes more than a sixteenth of the bound, so that two files stay within twice it.
  const std::size_t room = static_cast<std::size_t>(limit_ / 16);
  text.append(prefix).append(line.substr(0, room > prefix.size() ? room - prefix.size() : 0)).push_back('\n');
  if (size_ > 0 && size_ + text.size() > limit_) Rotate();
  if (fd_ < 0) {
    std::fwrite(text.data(), 1, text.size(), fallback_);
    return;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // a full disk: the line is lost, the game goes on
    done += static_cast<std::size_t>(n);
  }
  size_ += done;
}

void FileLog::Info(std::string_view line) { Write({}, line); }

void FileLog::Error(std::string_view line) { Write("error: ", line); }

}  // namespace bw::platform

// Locking the data folder with flock(2).
#include "platform/posix/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/posix/FileStorage.h"

namespace bw::platform {

namespace {

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The process id the holder wrote, or 0 when the file holds none (yet).
pid_t ReadOwner(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return 0;
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(buf, buf + n, pid);
  return ec == std::errc{} && pid > 0 ? pid : 0;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& dataDir) {
  FileStorage::MakeDirs(dataDir);  // when it cannot be made, the open below says why
  const std::string path = dataDir + "/" + kFileName;
  // Close-on-exec: a browser started by the game must not inherit the lock and keep it after the
  // game has ended.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    error_ = Reason("open");
    return;
  }
  int locked = 0;
  do {
    locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    if (errno == EWOULDBLOCK) {
      state_ = State::InUse;
      owner_ = ReadOwner(fd_);
    } else {
      error_ = Reason("flock");
    }
    ::close(fd_);
    fd_ = -1;
    return;
  }
  state_ = State::Held;
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Should the writing fail the lock holds all the same; a refused copy just cannot name its owner.
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
  // Holding the folder, no other copy writes here: what killed writers left goes.
  FileStorage::RemoveLeftoverTemporaries(dataDir);
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace bw::platform

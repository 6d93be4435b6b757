// Locking the data folder with flock(2).
#include "platform/posix/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/posix/FileStorage.h"

namespace bw::platform {

namespace {

std::string Reason(const char* what) {
  // O_NOFOLLOW refuses a link with ELOOP, whose own words say nothing of a link.
  if (errno == ELOOP) return std::string(what) + ": a symbolic link is in its place";
  return std::string(what) + ": " + std::strerror(errno);
}

// Close-on-exec: a browser started by the game must not inherit the lock and keep it after the
// game has ended. Never waiting: a FIFO at the name does not hang the start.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

// The process id the holder wrote, or 0 when the file holds none (yet).
pid_t ReadOwner(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return 0;
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(buf, buf + n, pid);
  return ec == std::errc{} && pid > 0 ? pid : 0;
}

// The owner named in the lock file of the folder `dir`, when there is such a regular file.
pid_t ReadOwnerAt(int dir) {
  const int fd = ::openat(dir, DataFolderLock::kFileName, O_RDONLY | kOpenFlags);
  if (fd < 0) return 0;
  struct stat st {};
  const pid_t pid = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ReadOwner(fd) : 0;
  ::close(fd);
  return pid;
}

// 0 when locked, else errno.
int Lock(int fd) {
  int r = 0;
  do {
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  return r == 0 ? 0 : errno;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& dataDir, const std::vector<std::string>& ownFiles) {
  FileStorage::MakeDirs(dataDir);  // when it cannot be made, the open below says why
  folder_ = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    error_ = Reason("open");
    return;
  }
  auto give_up = [this](State state) {
    state_ = state;
    if (file_ >= 0) ::close(file_);
    ::close(folder_);
    file_ = folder_ = -1;
  };
  if (const int e = Lock(folder_); e != 0) {
    errno = e;
    if (e == EWOULDBLOCK) owner_ = ReadOwnerAt(folder_);
    if (e != EWOULDBLOCK) error_ = Reason("flock");
    give_up(e == EWOULDBLOCK ? State::InUse : State::Failed);
    return;
  }
  // The file is locked too, as a copy that locks the file alone expects.
  file_ = ::openat(folder_, kFileName, O_RDWR | O_CREAT | kOpenFlags, 0644);
  if (file_ < 0) {
    error_ = std::string(kFileName) + ": " + Reason("open");
    give_up(State::Failed);
    return;
  }
  struct stat st {};
  if (::fstat(file_, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = std::string(kFileName) + ": not a regular file";
    give_up(State::Failed);
    return;
  }
  if (const int e = Lock(file_); e != 0) {
    errno = e;
    if (e == EWOULDBLOCK) owner_ = ReadOwner(file_);
    if (e != EWOULDBLOCK) error_ = std::string(kFileName) + ": " + Reason("flock");
    give_up(e == EWOULDBLOCK ? State::InUse : State::Failed);
    return;
  }
  state_ = State::Held;
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Should the writing fail the lock holds all the same; a refused copy just cannot name its owner.
  if (::ftruncate(file_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(file_, pid.data(), pid.size(), 0);
  }
  // Holding the folder, no other copy writes here: what killed writers of ours left goes.
  FileStorage::RemoveLeftoverTemporaries(dataDir, ownFiles);
}

DataFolderLock::~DataFolderLock() {
  if (file_ >= 0) ::close(file_);
  if (folder_ >= 0) ::close(folder_);
}

}  // namespace bw::platform

// Whole-file reads and atomic writes with POSIX calls.
#include "engine/services/FileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace bw {

namespace {
// Reads whole files and replaces them in one step, turning a failed system call into a result with
// its reason. A write fills a temporary file beside the target, optionally syncs it, closes it and
// renames it over the target, so a failure before the rename leaves the old content in place.
// Reason reads errno, so it has to be called before the close or unlink that cleans up, as those
// may change it.
std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

FileStorage::FileStorage(std::string dataDir, std::string assetsDir, bool flush)
    : dataDir_(std::move(dataDir)), assetsDir_(std::move(assetsDir)), flush_(flush) {}

bool FileStorage::MakeDirs(const std::string& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The error code is tested and not the return value, because create_directories also returns
  // false when the folder already exists.
  if (ec) {
    if (error) *error = ec.message();
    return false;
  }
  return true;
}

std::optional<std::string> FileStorage::ReadText(const std::string& path, std::string* error) const {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = Reason("open");
    return std::nullopt;
  }
  std::string text;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is simply tried again.
      if (errno == EINTR) continue;
      if (error) *error = Reason("read");
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

WriteResult FileStorage::WriteTextAtomic(const std::string& path, std::string_view text) {
  // The temporary name is fixed per target: only one writer (the main thread) exists, and a
  // leftover from a crash is simply overwritten next time.
  const std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {false, Reason("open")};
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      WriteResult r{false, Reason("write")};
      ::close(fd);
      ::unlink(tmp.c_str());
      return r;
    }
    // write may take fewer bytes than asked for, so the loop goes on from where it stopped.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (flush_ && ::fsync(fd) != 0) {
    WriteResult r{false, Reason("fsync")};
    ::close(fd);
    ::unlink(tmp.c_str());
    return r;
  }
  // Some file systems report a write error only at close, so the rename waits for its success.
  if (::close(fd) != 0) {
    WriteResult r{false, Reason("close")};
    ::unlink(tmp.c_str());
    return r;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    WriteResult r{false, Reason("rename")};
    ::unlink(tmp.c_str());
    return r;
  }
  return {};
}

bool FileStorage::Exists(const std::string& path) const {
  struct stat st {};
  // Any failure of stat gives false, not just a missing file.
  return ::stat(path.c_str(), &st) == 0;
}

bool FileStorage::Rename(const std::string& from, const std::string& to) {
  // rename replaces an existing target, so a caller that wants to keep one has to pick a free name
  // first.
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace bw

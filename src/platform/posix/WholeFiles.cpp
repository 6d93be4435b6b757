// Whole files on a POSIX file system.
#include "platform/posix/WholeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bw::platform {

namespace {
std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error, ReadStatus* status) {
  auto fail = [&](const char* what, bool missing) -> std::optional<std::string> {
    if (error) *error = Reason(what);
    if (status) *status = missing ? ReadStatus::Missing : ReadStatus::Unreadable;
    return std::nullopt;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("open", errno == ENOENT || errno == ENOTDIR);
  std::string text;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::optional<std::string> none = fail("read", false);
      ::close(fd);
      return none;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (status) *status = ReadStatus::Read;
  return text;
}

WriteResult ReplaceFile(const std::string& path, const std::string& tmp, std::string_view text, bool flush) {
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
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (flush && ::fsync(fd) != 0) {
    WriteResult r{false, Reason("fsync")};
    ::close(fd);
    ::unlink(tmp.c_str());
    return r;
  }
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

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace bw::platform

// Whole-file reads and atomic writes on emscripten's file system.
#include "platform/web/WebStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/web/BrowserData.h"

namespace bw::platform {

namespace {
std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

WebStorage::WebStorage(std::string dataDir, std::string assetsDir)
    : dataDir_(std::move(dataDir)), assetsDir_(std::move(assetsDir)) {}

std::optional<std::string> WebStorage::ReadText(const std::string& path, std::string* error,
                                                ReadStatus* status) const {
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

WriteResult WebStorage::WriteTextAtomic(const std::string& path, std::string_view text) {
  const std::string tmp = TemporaryPath(path);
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
  BrowserData::Persist();
  return {};
}

bool WebStorage::Exists(const std::string& path) const {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool WebStorage::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  BrowserData::Persist();
  return true;
}

}  // namespace bw::platform

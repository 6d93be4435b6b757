// Whole-file reads and atomic writes with POSIX calls.
#include "platform/posix/FileStorage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace bw::platform {

namespace {
std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// "NAME.tmp.<digits>" with a non-empty NAME.
bool IsTemporaryName(std::string_view name) {
  const std::size_t dot = name.rfind(".tmp.");
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view digits = name.substr(dot + 5);
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}
}  // namespace

FileStorage::FileStorage(std::string dataDir, std::string assetsDir, bool flush)
    : dataDir_(std::move(dataDir)), assetsDir_(std::move(assetsDir)), flush_(flush) {}

bool FileStorage::MakeDirs(const std::string& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    if (error) *error = ec.message();
    return false;
  }
  return true;
}

std::string FileStorage::TemporaryPath(const std::string& path, pid_t pid) {
  return path + ".tmp." + std::to_string(pid);
}

std::string FileStorage::TemporaryPath(const std::string& path) { return TemporaryPath(path, ::getpid()); }

void FileStorage::RemoveLeftoverTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  while (const dirent* entry = ::readdir(d)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(d), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(::dirfd(d), entry->d_name, 0);
  }
  ::closedir(d);
}

std::optional<std::string> FileStorage::ReadText(const std::string& path, std::string* error,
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

WriteResult FileStorage::WriteTextAtomic(const std::string& path, std::string_view text) {
  // The temporary name is this process's own: a second process writing the same file goes
  // through another one. A leftover of a crash is removed by the next run that locks the folder.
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
  if (flush_ && ::fsync(fd) != 0) {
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

bool FileStorage::Exists(const std::string& path) const {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool FileStorage::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace bw::platform

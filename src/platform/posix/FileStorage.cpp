// Whole-file reads and atomic writes with POSIX calls.
#include "platform/posix/FileStorage.h"
#include "platform/posix/WholeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace bw::platform {

namespace {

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
  return ReadWholeFile(path, error, status);
}

WriteResult FileStorage::WriteTextAtomic(const std::string& path, std::string_view text) {
  // The temporary name is this process's own: a second process writing the same file goes
  // through another one. A leftover of a crash is removed by the next run that locks the folder.
  return ReplaceFile(path, TemporaryPath(path), text, flush_);
}

bool FileStorage::Exists(const std::string& path) const { return FileExists(path); }

bool FileStorage::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace bw::platform

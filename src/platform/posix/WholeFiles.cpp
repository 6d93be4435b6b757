// Whole files on a POSIX file system.
#include "platform/posix/WholeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bw::platform {

namespace {
// Reads errno at the moment of the call, so it has to run before a close or unlink that could
// change it.
std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// How many other names a temporary file may take when its own is taken.
constexpr int kOtherNames = 8;
}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error, ReadStatus* status) {
  auto fail = [&](const std::string& why, bool missing) -> std::optional<std::string> {
    if (error) *error = why;
    if (status) *status = missing ? ReadStatus::Missing : ReadStatus::Unreadable;
    return std::nullopt;
  };
  // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer; the regular-file check
  // below then turns it away.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(Reason("open"), errno == ENOENT || errno == ENOTDIR);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const std::string why = Reason("fstat");
    ::close(fd);
    return fail(why, false);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    // No read was tried on the folder, so errno is set by hand to give Reason the system's usual
    // text for one.
    errno = EISDIR;
    return fail(S_ISDIR(st.st_mode) ? Reason("read") : std::string("read: not a regular file"), false);
  }
  // O_NONBLOCK means nothing to a regular file: it reads as ever.
  std::string text;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::optional<std::string> none = fail(Reason("read"), false);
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

int CreateTemporary(const std::string& tmp, std::string* used, std::string* error) {
  for (int n = 0; n <= kOtherNames; ++n) {
    // For "a.tmp.42" the tries are "a.tmp.42", then "a.tmp.42.1" up to "a.tmp.42.8", nine in all.
    const std::string name = n == 0 ? tmp : tmp + "." + std::to_string(n);
    // O_EXCL makes the open fail with EEXIST when anything has the name, even a dangling link, so
    // the descriptor returned is for a file made here.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;  // something is there already: never written through
      if (error) *error = Reason("open");
      return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      if (error) *error = "open: " + name + " is not a regular file";
      ::close(fd);
      return -1;
    }
    *used = name;
    return fd;
  }
  if (error) *error = "open: " + tmp + " and " + std::to_string(kOtherNames) + " other names beside it are taken";
  return -1;
}

// Writes at explicit offsets, so a second call on the same descriptor starts at byte 0 again.
// Without `truncate`, 4 bytes written over 10 would leave the last 6 of the old text. On failure
// the descriptor stays open and the file stays in place: both are the caller's to clean up.
bool WriteAllAt0(int fd, std::string_view text, bool truncate, std::string* error) {
  if (truncate && ::ftruncate(fd, 0) != 0) {
    if (error) *error = Reason("ftruncate");
    return false;
  }
  const char* p = text.data();
  std::size_t left = text.size();
  off_t at = 0;
  while (left > 0) {
    // May take fewer bytes than asked; the loop goes on from where it stopped.
    const ssize_t n = ::pwrite(fd, p, left, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Reason("write");
      return false;
    }
    p += n;
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool SyncFolderOf(const std::string& path, std::string* error) {
  const std::size_t slash = path.rfind('/');
  // "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = Reason("open the folder");
    return false;
  }
  int r = 0;
  do {
    r = ::fsync(fd);
  } while (r != 0 && errno == EINTR);
  // Some file systems cannot sync a folder at all; there is nothing more to do there.
  const bool ok = r == 0 || errno == EINVAL || errno == ENOTSUP || errno == EROFS;
  if (!ok && error) *error = Reason("fsync the folder");
  ::close(fd);
  return ok;
}

// Takes over `fd`, which is closed on every path. A failure up to the rename removes the temporary
// file and leaves the old file untouched.
WriteResult CommitTemporary(int fd, const std::string& tmp, const std::string& path, bool durable) {
  auto fail = [&](const std::string& why, bool open) {
    if (open) ::close(fd);
    ::unlink(tmp.c_str());
    return WriteResult{false, why};
  };
  if (durable) {
    // The data must be on the device before the rename, or a crash could leave the new name on a
    // file with missing contents.
    int r = 0;
    do {
      r = ::fdatasync(fd);
    } while (r != 0 && errno == EINTR);
    if (r != 0) return fail(Reason("fsync"), true);
  }
  if (::close(fd) != 0) return fail(Reason("close"), false);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(Reason("rename"), false);
  std::string why;
  // Past the rename the new text is already in place under `path`, so this failure has no
  // temporary file to remove; it only says that the rename may not survive a crash.
  if (durable && !SyncFolderOf(path, &why)) return {false, why};
  return {};
}

WriteResult ReplaceFile(const std::string& path, const std::string& tmp, std::string_view text, bool durable) {
  std::string used, why;
  const int fd = CreateTemporary(tmp, &used, &why);
  // `used` may differ from `tmp`, so every later step goes by `used`.
  if (fd < 0) return {false, why};
  if (!WriteAllAt0(fd, text, false, &why)) {
    ::close(fd);
    ::unlink(used.c_str());
    return {false, why};
  }
  return CommitTemporary(fd, used, path, durable);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // Follows links: a dangling one counts as absent, while a folder counts as present.
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace bw::platform

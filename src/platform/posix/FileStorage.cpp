// Whole-file reads and atomic writes with POSIX calls.
#include "platform/posix/FileStorage.h"
#include "platform/posix/WholeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace bw::platform {

namespace {

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The file a temporary name of ours stands for: "NAME" for "NAME.tmp.<digits>" and
// "NAME.tmp.<digits>.<digits>"; empty for any other name.
std::string_view TemporaryOf(std::string_view name) {
  const std::size_t at = name.rfind(".tmp.");
  if (at == std::string_view::npos || at == 0) return {};
  std::string_view rest = name.substr(at + 5);
  if (const std::size_t dot = rest.find('.'); dot != std::string_view::npos) {
    if (!AllDigits(rest.substr(dot + 1))) return {};
    rest = rest.substr(0, dot);
  }
  return AllDigits(rest) ? name.substr(0, at) : std::string_view{};
}

// One of the game's files, or a copy of one kept aside ("NAME.broken", "NAME.broken.<n>").
bool IsOwnFile(std::string_view name, const std::vector<std::string>& ownFiles) {
  for (const std::string& own : ownFiles) {
    if (name == own) return true;
    if (!name.starts_with(own)) continue;
    std::string_view rest = name.substr(own.size());
    if (!rest.starts_with(".broken")) continue;
    rest.remove_prefix(7);
    if (rest.empty() || (rest.front() == '.' && AllDigits(rest.substr(1)))) return true;
  }
  return false;
}

}  // namespace

// The writes waiting for the device, and the thread that waits for it. At most one write of a
// file waits in the queue; a newer one is written into the same temporary file instead. The
// thread takes the oldest, syncs it, renames it over its file and syncs the folder.
class FileStorage::Writer {
 public:
  Writer() : thread_([this] { Run(); }) {}
  ~Writer() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  WriteResult Write(const std::string& path, std::string_view text) {
    const std::lock_guard lock(mutex_);
    const WriteResult late = TakeLate(path);
    WriteResult now;
    std::string why;
    auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
    if (waiting != queue_.end()) {
      if (WriteAllAt0(waiting->fd, text, true, &why)) {
        waiting->text = text;
      } else {
        ::close(waiting->fd);
        ::unlink(waiting->tmp.c_str());
        queue_.erase(waiting);
        now = {false, why};
      }
    } else {
      Job job{path, {}, -1, std::string(text)};
      job.fd = CreateTemporary(TemporaryPath(path), &job.tmp, &why);
      if (job.fd < 0) {
        now = {false, why};
      } else if (!WriteAllAt0(job.fd, text, false, &why)) {
        ::close(job.fd);
        ::unlink(job.tmp.c_str());
        now = {false, why};
      } else {
        queue_.push_back(std::move(job));
        wake_.notify_one();
      }
    }
    return now.ok ? late : now;
  }

  // The text of `path` that is still on its way, if any.
  std::optional<std::string> Pending(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
      if (it->path == path) return it->text;
    if (busy_ && current_.path == path) return current_.text;
    return std::nullopt;
  }

  // Waits until every write has reached the device; with `take`, gives the first failure not yet
  // reported and forgets them all.
  WriteResult Settle(bool take) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    if (!take || late_.empty()) return {};
    WriteResult r{false, late_.begin()->first + ": " + late_.begin()->second};
    late_.clear();
    return r;
  }

 private:
  struct Job {
    std::string path, tmp;
    int fd = -1;
    std::string text;
  };

  WriteResult TakeLate(const std::string& path) {
    auto it = late_.find(path);
    if (it == late_.end()) return {};
    WriteResult r{false, it->second};
    late_.erase(it);
    return r;
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopped, and nothing left to write
      current_ = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      const WriteResult r = CommitTemporary(current_.fd, current_.tmp, current_.path, true);
      lock.lock();
      if (!r.ok) late_.emplace(current_.path, r.error);  // the first failure of a file is kept
      busy_ = false;
      current_ = {};
      idle_.notify_all();
    }
  }

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  Job current_;
  bool busy_ = false;
  bool stop_ = false;
  std::map<std::string, std::string> late_;  // failures on the thread, by file, not yet reported
  std::thread thread_;                       // last: started once everything above is made
};

FileStorage::FileStorage(std::string dataDir, std::string assetsDir, Writes writes)
    : dataDir_(std::move(dataDir)), assetsDir_(std::move(assetsDir)), writes_(writes) {
  if (writes_ == Writes::DurableInBackground) writer_ = std::make_unique<Writer>();
}

FileStorage::~FileStorage() = default;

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

void FileStorage::RemoveLeftoverTemporaries(const std::string& dir, const std::vector<std::string>& ownFiles) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  while (const dirent* entry = ::readdir(d)) {
    const std::string_view of = TemporaryOf(entry->d_name);
    if (of.empty() || !IsOwnFile(of, ownFiles)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(d), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(::dirfd(d), entry->d_name, 0);
  }
  ::closedir(d);
}

std::optional<std::string> FileStorage::ReadText(const std::string& path, std::string* error,
                                                 ReadStatus* status) const {
  if (writer_) {
    if (std::optional<std::string> pending = writer_->Pending(path)) {
      if (status) *status = ReadStatus::Read;
      return pending;
    }
  }
  return ReadWholeFile(path, error, status);
}

WriteResult FileStorage::WriteTextAtomic(const std::string& path, std::string_view text) {
  // The temporary name is this process's own: a second process writing the same file goes
  // through another one. A leftover of a crash is removed by the next run that locks the folder.
  if (writer_) return writer_->Write(path, text);
  return ReplaceFile(path, TemporaryPath(path), text, writes_ == Writes::Durable);
}

bool FileStorage::Exists(const std::string& path) const {
  return (writer_ && writer_->Pending(path)) || FileExists(path);
}

bool FileStorage::Rename(const std::string& from, const std::string& to) {
  if (writer_) writer_->Settle(false);  // the names as the writes left them
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  if (writes_ != Writes::Direct) SyncFolderOf(to, nullptr);
  return true;
}

WriteResult FileStorage::Flush() { return writer_ ? writer_->Settle(true) : WriteResult{}; }

}  // namespace bw::platform

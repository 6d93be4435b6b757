// Storage: the app's data folder (writable) and assets folder (read-only), whole-file text
// reads and atomic whole-file writes. Paths are plain strings; the game builds them from the
// two folders and its own fixed names.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// How a read went: the file was read, there is no such file, or it is there and could not be
// read (a permission, an I/O error, a folder in its place).
enum class ReadStatus { Read, Missing, Unreadable };

struct WriteResult {
  bool ok = true;
  std::string error;  // why it failed, for the log
  // Storage that keeps its files in a second, slower place as well (a browser's database) numbers
  // each write that has still to get there; 0 when the write is kept once it returns.
  std::uint64_t pending = 0;
};

// How the pending writes numbered up to `upTo` went: they reached the slower place, or did not.
struct StoredReport {
  std::uint64_t upTo = 0;
  bool ok = true;
  std::string error;  // why not, for the log
};

class IStorage {
 public:
  virtual ~IStorage() = default;
  virtual const std::string& DataDir() const = 0;
  virtual const std::string& AssetsDir() const = 0;
  // The whole file, or nullopt when it is missing or unreadable (with the reason in *error and
  // which of the two in *status).
  virtual std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr,
                                              ReadStatus* status = nullptr) const = 0;
  // Replaces the whole file so that a crash at any moment leaves the old or the new content.
  virtual WriteResult WriteTextAtomic(const std::string& path, std::string_view text) = 0;
  virtual bool Exists(const std::string& path) const = 0;
  // Renames a file (used to keep a broken save aside); false when it fails.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;

  // False where nothing written outlives the run (a browser that keeps no data for the page):
  // the game then plays on with its files in memory, and says so.
  virtual bool KeepsFiles() const { return true; }

  // Who hears how the pending writes went, on the game's thread and never inside a write. One
  // listener at a time, known by its owner, so that an owner going clears only its own.
  void SetStoredListener(const void* owner, std::function<void(const StoredReport&)> listener) {
    listenerOwner_ = owner;
    listener_ = std::move(listener);
  }
  void ClearStoredListener(const void* owner) {
    if (listenerOwner_ != owner) return;
    listenerOwner_ = nullptr;
    listener_ = nullptr;
  }

  std::string DataPath(std::string_view name) const { return DataDir() + "/" + std::string(name); }
  std::string AssetPath(std::string_view name) const { return AssetsDir() + "/" + std::string(name); }

 protected:
  void ReportStored(const StoredReport& report) const {
    if (listener_) listener_(report);
  }

 private:
  const void* listenerOwner_ = nullptr;
  std::function<void(const StoredReport&)> listener_;
};

// Files kept in memory: the test implementation, and the headless simulation's copy of a data
// folder. Writes can be made to fail, as on a full disk, and files made unreadable.
class MemoryStorage : public IStorage {
 public:
  MemoryStorage(std::string dataDir = "/data", std::string assetsDir = "/assets")
      : dataDir_(std::move(dataDir)), assetsDir_(std::move(assetsDir)) {}

  const std::string& DataDir() const override { return dataDir_; }
  const std::string& AssetsDir() const override { return assetsDir_; }
  std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr,
                                      ReadStatus* status = nullptr) const override;
  WriteResult WriteTextAtomic(const std::string& path, std::string_view text) override;
  bool Exists(const std::string& path) const override { return files_.count(path) != 0; }
  bool Rename(const std::string& from, const std::string& to) override;

  bool KeepsFiles() const override { return keepsFiles; }

  std::map<std::string, std::string>& files() { return files_; }
  bool keepsFiles = true;
  // With deferWrites a write is kept in memory at once and reported later, as a browser's
  // database does: Settle says how every write made since the last one went.
  bool deferWrites = false;
  void Settle(bool ok, std::string error = {});
  bool failWrites = false;
  bool failRenames = false;
  int writeCount = 0;
  // Files that are there but cannot be read, with the reason a read gives ("open: Permission
  // denied"). The mark goes with the file when it is renamed.
  std::map<std::string, std::string> unreadable;

 private:
  std::string dataDir_, assetsDir_;
  std::map<std::string, std::string> files_;
  std::uint64_t lastPending_ = 0;
};

}  // namespace bw

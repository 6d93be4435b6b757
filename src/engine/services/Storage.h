// Storage: the app's data folder (writable) and assets folder (read-only), whole-file text
// reads and atomic whole-file writes. Paths are plain strings; the game builds them from the
// two folders and its own fixed names.
#pragma once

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
  // Waits until every write made so far has reached the device; a storage that finishes its
  // writes later than WriteTextAtomic returns says here which of them failed since it last said.
  virtual WriteResult Flush() { return {}; }

  std::string DataPath(std::string_view name) const { return DataDir() + "/" + std::string(name); }
  std::string AssetPath(std::string_view name) const { return AssetsDir() + "/" + std::string(name); }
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

  std::map<std::string, std::string>& files() { return files_; }
  bool failWrites = false;
  bool failRenames = false;
  int writeCount = 0;
  // Files that are there but cannot be read, with the reason a read gives ("open: Permission
  // denied"). The mark goes with the file when it is renamed.
  std::map<std::string, std::string> unreadable;

 private:
  std::string dataDir_, assetsDir_;
  std::map<std::string, std::string> files_;
};

}  // namespace bw

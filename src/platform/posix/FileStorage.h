// Storage on a POSIX file system: an atomic write goes to a temporary file of this process in
// the same folder and is renamed over the old one.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/services/Storage.h"

namespace bw::platform {

class FileStorage : public IStorage {
 public:
  enum class Writes {
    Direct,   // written and renamed at once; the disk gets them when the system sees fit
    Durable,  // the data reach the device before the rename, the folder's entry after it
    // Durable, and the waits for the device on a thread of the storage's own: the caller's
    // thread writes the temporary file and goes on. A file waiting there is read back as written;
    // a newer write of the same file waiting behind it takes its place. A failure on that thread
    // is the result of the next write of that file, or of Flush.
    DurableInBackground,
  };

  FileStorage(std::string dataDir, std::string assetsDir, Writes writes = Writes::Direct);
  ~FileStorage() override;  // waits until every write has reached the device

  const std::string& DataDir() const override { return dataDir_; }
  const std::string& AssetsDir() const override { return assetsDir_; }
  // A missing file (or a missing folder on the way) is Missing; anything else that stops the
  // read, such as a permission, a folder in the file's place or an I/O error, is Unreadable.
  std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr,
                                      ReadStatus* status = nullptr) const override;
  WriteResult WriteTextAtomic(const std::string& path, std::string_view text) override;
  bool Exists(const std::string& path) const override;
  bool Rename(const std::string& from, const std::string& to) override;
  WriteResult Flush() override;

  // Creates the folder and its parents; false when that fails.
  static bool MakeDirs(const std::string& dir, std::string* error = nullptr);
  // The temporary file a write of `path` by the process `pid` goes through: "path.tmp.<pid>",
  // so that two processes writing one file never write into each other's temporary file. When
  // something else has that name, "path.tmp.<pid>.1", ".2", ... are taken instead.
  static std::string TemporaryPath(const std::string& path, pid_t pid);
  static std::string TemporaryPath(const std::string& path);
  // Removes the temporary files that writers killed midway left in `dir`: the regular files named
  // as a temporary file of one of `ownFiles` (or of a copy of one kept aside, "NAME.broken",
  // "NAME.broken.<n>") is named by TemporaryPath. Nothing else, whatever its name. The caller makes
  // sure no other process is writing there.
  static void RemoveLeftoverTemporaries(const std::string& dir, const std::vector<std::string>& ownFiles);

 private:
  class Writer;
  std::string dataDir_, assetsDir_;
  Writes writes_;
  std::unique_ptr<Writer> writer_;
};

}  // namespace bw::platform

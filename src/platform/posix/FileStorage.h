// Storage on a POSIX file system: an atomic write goes to a temporary file of this process in
// the same folder and is renamed over the old one.
#pragma once

#include <sys/types.h>

#include "engine/services/Storage.h"

namespace bw::platform {

class FileStorage : public IStorage {
 public:
  // With `flush` the new file is synced to the device before the rename, so even a power cut
  // keeps the old or the new file.
  FileStorage(std::string dataDir, std::string assetsDir, bool flush = false);

  const std::string& DataDir() const override { return dataDir_; }
  const std::string& AssetsDir() const override { return assetsDir_; }
  // A missing file (or a missing folder on the way) is Missing; anything else that stops the
  // read, such as a permission, a folder in the file's place or an I/O error, is Unreadable.
  std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr,
                                      ReadStatus* status = nullptr) const override;
  WriteResult WriteTextAtomic(const std::string& path, std::string_view text) override;
  bool Exists(const std::string& path) const override;
  bool Rename(const std::string& from, const std::string& to) override;

  // Creates the folder and its parents; false when that fails.
  static bool MakeDirs(const std::string& dir, std::string* error = nullptr);
  // The temporary file a write of `path` by the process `pid` goes through: "path.tmp.<pid>",
  // so that two processes writing one file never write into each other's temporary file.
  static std::string TemporaryPath(const std::string& path, pid_t pid);
  static std::string TemporaryPath(const std::string& path);
  // Removes the temporary files that writers killed midway left in `dir` ("NAME.tmp.<digits>",
  // regular files only); the caller makes sure no other process is writing there.
  static void RemoveLeftoverTemporaries(const std::string& dir);

 private:
  std::string dataDir_, assetsDir_;
  bool flush_;
};

}  // namespace bw::platform

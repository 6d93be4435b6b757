// Storage on the file system: an atomic write goes to a temporary file in the same folder and
// is renamed over the old one.
#pragma once

#include "engine/services/Storage.h"

namespace bw {

class FileStorage : public IStorage {
 public:
  // With `flush` the new file is synced to the device before the rename, so even a power cut
  // keeps the old or the new file.
  FileStorage(std::string dataDir, std::string assetsDir, bool flush = false);

  const std::string& DataDir() const override { return dataDir_; }
  const std::string& AssetsDir() const override { return assetsDir_; }
  std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr) const override;
  WriteResult WriteTextAtomic(const std::string& path, std::string_view text) override;
  bool Exists(const std::string& path) const override;
  bool Rename(const std::string& from, const std::string& to) override;

  // Creates the folder and its parents; false when that fails.
  static bool MakeDirs(const std::string& dir, std::string* error = nullptr);

 private:
  std::string dataDir_, assetsDir_;
  bool flush_;
};

}  // namespace bw

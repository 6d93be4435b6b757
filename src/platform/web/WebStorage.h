// Storage in the browser: the data folder is a folder of emscripten's file system kept in the
// browser's IndexedDB, the assets folder the files packed with the page. An atomic write goes to
// a temporary file beside the target and is renamed over it; then the folder is copied to the
// database in one transaction, so the stored copy holds the old or the new file, never half. A
// write is pending until the database has it: the copy's outcome comes later, between frames, to
// the storage's listener. Where the browser keeps nothing, the folder is in memory only.
#pragma once

#include <cstdint>

#include "engine/services/Storage.h"

namespace bw::platform {

class WebStorage : public IStorage {
 public:
  WebStorage(std::string dataDir, std::string assetsDir);
  ~WebStorage() override;
  WebStorage(const WebStorage&) = delete;
  WebStorage& operator=(const WebStorage&) = delete;

  const std::string& DataDir() const override { return dataDir_; }
  const std::string& AssetsDir() const override { return assetsDir_; }
  std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr,
                                      ReadStatus* status = nullptr) const override;
  // After the rename the data folder is handed to the database (BrowserData::Persist); the
  // result is pending, numbered, until the database says it has it.
  WriteResult WriteTextAtomic(const std::string& path, std::string_view text) override;
  bool Exists(const std::string& path) const override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool KeepsFiles() const override { return keeps_; }

  // "path.tmp": one tab at a time writes the folder (TabLock), and the database never sees the
  // temporary file, since the copy to it starts only after the write has been renamed.
  static std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }

 private:
  std::uint64_t Persist();  // the write's number, 0 when nothing is copied
  std::string dataDir_, assetsDir_;
  bool keeps_;
  std::uint64_t writes_ = 0;
};

}  // namespace bw::platform

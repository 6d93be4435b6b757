// Whole-file reads and atomic writes on emscripten's file system.
#include "platform/web/WebStorage.h"

#include <cstdio>

#include "platform/posix/WholeFiles.h"
#include "platform/web/BrowserData.h"

namespace bw::platform {

WebStorage::WebStorage(std::string dataDir, std::string assetsDir)
    : dataDir_(std::move(dataDir)), assetsDir_(std::move(assetsDir)), keeps_(BrowserData::Keeps()) {
  BrowserData::SetListener([this](const StoredReport& report) { ReportStored(report); });
}

WebStorage::~WebStorage() { BrowserData::SetListener(nullptr); }

std::optional<std::string> WebStorage::ReadText(const std::string& path, std::string* error,
                                                ReadStatus* status) const {
  return ReadWholeFile(path, error, status);
}

WriteResult WebStorage::WriteTextAtomic(const std::string& path, std::string_view text) {
  WriteResult r = ReplaceFile(path, TemporaryPath(path), text, false);
  if (r.ok) r.pending = Persist();
  return r;
}

bool WebStorage::Exists(const std::string& path) const { return FileExists(path); }

bool WebStorage::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  Persist();
  return true;
}

// In memory only, a write is as kept as it will be once it is in the folder.
std::uint64_t WebStorage::Persist() {
  if (!keeps_) return 0;
  BrowserData::Persist(++writes_);
  return writes_;
}

}  // namespace bw::platform

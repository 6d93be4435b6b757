// Building the desktop's services.
#include "platform/posix/PosixServices.h"

#include <filesystem>
#include <system_error>

#include "engine/services/FileSettings.h"
#include "platform/posix/FileStorage.h"
#include "platform/posix/SystemClock.h"
#include "platform/posix/SystemLocale.h"
#include "platform/posix/SystemWebOpener.h"

namespace bw::platform {

Services PosixServices(const std::string& dataDir, const std::string& assetsDir, std::uint64_t seed,
                       std::shared_ptr<ILog> log) {
  Services s;
  s.log = std::move(log);
  std::string error;
  if (!FileStorage::MakeDirs(dataDir, &error)) s.log->Error("cannot create the data folder " + dataDir + ": " + error);
  auto storage = std::make_shared<FileStorage>(dataDir, assetsDir);
  s.storage = storage;
  s.settings = std::make_shared<FileSettings>(*storage, *s.log);
  s.random = std::make_shared<RandomSource>(seed);
  s.clock = std::make_shared<SystemClock>();
  s.locale = std::make_shared<SystemLocale>();
  s.web = std::make_shared<SystemWebOpener>();
  // No file dialog here: an export is a dated copy in the data folder, an import a named file there.
  s.files = std::make_shared<DataFolderTransfer>(s.storage, s.clock);
  return s;
}

std::string AssetsNearExecutable() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return {};
  // An installed game keeps them in share/brumewick/assets beside its bin folder.
  if (const fs::path installed = dir.parent_path() / "share" / "brumewick" / "assets"; fs::is_directory(installed, ec))
    return installed.string();
  for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
    if (fs::is_directory(dir / "assets", ec)) return (dir / "assets").string();
    if (dir == dir.root_path()) break;
  }
  return {};
}

}  // namespace bw::platform

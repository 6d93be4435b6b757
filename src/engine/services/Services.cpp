// Building the two sets of services.
#include "engine/services/Services.h"

#include "engine/services/FileSettings.h"
#include "engine/services/FileStorage.h"

namespace bw {

Services Services::ForTests(std::uint64_t seed) {
  Services s;
  s.log = std::make_shared<MemoryLog>();
  s.storage = std::make_shared<MemoryStorage>();
  s.settings = std::make_shared<MemorySettings>();
  s.random = std::make_shared<RandomSource>(seed);
  s.clock = std::make_shared<FixedClock>();
  s.locale = std::make_shared<FixedLocale>();
  s.web = std::make_shared<RecordingWebOpener>();
  s.ads = std::make_shared<ScriptedAdNetwork>(s.log);
  return s;
}

Services Services::ForDesktop(const std::string& dataDir, const std::string& assetsDir, std::uint64_t seed,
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
  return s;
}

}  // namespace bw

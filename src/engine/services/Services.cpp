// Building the test set of services (the desktop's set is built in src/platform).
#include "engine/services/Services.h"

#include "engine/services/RecordingNotificationScheduler.h"

namespace bw {

// Builds a fresh set of in-memory services on each call, so two sets share no state. Within a set
// some are linked: the ad network receives the same log, and file transfer works on the same
// storage and clock, so those must be created first.
Services Services::ForTests(std::uint64_t seed) {
  Services s;
  s.log = std::make_shared<MemoryLog>();
  s.storage = std::make_shared<MemoryStorage>();
  s.settings = std::make_shared<MemorySettings>();
  s.random = std::make_shared<RandomSource>(seed);
  s.clock = std::make_shared<FixedClock>();
  s.locale = std::make_shared<FixedLocale>();
  s.web = std::make_shared<RecordingWebOpener>();
  s.notifications = std::make_shared<RecordingNotificationScheduler>();
  s.ads = std::make_shared<ScriptedAdNetwork>(s.log);
  s.clipboard = std::make_shared<MemoryClipboard>();
  s.files = std::make_shared<DataFolderTransfer>(s.storage, s.clock);
  return s;
}

}  // namespace bw

// The services a scene's components reach through the engine, each behind a small interface
// with a real implementation (in src/platform) and a test one (here).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/services/AdNetwork.h"
#include "engine/services/Clipboard.h"
#include "engine/services/Clock.h"
#include "engine/services/FileTransfer.h"
#include "engine/services/Locale.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationScheduler.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "engine/services/Storage.h"
#include "engine/services/WebOpener.h"

namespace bw {

struct Services {
  std::shared_ptr<ILog> log;
  std::shared_ptr<IStorage> storage;
  std::shared_ptr<ISettings> settings;
  std::shared_ptr<RandomSource> random;
  std::shared_ptr<IClock> clock;
  std::shared_ptr<ILocale> locale;
  std::shared_ptr<IWebOpener> web;
  std::shared_ptr<IAdNetwork> ads;
  std::shared_ptr<INotificationScheduler> notifications;
  std::shared_ptr<IClipboard> clipboard;  // unset: no clipboard
  std::shared_ptr<IFileTransfer> files;   // unset: no export or import

  // Everything in memory, seeded, with a fixed clock and an English device: what tests use.
  // The operating system's set is built by a platform (platform::PosixServices).
  static Services ForTests(std::uint64_t seed = 1);
};

}  // namespace bw

// The services a scene's components reach through the engine, each behind a small interface
// with a real and a test implementation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/services/AdNetwork.h"
#include "engine/services/Clock.h"
#include "engine/services/Locale.h"
#include "engine/services/Log.h"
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

  // Everything in memory, seeded, with a fixed clock and an English device: what tests use.
  static Services ForTests(std::uint64_t seed = 1);
  // The real thing: files under dataDir and assetsDir, the system's clock, locale and browser.
  static Services ForDesktop(const std::string& dataDir, const std::string& assetsDir, std::uint64_t seed,
                             std::shared_ptr<ILog> log);
};

}  // namespace bw

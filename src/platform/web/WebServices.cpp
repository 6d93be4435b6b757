// Building the browser's services.
#include "platform/web/WebServices.h"

#include <emscripten.h>

#include "engine/services/FileSettings.h"
#include "platform/web/BrowserData.h"
#include "platform/web/WebClock.h"
#include "platform/web/WebFileTransfer.h"
#include "platform/web/WebLocale.h"
#include "platform/web/WebOpener.h"
#include "platform/web/WebStorage.h"

namespace {
// clang-format off
EM_JS(double, bw_random_half, (), {
  const v = new Uint32Array(1);
  crypto.getRandomValues(v);
  return v[0];
});
// clang-format on
}  // namespace

namespace bw::platform {

// A double holds each 32-bit draw exactly, and two draws fill the 64 bits: a high half of 1 and a
// low half of 2 give 4294967298.
std::uint64_t WebSeed() {
  const auto high = static_cast<std::uint64_t>(bw_random_half());
  const auto low = static_cast<std::uint64_t>(bw_random_half());
  return high << 32 | low;
}

Services WebServices(std::uint64_t seed, std::shared_ptr<ILog> log) {
  Services s;
  // Set first, as the next line and the settings both use it; `log` must not be null.
  s.log = std::move(log);
  // A folder that could not be loaded is logged and the set-up goes on.
  if (const std::string error = BrowserData::LoadError(); !error.empty()) s.log->Error(error);
  auto storage = std::make_shared<WebStorage>(kWebDataDir, kWebAssetsDir);
  s.storage = storage;
  // Built from the storage and the log, so both must exist by now.
  s.settings = std::make_shared<FileSettings>(*storage, *s.log);
  s.random = std::make_shared<RandomSource>(seed);
  s.clock = std::make_shared<WebClock>();
  s.locale = std::make_shared<WebLocale>();
  s.web = std::make_shared<WebOpener>();
  s.files = std::make_shared<WebFileTransfer>();
  return s;
}

}  // namespace bw::platform

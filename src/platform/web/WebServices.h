// The services of a run in the browser: the data folder on IndexedDB, the packed assets, the
// browser's clock, language and new tabs, the console. Front ends choose this set; tests use
// Services::ForTests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/services/Services.h"

namespace bw::platform {

// The data folder mounted by BrowserData.js, and the assets packed with the page.
inline constexpr const char* kWebDataDir = "/data";
inline constexpr const char* kWebAssetsDir = "/assets";

// Reads the stored settings from the data folder. The advertisement network and the notification
// scheduler are the front end's to add (the scheduler wrapped in a WebNotificationScheduler).
Services WebServices(std::uint64_t seed, std::shared_ptr<ILog> log);

// A seed from the browser's random source.
std::uint64_t WebSeed();

}  // namespace bw::platform

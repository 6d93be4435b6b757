// The services of a run on a POSIX desktop: files under the data and assets folders, the system's
// clock, locale and browser. Front ends choose this set; tests use Services::ForTests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/services/Services.h"

namespace bw::platform {

// Creates the data folder when it is missing (a failure is logged, and every save then fails
// with its reason) and reads the stored settings from it.
Services PosixServices(const std::string& dataDir, const std::string& assetsDir, std::uint64_t seed,
                       std::shared_ptr<ILog> log);

// The installed assets (share/brumewick/assets beside the program's bin folder), else the
// "assets" folder beside the running program or in one of the three folders above it (a build
// folder inside the source tree); empty when there is none.
std::string AssetsNearExecutable();

}  // namespace bw::platform

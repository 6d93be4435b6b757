// GameConfig: the values that are settings of the game, not of its code, read from the shipped
// assets/config.json: the privacy-policy page, the entry screen's expected login and password,
// and the four advertisement unit identifiers.
#pragma once

#include <string>
#include <string_view>

#include "engine/services/Log.h"
#include "engine/services/Storage.h"

namespace bw::app {

struct GameConfig {
  static constexpr const char* kFileName = "config.json";

  std::string privacyUrl;
  std::string entryLogin;
  std::string entryPassword;  // never logged or shown
  struct AdUnits {
    std::string banner, interstitial, rewarded, appOpen;
  } adUnits;

  // A missing or broken file, or a member of the wrong type, is logged and leaves that value
  // empty: an empty address shows the game's own privacy page, an empty login opens no panel.
  static GameConfig Parse(std::string_view text, ILog& log);
  static GameConfig Read(const IStorage& storage, ILog& log);
};

}  // namespace bw::app

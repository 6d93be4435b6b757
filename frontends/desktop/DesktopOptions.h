// The desktop program's command line: the headless runner's options for a scripted run, plus the
// window's own.
#pragma once

#include <string>
#include <vector>

#include "headless/ScriptSession.h"

namespace bw::desktop {

struct DesktopOptions : headless::ScriptOptions {
  DesktopOptions() { scene = "LoadAd"; }  // the game starts on the consent question, as on a device
  std::string script;      // play this script in virtual time instead of waiting for the player
  std::string screenshot;  // the last frame, as a PNG
  std::string log;         // where the log goes: empty for the data folder's file, - for standard error
  bool gpu = false;        // the graphics card's renderer instead of the software one
  bool simulatedAds = false;  // a script sees the window's own advertisements, not the runner's
  bool help = false;
  bool version = false;
};

// Throws headless::UsageError for anything it does not take.
DesktopOptions ParseDesktopOptions(const std::vector<std::string>& args);

extern const char* const kDesktopUsage;

}  // namespace bw::desktop

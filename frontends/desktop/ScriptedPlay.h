// Scripted play in the window: the runner's scripted run with a screen that draws, for tests and
// people who want to see what the player sees. Time is virtual, as in the runner.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

#include "desktop/DesktopOptions.h"
#include "sdl/GameScreen.h"

namespace bw::desktop {

// `log` gives the run's log once the data folder is held.
int RunScriptedPlay(const DesktopOptions& o, sdl::GameScreen& screen, std::function<std::shared_ptr<ILog>()> log,
                    std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace bw::desktop

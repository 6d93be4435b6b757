// Scripted play in the window: the runner's scripted run with a screen that draws, for tests and
// people who want to see what the player sees. Time is virtual, as in the runner.
#pragma once

#include <iosfwd>

#include "desktop/DesktopOptions.h"
#include "sdl/GameScreen.h"

namespace bw::desktop {

int RunScriptedPlay(const DesktopOptions& o, sdl::GameScreen& screen, std::istream& in, std::ostream& out,
                    std::ostream& err);

}  // namespace bw::desktop

// brumewick's entry point: the game in a window.
#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "desktop/DesktopGame.h"
#include "headless/ScriptSession.h"
#include "platform/posix/StopSignals.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = bw::headless::StandardOutputClosed(bw::desktop::RunDesktop(args, std::cin, std::cout, std::cerr), "brumewick");
  SDL_Quit();
  // A run stopped by a signal, saved, ends by that signal, as the shell expects.
  if (const int signal = bw::platform::StopSignals::Received(); signal != 0 && status == 128 + signal)
    bw::platform::StopSignals::EndBy(signal);
  return status;
}

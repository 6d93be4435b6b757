// brumewick's entry point: the game in a window.
#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "desktop/DesktopGame.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = bw::desktop::RunDesktop(args, std::cin, std::cout, std::cerr);
  SDL_Quit();
  return status;
}

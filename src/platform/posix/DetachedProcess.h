// StartDetached: starts a program found on PATH with its arguments, without a shell, through a
// short-lived intermediate process, so that it belongs to the system and the game neither waits
// for it nor leaves a child behind. True once the program has started.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw::platform {

bool StartDetached(std::string_view program, std::vector<std::string> arguments);

// The program's file as execvp would find it on PATH; empty when there is none.
std::string FindOnPath(std::string_view program);

}  // namespace bw::platform

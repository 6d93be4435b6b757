// StartDetached: starts a program found on PATH with its arguments, without a shell, through a
// short-lived intermediate process, so that it belongs to the system and the game neither waits
// for it nor leaves a child behind. True once the program has started.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw::platform {

bool StartDetached(std::string_view program, std::vector<std::string> arguments);

// RunToEnd: runs a program found on PATH with its arguments, without a shell, in a session of its
// own with nothing to read, and waits at most `timeout` for it to end. True only when it exited
// with status 0; otherwise *error says why (not found, its status and the first line it wrote on
// standard error, a signal, no end in time: then it is killed). No child is left behind.
bool RunToEnd(std::string_view program, std::vector<std::string> arguments, int timeoutMilliseconds,
              std::string* error = nullptr);

// The program's file as execvp would find it on PATH; empty when there is none.
std::string FindOnPath(std::string_view program);

}  // namespace bw::platform

// The desktop program: options, the one-copy check, the window and the frame loop that feeds the
// engine real time, hands it the player's input, draws what changed and sleeps the rest of the
// frame. It holds no game rule.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace bw::desktop {

// Returns the exit status (see the usage text).
int RunDesktop(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace bw::desktop

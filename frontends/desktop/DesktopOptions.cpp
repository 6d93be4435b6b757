// Parsing the desktop program's options.
#include "desktop/DesktopOptions.h"

#include <limits>

namespace bw::desktop {

// Holds the help text and turns the command line into a DesktopOptions in one pass from left to
// right. The desktop's own options are matched first, and what they don't claim is offered to the
// headless parser shared with scripts. Bad input leaves as a headless::UsageError, which
// RunDesktop catches and turns into exit status 2 before a window is opened.
const char* const kDesktopUsage =
    "usage: brumewick [--data-dir DIR] [--gpu] [--script FILE] [--screenshot FILE.png]\n"
    "                 [--simulated-ads] [--log FILE|-]\n"
    "                 [--seed N] [--locale ru_RU|en_US] [--pref KEY=VALUE]... [--scene LoadAd|Game|Home]\n"
    "                 [--now YYYY-MM-DDTHH:MM:SS] [--screen 540xH]\n"
    "\n"
    "Brumewick, the idle reactor game, in a window.\n"
    "\n"
    "options:\n"
    "  --data-dir DIR      the data folder (save file, stored settings, reminders, window size);\n"
    "                      default: $XDG_DATA_HOME/brumewick or ~/.local/share/brumewick\n"
    "  --gpu               draw with the graphics card (more memory: its driver loads); the default is\n"
    "                      the software renderer, which draws only what changed and stays small\n"
    "  --script FILE       play FILE's actions in virtual time, one JSON object a line (every action of\n"
    "                      'brumewick-cli script', and {\"screenshot\": \"FILE.png\"}); the state is printed\n"
    "                      after each, as the runner prints it; - reads standard input\n"
    "  --screenshot FILE   at the end of a script, or when the window closes, the last frame as a PNG\n"
    "  --simulated-ads     a script gets the window's own advertisements (loaded after 2 s, shown full\n"
    "                      screen) instead of the runner's scripted ones, which the \"ad\" actions answer\n"
    "  --log FILE          write the log to FILE instead of brumewick.log in the data folder (kept under\n"
    "                      1 MiB: the one before is brumewick.log.1); - writes it to standard error\n"
    "  --seed N, --locale L, --pref KEY=VALUE, --scene NAME, --now T, --screen 540xH\n"
    "                      as for 'brumewick-cli script' (the first scene here is LoadAd); without\n"
    "                      --screen a window's logical screen takes the window's shape at the start\n"
    "  --version           the program's version\n"
    "\n"
    "keys: Space pause or run, T one tick, S sell, 1-6 the tabs (fuel, heat, reserved, exchangers,\n"
    "batteries, upgrades), Escape close the top panel, Tab / Shift-Tab / Enter the entry form's fields\n"
    "and its confirm control, F11 full screen. Press and hold a run control to read what it does.\n"
    "\n"
    "Without a display, play headless with brumewick-cli ('brumewick-cli script --help').\n"
    "exit status: 0 done, 1 no window could be opened, 2 a usage error, a bad script line or output that\n"
    "could not be written, 3 saves failed, 4 another copy of the game is running on the data folder.\n"
    "SIGINT, SIGTERM or SIGHUP stops the game at once, saved, and it ends by that signal.\n";

// Options are applied in order, so a repeated one overwrites the earlier value. A throw discards
// everything parsed so far, and no partly filled result reaches the caller.
DesktopOptions ParseDesktopOptions(const std::vector<std::string>& args) {
  DesktopOptions o;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    // Moves k onto the option's value, so the loop's own ++k then steps past it: with {"--seed",
    // "7"}, k goes from 0 to 1 here, "7" is returned and the loop ends at 2. The next argument is
    // taken whatever it looks like, even another option's name. The reference a stays bound to the
    // option, so error messages still name it after k has moved.
    auto value = [&]() -> const std::string& {
      if (k + 1 >= args.size()) throw headless::UsageError{a + " needs a value"};
      return args[++k];
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad argument later in the line is still reported instead
      // of the help.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--gpu") {
      o.gpu = true;
    } else if (a == "--software") {
      // Undoes an earlier --gpu; the last of the two wins.
      o.gpu = false;
    } else if (a == "--simulated-ads") {
      o.simulatedAds = true;
    } else if (a == "--data-dir") {
      o.dataDir = value();
      if (o.dataDir.empty()) throw headless::UsageError{"--data-dir needs a folder"};
    } else if (a == "--log") {
      o.log = value();
      // An empty name is refused because OpenDesktopLog reads empty as "not given" and would use
      // the data folder's log.
      if (o.log.empty()) throw headless::UsageError{"--log needs a file, or - for standard error"};
    } else if (a == "--seed") {
      o.seed = headless::ParseNumber<std::uint64_t>(a, value(), 0, std::numeric_limits<std::uint64_t>::max());
    } else if (a == "--script") {
      o.script = value();
      // RunDesktop tells a scripted run from a window by this string being non-empty.
      if (o.script.empty()) throw headless::UsageError{"--script needs a file"};
    } else if (a == "--screenshot") {
      o.screenshot = value();
      if (o.screenshot.empty()) throw headless::UsageError{"--screenshot needs a file"};
    } else if (!headless::ParseScriptOption(args, k, o)) {
      throw headless::UsageError{"unknown option or argument \"" + a + "\""};
    }
  }
  // Set after the loop, so it follows the final --script. A script of "-" gives the same file as
  // no script, so test o.script to tell them apart.
  o.file = o.script.empty() ? "-" : o.script;
  return o;
}

}  // namespace bw::desktop

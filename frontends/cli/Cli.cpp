// Command-line parsing and the two commands.
#include "cli/Cli.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <istream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>

#include "base/NumberFormat.h"
#include "cli/ProgressLine.h"
#include "cli/ScriptAction.h"
#include "cli/ScriptRunner.h"
#include "cli/Simulation.h"
#include "cli/SvgSnapshot.h"
#include "engine/DrawList.h"
#include "engine/services/FileSettings.h"
#include "persistence/SavesGame.h"
#include "platform/posix/DataFolderLock.h"
#include "platform/posix/PosixServices.h"
#include "platform/posix/StreamLog.h"

namespace bw::cli {

namespace {

constexpr const char* kUsage =
    "usage: brumewick-cli COMMAND [OPTIONS]\n"
    "\n"
    "Runs Brumewick's game scene without a window, in virtual time.\n"
    "\n"
    "commands:\n"
    "  script    play a script of actions (one JSON object a line) and print the state after each\n"
    "  simulate  run the saved reactor for a number of ticks as fast as possible and summarise\n"
    "\n"
    "Run 'brumewick-cli COMMAND --help' for a command's options.\n"
    "\n"
    "exit status:\n"
    "  0  done\n"
    "  2  a usage error, a bad script line, or (simulate) a data folder or save file that cannot be read\n"
    "  3  the run went to its end, but saves failed (how many, and why the first did, is printed)\n"
    "  4  another copy of the game is running on the data folder (script); nothing in it was changed\n";

constexpr const char* kScriptUsage =
    "usage: brumewick-cli script [--data-dir DIR] [--seed N] [--locale ru_RU|en_US] [--pref KEY=VALUE]... [--snapshot FILE] [FILE|-]\n"
    "\n"
    "Starts the scene \"Game\" and prints the state (one JSON object a line) after the start and after\n"
    "every action read from FILE, or from standard input for - or no FILE.\n"
    "\n"
    "options:\n"
    "  --data-dir DIR    the data folder (save file DataH.json and stored settings); default: the game's own\n"
    "  --seed N          seed of the reactor's random draws (default: from the clock)\n"
    "  --locale L        the device locale, ru_RU or en_US (number format and system language)\n"
    "  --pref KEY=VALUE  a stored setting before the scene starts (an integer when VALUE is one)\n"
    "  --snapshot FILE   at the end, what the screen shows, as an SVG picture of the 540 x 960 screen\n"
    "\n"
    "actions (blank lines and lines starting with # are skipped):\n"
    "  {\"select\": K}              tap the shop item button of cell type K\n"
    "  {\"tap\": [I, J]}            tap the grid slot at row I, column J\n"
    "  {\"call\": \"NAME\"}           PausePlayGame, PlayGame, PauseGame, PlayGame111, TapUpdateCels,\n"
    "                             TapPauseCheck, UpdateEnergy or ShopPriseMany\n"
    "  {\"ticks\": N}               run frames until the reactor's tick routine has run N more cycles\n"
    "  {\"frames\": N}              run N frames of 1/60 s\n"
    "  {\"upgrade\": R, \"coef\": C}  set upgrade row R (0-4) to multiplier C (1, 5, 10) and buy once\n"
    "  {\"battery\": K, \"coef\": C}  open the battery page, set battery K (0-4) to C and buy once\n"
    "\n"
    "pointer actions, as a window gives them: in the logical screen's coordinates (x 0-540, y 0-960, y down,\n"
    "fractions allowed), queued and then handed out by one frame of 1/60 s:\n"
    "  {\"click\": [X, Y]}          press and release at X, Y\n"
    "  {\"down\": [X, Y]}           press at X, Y (hold it with {\"frames\": N})\n"
    "  {\"up\": [X, Y]}             release at X, Y (a tap if still over what was pressed)\n"
    "  {\"move\": [X, Y]}           move the pointer to X, Y (a drag while pressed)\n"
    "  {\"wheel\": DY}              turn the wheel by DY where the pointer is\n"
    "  {\"type\": \"TEXT\"}           type TEXT into the focused input field (\\b deletes a character)\n"
    "\n"
    "A bad line stops the script with a message naming it and exit status 2. Saves that failed during the\n"
    "run are counted and the run ends with exit status 3. The data folder is locked (brumewick.lock in it)\n"
    "while the script runs: a second copy on the same folder stops at once with exit status 4.\n";

constexpr const char* kSimulateUsage =
    "usage: brumewick-cli simulate [--data-dir DIR] [--ticks N] [--seed N] [--json]\n"
    "\n"
    "Loads the save, starts the scene, resumes the reactor and runs N ticks (default 3600) as fast as the\n"
    "machine allows, on an in-memory copy of the data folder: the player's files are never changed.\n"
    "\n"
    "options:\n"
    "  --data-dir DIR  the data folder to read; default: the game's own\n"
    "  --ticks N       ticks to run (default 3600)\n"
    "  --seed N        seed of the reactor's random draws (default: from the clock)\n"
    "  --json          print the summary as one JSON object\n"
    "\n"
    "The folder is only read, so a simulation may run beside the game. A missing folder, or a save file\n"
    "there that cannot be read, ends with exit status 2; saves that failed during the run with 3.\n";

struct UsageError {
  std::string message;
};

template <class T>
T ParseNumber(const std::string& option, const std::string& text, T lo, T hi) {
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || v < lo || v > hi)
    throw UsageError{option + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                     ", not \"" + text + "\""};
  return v;
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

struct Options {
  std::string dataDir = DefaultDataDir();
  std::uint64_t seed = ClockSeed();
  std::string locale;
  std::vector<std::pair<std::string, std::string>> prefs;
  std::string snapshot;
  std::string file = "-";
  std::int64_t ticks = 3600;
  bool json = false;
  bool help = false;
};

Options ParseOptions(const std::vector<std::string>& args, bool script) {
  Options o;
  bool haveFile = false;
  for (std::size_t k = 1; k < args.size(); ++k) {
    const std::string& a = args[k];
    auto value = [&]() -> const std::string& {
      if (k + 1 >= args.size()) throw UsageError{a + " needs a value"};
      return args[++k];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data-dir") {
      o.dataDir = value();
      if (o.dataDir.empty()) throw UsageError{"--data-dir needs a folder"};
    } else if (a == "--seed") {
      o.seed = ParseNumber<std::uint64_t>(a, value(), 0, std::numeric_limits<std::uint64_t>::max());
    } else if (script && a == "--locale") {
      o.locale = value();
      if (o.locale != "ru_RU" && o.locale != "en_US") throw UsageError{"--locale takes ru_RU or en_US"};
    } else if (script && a == "--snapshot") {
      o.snapshot = value();
      if (o.snapshot.empty()) throw UsageError{"--snapshot needs a file"};
    } else if (script && a == "--pref") {
      const std::string& kv = value();
      const std::size_t eq = kv.find('=');
      if (eq == std::string::npos || eq == 0) throw UsageError{"--pref takes KEY=VALUE, not \"" + kv + "\""};
      o.prefs.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    } else if (!script && a == "--ticks") {
      o.ticks = ParseNumber<std::int64_t>(a, value(), 0, 1'000'000'000'000);
    } else if (!script && a == "--json") {
      o.json = true;
    } else if (script && !haveFile && (a == "-" || !a.starts_with("-"))) {
      o.file = a;
      haveFile = true;
    } else {
      throw UsageError{"unknown option or argument \"" + a + "\""};
    }
  }
  return o;
}

// A setting's text is stored as an integer when it is an optional minus and digits in range.
void StorePref(ISettings& settings, const std::string& key, const std::string& value) {
  std::int32_t v = 0;
  const bool digits = !value.empty() && value.find_first_not_of("-0123456789") == std::string::npos;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (digits && ec == std::errc{} && end == value.data() + value.size())
    settings.SetInt(key, v);
  else
    settings.SetString(key, value);
}

// Progress lines only go to a terminal: a file or a pipe that collects standard error gets none.
bool IsTerminal(const std::ostream& err) { return err.rdbuf() == std::cerr.rdbuf() && ::isatty(STDERR_FILENO) == 1; }

// The run's failed saves, if any, on one line: exit status 3; else `status`. A run that already
// failed for another reason keeps that status.
int ReportFailedSaves(std::int64_t failed, const std::string& path, const std::string& firstReason,
                      std::ostream& err, int status) {
  if (failed == 0) return status;
  err << "brumewick-cli: " << failed << (failed == 1 ? " save" : " saves") << " to " << path
      << " failed; the first: " << firstReason << '\n';
  return status == 0 ? 3 : status;
}

int RunScript(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  std::ifstream file;
  std::istream* script = &in;
  if (o.file != "-") {
    file.open(o.file);
    if (!file) {
      err << "brumewick-cli: cannot open the script \"" << o.file << "\"\n";
      return 2;
    }
    script = &file;
  }
  // Two copies on one folder would overwrite each other's saves: the folder is locked before
  // anything in it is read or written, and held until the run ends.
  const platform::DataFolderLock lock(o.dataDir);
  if (lock.state() == platform::DataFolderLock::State::InUse) {
    err << "brumewick-cli: the data folder " << o.dataDir << " is in use by "
        << (lock.owner() > 0 ? "process " + std::to_string(lock.owner()) : std::string("another process")) << '\n';
    return 4;
  }
  auto log = std::make_shared<platform::StreamLog>(stderr);
  Services services = platform::PosixServices(o.dataDir, DefaultAssetsDir(), o.seed, log);
  if (lock.state() == platform::DataFolderLock::State::Failed)
    log->Error("the data folder " + o.dataDir + " could not be locked (" + lock.error() + "); running without the lock");
  if (!o.locale.empty()) services.locale = std::make_shared<FixedLocale>(o.locale.substr(0, 2), o.locale);
  for (const auto& [key, value] : o.prefs) StorePref(*services.settings, key, value);

  Engine engine(std::move(services));
  ScriptRunner runner(engine);
  ProgressLine progress(err, IsTerminal(err));
  if (progress.enabled())
    runner.onTicksProgress = [&progress](std::int64_t done, std::int64_t total) { progress.Show(done, total); };
  runner.Start();
  out << runner.StateJson() << std::endl;  // flushed: someone may be typing the actions

  int status = 0;
  std::string line;
  for (int number = 1; std::getline(*script, line); ++number) {
    std::string error;
    std::optional<ScriptAction> action = ParseScriptLine(line, &error);
    if (action && action->kind == ScriptAction::Kind::Skip) continue;
    progress.Begin();
    const bool applied = action && runner.Apply(*action, &error);
    progress.End();
    if (!applied) {
      out.flush();
      err << "brumewick-cli: script line " << number << ": " << error << '\n';
      status = 2;
      break;
    }
    out << runner.StateJson() << std::endl;
  }
  if (!o.snapshot.empty()) {
    std::ofstream picture(o.snapshot, std::ios::binary);
    picture << SvgSnapshot(DrawList(engine.SceneRoot()));
    if (!picture) {
      err << "brumewick-cli: the snapshot could not be written to \"" << o.snapshot << "\"\n";
      if (status == 0) status = 2;
    }
  }
  if (const SavesGame* saves = SavesGame::saveh)
    status = ReportFailedSaves(saves->TotalFailedSaves(), saves->FilePath(), saves->FirstSaveFailure(), err, status);
  return status;
}

int RunSimulate(const Options& o, std::ostream& out, std::ostream& err) {
  ProgressLine progress(err, IsTerminal(err));
  progress.Begin();
  std::function<void(std::int64_t)> show;
  if (progress.enabled()) show = [&progress, &o](std::int64_t done) { progress.Show(done, o.ticks); };
  SimulationResult r = Simulate(o.dataDir, o.ticks, o.seed, show);
  progress.End();
  if (!r.error.empty()) {
    err << "brumewick-cli: " << r.error << '\n';
    return 2;
  }
  out << (o.json ? r.ToJson() : r.ToText()) << '\n';
  return ReportFailedSaves(r.failedSaves, r.savePath, r.firstSaveFailure, err, 0);
}

}  // namespace

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/brumewick";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/brumewick";
  return ".brumewick";
}

std::string DefaultAssetsDir() {
  if (const char* a = std::getenv("BRUMEWICK_ASSETS"); a && *a) return a;
  if (std::string near = platform::AssetsNearExecutable(); !near.empty()) return near;
  return "assets";
}

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return 0;
  }
  const bool script = command == "script";
  if (!script && command != "simulate") {
    err << "brumewick-cli: unknown command \"" << command << "\"\n" << kUsage;
    return 2;
  }
  try {
    Options o = ParseOptions(args, script);
    if (o.help) {
      out << (script ? kScriptUsage : kSimulateUsage);
      return 0;
    }
    return script ? RunScript(o, in, out, err) : RunSimulate(o, out, err);
  } catch (const UsageError& e) {
    err << "brumewick-cli " << command << ": " << e.message << "\n" << "Run 'brumewick-cli " << command
        << " --help' for the options.\n";
    return 2;
  }
}

}  // namespace bw::cli

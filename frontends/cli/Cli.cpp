// Command-line parsing and the two commands.
#include "cli/Cli.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/FolderSave.h"
#include "cli/Forecasting.h"
#include "cli/Simulation.h"
#include "core/GameLogic.h"
#include "headless/NotificationRecorder.h"
#include "headless/ProgressLine.h"
#include "headless/ScriptCalls.h"
#include "headless/ScriptRunner.h"
#include "headless/ScriptSession.h"
#include "persistence/SavesGame.h"
#include "planner/LayoutCode.h"
#include "planner/LayoutImport.h"
#include "platform/posix/DataFolderLock.h"
#include "platform/posix/DesktopNotifier.h"
#include "platform/posix/FileStorage.h"
#include "platform/posix/PosixServices.h"
#include "platform/posix/StreamLog.h"
#include "platform/posix/SystemClock.h"
#include "reminders/DateTimeFormat.h"
#include "reminders/DesktopNotificationScheduler.h"

namespace bw::cli {

// The scripted play this program's commands are built on.
using headless::DefaultAssetsDir;
using headless::DesktopScheduler;
using headless::GameDataFiles;
using headless::IsTerminal;
using headless::LockRefusal;
using headless::NotificationRecorder;
using headless::OutputWritten;
using headless::ParseNumber;
using headless::ParseScriptOption;
using headless::ProgressLine;
using headless::ReportFailedSaves;
using headless::ReportUnfinishedWrites;
using headless::RunScriptSession;
using headless::ScriptCallsHelp;
using headless::ScriptOptions;
using headless::ScriptRunner;
using headless::UnreadableSave;
using headless::UsageError;

namespace {

// The exit statuses listed here are plain numbers in the Run... functions below, so a change to
// one has to be made in both places.
constexpr const char* kUsage =
    "usage: brumewick-cli COMMAND [OPTIONS]\n"
    "\n"
    "Runs Brumewick's scenes without a window, in virtual time.\n"
    "\n"
    "commands:\n"
    "  script         play a script of actions (one JSON object a line) and print the state after each\n"
    "  simulate       run the saved reactor for a number of ticks as fast as possible and summarise\n"
    "  notifications  list the reminders scheduled in the data folder\n"
    "  forecast       what the saved reactor will do if resumed now and left alone, exactly (the folder is only read)\n"
    "  layout         the grid as a layout code: 'layout export' prints it, 'layout import CODE' taps it in\n"
    "\n"
    "Run 'brumewick-cli COMMAND --help' for a command's options.\n"
    "\n"
    "exit status:\n"
    "  0  done\n"
    "  2  a usage error, a bad script line (or one too long, or a script that cannot be read), a layout\n"
    "     code that is refused, (simulate, forecast, layout, notifications) a data folder or a file in it\n"
    "     that cannot be read or is broken, output that could not be written, or (script, layout import) a\n"
    "     save file that is there but cannot be read (it is left as it is, and nothing is started on it)\n"
    "  3  the run went to its end, but saves failed (how many, and why the first did, is printed); for\n"
    "     notifications --deliver, reminders that could not be shown (they stay for the next try)\n"
    "  4  another copy of the game is running on the data folder, or the folder cannot be locked (script,\n"
    "     layout import); nothing in it was changed\n"
    "  128+N  (script) stopped by signal N (SIGINT, SIGTERM, SIGHUP), the game saved; the program ends by\n"
    "     that signal\n";

// RunCommand joins this half, the calls' table and the second half with nothing between them, so
// this text has to end with a line break, and the next half has to start with an action line.
constexpr const char* kScriptUsageBeforeCalls =
    "usage: brumewick-cli script [--data-dir DIR] [--seed N] [--locale ru_RU|en_US] [--pref KEY=VALUE]...\n"
    "                            [--scene LoadAd|Game|Home] [--now YYYY-MM-DDTHH:MM:SS] [--screen 540xH]\n"
    "                            [--snapshot FILE] [FILE|-]\n"
    "\n"
    "Starts a scene (\"Game\" unless --scene says otherwise) and prints the state (one JSON object a line)\n"
    "after the start and after every action read from FILE, or from standard input for - or no FILE.\n"
    "\n"
    "options:\n"
    "  --data-dir DIR    the data folder (save file DataH.json, stored settings, scheduled reminders);\n"
    "                    default: the game's own\n"
    "  --seed N          seed of the random draws (reactor, advertisements, reminders; default: from the clock)\n"
    "  --locale L        the device locale, ru_RU or en_US (number format and system language)\n"
    "  --pref KEY=VALUE  a stored setting before the scene starts (an integer when VALUE is one)\n"
    "  --scene NAME      the first scene: LoadAd (the consent question), Game (the default) or Home (the entry)\n"
    "  --now T           the local date and time at the start, YYYY-MM-DDTHH:MM:SS; it moves on with the\n"
    "                    frames' virtual time. Default: the system clock\n"
    "  --screen 540xH    the logical screen the scenes are laid out on: 540 wide (always) and H tall, 960 to\n"
    "                    1280 (default 540x960); a tall phone's is taller, e.g. 540x1200 for 360 x 800 CSS px.\n"
    "                    The pointer actions' reach and the snapshot follow it; the state lines do not change\n"
    "  --snapshot FILE   at the end, what the screen shows, as an SVG picture of the logical screen\n"
    "\n"
    "actions (blank lines and lines starting with # are skipped):\n"
    "  {\"select\": K}              tap the shop item button of cell type K\n"
    "  {\"tap\": [I, J]}            tap the grid slot at row I, column J\n"
    ;
// The {"call"} lines come from the calls' table (ScriptCallsHelp), between the two halves.
constexpr const char* kScriptUsageAfterCalls =
    "  {\"ticks\": N}               run frames until the reactor's tick routine has run N more cycles\n"
    "  {\"frames\": N}              run N frames of 1/60 s (in any scene)\n"
    "  {\"upgrade\": R, \"coef\": C}  set upgrade row R (0-4) to multiplier C (1, 5, 10) and buy once\n"
    "  {\"battery\": K, \"coef\": C}  open the battery page, set battery K (0-4) to C and buy once\n"
    "\n"
    "the advertisements, through the run's scripted ad network:\n"
    "  {\"ad\": \"loaded\"}           the rewarded advertisement that is loading reports it has loaded\n"
    "  {\"ad\": \"reward\", \"amount\": A, \"type\": \"T\"}\n"
    "                             the rewarded advertisement that is showing reports the reward A (a number)\n"
    "                             of type T as earned, and closes\n"
    "\n"
    "pointer actions, as a window gives them: in the logical screen's coordinates (x 0-540, y 0-960 or to the\n"
    "--screen height, y down, fractions allowed), queued and then handed out by one frame of 1/60 s:\n"
    "  {\"click\": [X, Y]}          press and release at X, Y\n"
    "  {\"down\": [X, Y]}           press at X, Y (hold it with {\"frames\": N})\n"
    "  {\"up\": [X, Y]}             release at X, Y (a tap if still over what was pressed)\n"
    "  {\"move\": [X, Y]}           move the pointer to X, Y (a drag while pressed)\n"
    "  {\"wheel\": DY}              turn the wheel by DY where the pointer is\n"
    "  {\"type\": \"TEXT\"}           type TEXT into the focused input field (\\b deletes a character)\n"
    "\n"
    "The script goes on in the scene that is loaded: a call that loads another scene runs one frame, in\n"
    "which the new scene starts. The reactor's actions and bare calls need the game scene.\n"
    "\n"
    "state keys: many, atommany, energy, maxEnergy, tempReactor, maxtempReactor, pause, pausetap, pp,\n"
    "idCelsShop, celsMap, hp, lvlupdate, lvlBater, GameOver, panelGameOver, textMany, textAtommany,\n"
    "textEnergy, textTempReaktor, scene, rewardMany, rewardAtom, adload, panelAdLoad (those up to here only\n"
    "in the game scene; elsewhere scene comes first), then adRequests, adNpa, stored (GameOver, npagame,\n"
    "startnpa, puhGameR, timePuhUv1, Language), scheduled (this run's reminders: title, body, time),\n"
    "language, privacyPage (the page of the game's own privacy page on screen, 1-4; 0 when it is not) and\n"
    "guide (the first-run guide's step on screen, 1-6; 0 when none shows).\n"
    "\n"
    "A bad line, one longer than 65536 bytes, or one the scene cannot carry out, stops the script with a\n"
    "message naming it and exit status 2. SIGINT, SIGTERM or SIGHUP stops it at once, even inside a long\n"
    "action, the game saved, and it ends by that signal. Saves that failed during the run are counted and\n"
    "the run ends with exit status 3. The data folder is locked (brumewick.lock in it) while the script\n"
    "runs: a second copy on the same folder, or a folder that cannot be locked, stops at once with exit\n"
    "status 4. A save file that is there but cannot be read (a permission, an I/O error) is left as it is:\n"
    "the script stops before it starts, with exit status 2.\n";

// The default of 3600 ticks is written out here and in the forecast's help, while its value is set
// in Options::ticks; the three have to agree.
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
    "there that cannot be read or is broken, ends with exit status 2; saves that failed during the run with 3.\n";

// What --deliver does differs from the rest of the command: it takes the lock and writes the
// folder, which is why it has a function of its own, DeliverNotifications.
constexpr const char* kNotificationsUsage =
    "usage: brumewick-cli notifications [--data-dir DIR] [--json | --deliver]\n"
    "\n"
    "Lists the reminders the game has scheduled in the data folder (notifications.json) and not yet\n"
    "shown, in the order they were scheduled: delivery time (YYYY-MM-DDTHH:MM:SS), title and text. The\n"
    "folder is only read.\n"
    "\n"
    "options:\n"
    "  --data-dir DIR  the data folder to read; default: the game's own\n"
    "  --json          print them as one JSON array of {\"title\", \"body\", \"time\"}\n"
    "  --deliver       show those that are due through the desktop's notifications (notify-send) and\n"
    "                  take them off the list; this writes the folder, so it takes its lock (exit 4 when\n"
    "                  the game holds it). One that notify-send does not show (no notification service)\n"
    "                  stays on the list for the next try, and the run ends with exit status 3. Run it\n"
    "                  now and then, from a timer, while the game is closed.\n"
    "\n"
    "A missing folder, or a notification file there that cannot be read, ends with exit status 2.\n";

// The default seed and the data folder are filled in by the shared options, and the tick count by
// Options::ticks, so this text only repeats them.
constexpr const char* kForecastUsage =
    "usage: brumewick-cli forecast [--data-dir DIR] [--seed N] [--ticks N] [--json]\n"
    "\n"
    "Runs the game ahead on a private copy of the data folder, as if the player resumed the reactor now and\n"
    "left it alone for N ticks (default 3600, an hour), and reports where it ends: money, atoms, energy and\n"
    "temperature, money per minute, the hottest the hull gets against its limit, the tick of a meltdown, of\n"
    "the first spent fuel cell and of the first energy lost to a full store. With the same seed it is\n"
    "exactly what 'script --seed N' shows after {\"call\": \"PausePlayGame\"} and {\"ticks\": N}.\n"
    "\n"
    "options:\n"
    "  --data-dir DIR  the data folder to read; default: the game's own\n"
    "  --ticks N       ticks to run (default 3600)\n"
    "  --seed N        seed of the random draws (default: from the clock)\n"
    "  --json          one JSON object: ticks, many, atommany, energy, tempReactor, maxTemp, meltdownTick,\n"
    "                  firstSpentTick, moneyPerMinute, maxEnergy, maxtempReactor, storeFullTick, energyLost\n"
    "                  (a tick that never comes is null)\n"
    "\n"
    "Nothing in the folder is written or locked: a forecast may run beside the game. A missing folder, or a\n"
    "save file there that cannot be read or is broken, ends with exit status 2.\n";

// Both actions share this one text, so "layout --help", "layout export --help" and "layout import
// --help" print the same.
constexpr const char* kLayoutUsage =
    "usage: brumewick-cli layout export [--data-dir DIR]\n"
    "       brumewick-cli layout import [--data-dir DIR] [--json] [--seed N] CODE\n"
    "\n"
    "A layout code is the reactor's grid as a short text to paste in a chat: the cell types only (no money,\n"
    "no wear), versioned, with a checksum, as BW1-14x9-<slots>-<checksum>.\n"
    "\n"
    "export  prints the code of the saved grid (spent and atom cells as empty slots); the folder is only read.\n"
    "import  starts the game on the folder and applies the code the way the player's own taps would: slot\n"
    "        by slot in the grid's order, the shop's item chosen and the slot tapped, at the usual prices\n"
    "        and refunds, skipping what the money does not cover; then prints what it placed, removed and\n"
    "        skipped (--json: as one JSON object). The folder is locked meanwhile (exit status 4 when the\n"
    "        game holds it). A code that is damaged, of another version or for another grid size is\n"
    "        refused with a message and exit status 2 before anything is read or written.\n";

// The two layout actions are separate commands here because ParseOptions accepts different options
// for them: export takes only the data folder and help, import also a seed, --json and the code.
enum class Command { Script, Simulate, Notifications, Forecast, LayoutExport, LayoutImport };

// One set of options serves every command. It extends the script's own options, so
// RunScriptSession can be handed it as it is; the data folder, the seed and the script file come
// from there. ParseOptions refuses an option the command does not use, so a field it cannot set
// keeps its default.
struct Options : ScriptOptions {
  // Used by simulate and forecast; 3600 ticks are the hour their help texts promise.
  std::int64_t ticks = 3600;
  bool json = false;
  bool deliver = false;
  bool help = false;
  // Empty until the code is met on the command line. RunLayoutImport dereferences it without a
  // check and relies on ParseOptions having refused a command line without one.
  std::optional<std::string> code;  // layout import
};

// The options after args[first] (the command, and for layout its action).
Options ParseOptions(const std::vector<std::string>& args, Command command, std::size_t first = 1) {
  // These flags decide which branches below are open to the command. An option that belongs to
  // another command matches no branch and ends in the "unknown option" error.
  const bool script = command == Command::Script;
  const bool simulate = command == Command::Simulate;
  const bool listing = command == Command::Notifications;
  const bool forecast = command == Command::Forecast;
  const bool exporting = command == Command::LayoutExport;
  const bool importing = command == Command::LayoutImport;
  Options o;
  bool haveFile = false;
  for (std::size_t k = first; k < args.size(); ++k) {
    const std::string& a = args[k];
    // Takes the argument after the option and moves k onto it, so the loop does not read it again
    // as an option. Whatever stands there is the value, even if it starts with dashes: "--data-dir
    // --json" names a folder called "--json".
    auto value = [&]() -> const std::string& {
      if (k + 1 >= args.size()) throw UsageError{a + " needs a value"};
      return args[++k];
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a wrong argument later on the line is still a usage error
      // and the help is not printed.
      o.help = true;
    } else if (a == "--data-dir") {
      o.dataDir = value();
      // An empty argument, as an unset shell variable in quotes gives, is refused here rather than
      // used as a path.
      if (o.dataDir.empty()) throw UsageError{"--data-dir needs a folder"};
    } else if (!listing && !exporting && a == "--seed") {
      // The whole unsigned 64-bit range is accepted, 0 included. Notifications and layout export
      // draw nothing at random and do not get this far.
      o.seed = ParseNumber<std::uint64_t>(a, value(), 0, std::numeric_limits<std::uint64_t>::max());
    } else if (script && ParseScriptOption(args, k, o)) {
    } else if ((simulate || forecast) && a == "--ticks") {
      // Zero is allowed and asks for a run of no ticks; the upper limit is 10^12.
      o.ticks = ParseNumber<std::int64_t>(a, value(), 0, 1'000'000'000'000);
    } else if (!script && !exporting && a == "--json") {
      o.json = true;
    } else if (listing && a == "--deliver") {
      o.deliver = true;
    } else if (importing && !o.code && !a.starts_with("--")) {
      // The first argument that does not start with two dashes is the code. A second one finds the
      // code already set, matches nothing else and is reported as unknown.
      o.code = a;
    } else if (script && !haveFile && (a == "-" || !a.starts_with("-"))) {
      // A lone "-" counts as a file name here and stands for standard input, while "-x" is taken
      // for an option and refused. The haveFile flag lets only one such argument through.
      o.file = a;
      haveFile = true;
    } else {
      throw UsageError{"unknown option or argument \"" + a + "\""};
    }
  }
  // This can only be checked after the whole line is read, as the code may stand before or after
  // the options. With --help the code may be missing, because RunCommand prints the help before
  // anything uses it.
  if (importing && !o.code && !o.help) throw UsageError{"needs the layout code to import"};
  return o;
}

// The game's services on the data folder, as a run of the game on it uses them: the advertisements
// answer only what the runner tells them; the reminders go where the desktop game keeps them, and
// the runner notes the ones this run scheduled; the clipboard is the run's own.
Services FolderServices(const std::string& dataDir, std::uint64_t seed, const std::shared_ptr<ILog>& log) {
  // Starts from the full set of services on the real folder and then replaces three of them, so
  // storage, log and the rest stay as PosixServices made them.
  Services services = platform::PosixServices(dataDir, DefaultAssetsDir(), seed, log);
  services.ads = std::make_shared<ScriptedAdNetwork>(log);
  // The desktop scheduler is built on the storage made above, so reminders go through the same
  // storage object as the save. The recorder wraps it to note what this run schedules.
  services.notifications = std::make_shared<NotificationRecorder>(DesktopScheduler(services.storage, log));
  services.clipboard = std::make_shared<MemoryClipboard>();
  return services;
}

// Progress goes to err and the summary to out, so the output can be piped or redirected without
// progress marks in it.
int RunSimulate(const Options& o, std::ostream& out, std::ostream& err) {
  ProgressLine progress(err, IsTerminal(err));
  progress.Begin();
  std::function<void(std::int64_t)> show;
  // When progress is not enabled, show stays an empty function and is passed on as such. Otherwise
  // it holds references to progress and o, which both outlive the call to Simulate.
  if (progress.enabled()) show = [&progress, &o](std::int64_t done) { progress.Show(done, o.ticks); };
  SimulationResult r = Simulate(o.dataDir, o.ticks, o.seed, show);
  // The progress line is ended before anything else is printed, so that an error or the summary
  // does not land on it.
  progress.End();
  if (!r.error.empty()) {
    err << "brumewick-cli: " << r.error << '\n';
    return 2;
  }
  out << (o.json ? r.ToJson() : r.ToText()) << '\n';
  // The summary is already out at this point: a run with failed saves still prints its result, and
  // only the exit status and a message tell of the failures.
  return ReportFailedSaves(r.failedSaves, r.savePath, r.firstSaveFailure, err, 0);
}

int RunForecast(const Options& o, std::ostream& out, std::ostream& err) {
  std::string error;
  // An empty result means the folder or its save could not be used, with the reason in error. From
  // here on the forecast works on what was read into start.
  std::optional<planner::ForecastStart> start = ForecastStartFromFolder(o.dataDir, DefaultAssetsDir(), o.seed, &error);
  if (!start) {
    err << "brumewick-cli: " << error << '\n';
    return 2;
  }
  const planner::ForecastResult r = planner::RunForecast(*start, o.ticks);
  // A forecast that stopped early prints no result at all on out, only how far it got and why, so
  // that its figures are not taken for those of the full run.
  if (!r.complete) {
    err << "brumewick-cli: the forecast stopped after " << r.ticks << " ticks: " << r.error << '\n';
    return 2;
  }
  // The JSON object is given its line break here; the text form is written just as ForecastText
  // returns it.
  out << (o.json ? ForecastJson(r) : ForecastText(r)) << (o.json ? "\n" : "");
  return 0;
}

// The saved grid's layout code. A folder without a save file is a first start: an empty grid.
int RunLayoutExport(const Options& o, std::ostream& out, std::ostream& err) {
  // The error code overload does not throw: a missing path, a plain file and a path that cannot be
  // examined all give false. Without this check a mistyped folder could pass for a first start and
  // be printed as an empty grid.
  std::error_code ec;
  if (!std::filesystem::is_directory(o.dataDir, ec)) {
    err << "brumewick-cli: no data folder \"" << o.dataDir << "\"\n";
    return 2;
  }
  // Declared const, as this command only reads through it; it takes no lock either, so it can run
  // beside the game.
  const platform::FileStorage disk(o.dataDir, DefaultAssetsDir());
  std::string why;
  const std::optional<FolderSave> save = ReadFolderSave(disk, &why);
  if (!save) {
    err << "brumewick-cli: " << why << '\n';
    return 2;
  }
  // qMap holds the slots row after row, nine to a row: row 2, column 4, both counted from 0, is
  // entry 2 * 9 + 4 = 22.
  out << planner::LayoutCode::Encode(save->item.qMap) << '\n';
  return 0;
}

// The game's log lines that say something went wrong; the rest of its diagnostics stay out of the
// way of the import's report.
class ErrorsOnlyLog : public ILog {
 public:
  explicit ErrorsOnlyLog(std::ostream& err) : err_(err) {}
  void Info(std::string_view) override {}
  void Error(std::string_view line) override { err_ << line << '\n'; }

 private:
  // Only a reference, so the stream has to outlive the log. In RunLayoutImport it is the caller's
  // stream, which outlives the engine that shares the log.
  std::ostream& err_;
};

// Each step may refuse before the next one touches more: the code is decoded, the folder locked,
// the save checked for being readable, and only then is the game started on it. The early refusals
// can therefore say that nothing was changed.
int RunLayoutImport(const Options& o, std::ostream& out, std::ostream& err) {
  // Decoding needs no folder, so a damaged code is refused before the lock is even tried. If ids
  // is empty, message holds the reason.
  const planner::DecodedLayout code = planner::LayoutCode::Decode(*o.code);
  if (!code.ids) {
    err << "brumewick-cli: " << code.message << "; nothing was changed\n";
    return 2;
  }
  // Declared before the engine, and so destroyed after it: the lock object still exists while the
  // engine is taken down at the end of the function.
  const platform::DataFolderLock lock(o.dataDir, GameDataFiles());
  // An empty string means the lock is held; any other text is the reason for the refusal, to be
  // printed.
  if (const std::string refusal = LockRefusal(lock, o.dataDir); !refusal.empty()) {
    err << "brumewick-cli: " << refusal << "; nothing was changed\n";
    return 4;
  }
  // Checked before the engine exists, because a running game saves, and a save over a file that
  // could not be read would replace what the player has there.
  if (const std::string unreadable = UnreadableSave(o.dataDir); !unreadable.empty()) {
    err << "brumewick-cli: " << unreadable << "; it is left as it is and nothing was changed\n";
    return 2;
  }
  auto log = std::make_shared<ErrorsOnlyLog>(err);
  Engine engine(FolderServices(o.dataDir, o.seed, log));
  ScriptRunner runner(engine);
  runner.Start();
  GameLogic* g = GameLogic::gl(engine);
  // Without the game scene there is no grid to import into. Unlike the earlier refusals, this
  // message does not promise an unchanged folder, since the engine has already run on it.
  if (g == nullptr) {
    err << "brumewick-cli: the game scene did not start\n";
    return 2;
  }
  // The import works on the running game, not on the save's text, so prices, refunds and the money
  // at hand are those of the game just started.
  const planner::LayoutImportReport report = planner::ImportLayout(*g, *code.ids);
  auto slots = [](const std::vector<planner::LayoutSlotChange>& list) {
    // The explicit array() makes an empty list print as [] where a default value would print as
    // null. The ordered type keeps the keys in the order they are written here.
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const planner::LayoutSlotChange& c : list)
      a.push_back({{"row", c.row}, {"column", c.column}, {"was", c.was}, {"id", c.id}, {"price", c.price}});
    return a;
  };
  if (o.json) {
    nlohmann::ordered_json j;
    j["placed"] = slots(report.placed);
    j["removed"] = slots(report.removed);
    j["skipped"] = slots(report.skipped);
    // Kept slots are only counted, while the three lists above name each slot.
    j["kept"] = report.kept;
    j["many"] = report.moneyAfter;
    j["manyBefore"] = report.moneyBefore;
    j["atommany"] = report.atomsAfter;
    out << j.dump() << '\n';
  } else {
    // The text form gives the totals on one line and then one indented line for each slot placed,
    // removed or skipped. Removed slots show what was there (was); the other two show the wanted
    // cell (id) and its price.
    out << "placed " << report.placed.size() << ", removed " << report.removed.size() << ", kept " << report.kept
        << ", skipped " << report.skipped.size() << "; money " << report.moneyBefore << " -> " << report.moneyAfter
        << '\n';
    for (const planner::LayoutSlotChange& c : report.placed)
      out << "  placed  " << c.row << "," << c.column << ": " << c.id << " for " << c.price << '\n';
    for (const planner::LayoutSlotChange& c : report.removed)
      out << "  removed " << c.row << "," << c.column << ": " << c.was << '\n';
    for (const planner::LayoutSlotChange& c : report.skipped)
      out << "  skipped " << c.row << "," << c.column << ": " << c.id << " costs " << c.price << ", more than the money\n";
  }
  // Stays 0 when there is no save object to ask.
  int status = 0;
  if (const SavesGame* saves = SavesGame::saveh(engine))
    status = ReportFailedSaves(saves->TotalFailedSaves(), saves->FilePath(), saves->FirstSaveFailure(), err, 0);
  // The storage may still have writes waiting on its own thread, so they are flushed before the
  // function returns. The status so far is passed along, so that a report of failed saves is not
  // lost here.
  return ReportUnfinishedWrites(engine.storage().Flush(), err, status, "brumewick-cli");
}

// The reminders that have come due, shown on the desktop and taken off the list.
int DeliverNotifications(const Options& o, std::ostream& out, std::ostream& err) {
  // Showing reminders rewrites the list, so this needs the folder to itself, unlike the plain
  // listing.
  const platform::DataFolderLock lock(o.dataDir, GameDataFiles());
  // Any state but Held is refused, so a folder in use and one that cannot be locked share one
  // message and one exit status.
  if (lock.state() != platform::DataFolderLock::State::Held) {
    err << "brumewick-cli: the data folder " << o.dataDir << " is in use or cannot be locked; nothing was shown\n";
    return 4;
  }
  // This log writes to the process's stderr directly and not to err, so a caller that passes its
  // own stream does not get these lines in it.
  auto log = std::make_shared<platform::StreamLog>(stderr);
  // Asks for durable writes, since the changed list is what keeps a reminder from being shown
  // twice.
  platform::FileStorage storage(o.dataDir, DefaultAssetsDir(), platform::FileStorage::Writes::Durable);
  DesktopNotificationScheduler scheduler(storage, *log);
  platform::DesktopNotifier notifier;
  const DesktopNotificationScheduler::Delivery d = scheduler.DeliverDue(platform::SystemClock().LocalNow(), notifier);
  // Pending is read after the delivery, so it counts those not yet due together with those that
  // could not be shown. With five scheduled, three due and one of them failing, this prints "shown
  // 2, still scheduled 3".
  out << "shown " << d.shown << ", still scheduled " << scheduler.Pending().size() << '\n';
  // Tested before the stored flag: if reminders failed and the list could not be written either,
  // only this message appears. The exit status is 3 in both cases.
  if (d.notShown > 0) {
    err << "brumewick-cli: " << d.notShown << (d.notShown == 1 ? " reminder" : " reminders")
        << " could not be shown (the first: " << d.firstFailure << "); kept for the next --deliver\n";
    return 3;
  }
  // The reminders were shown but the old list is still in the file, so the next delivery would
  // find them due again.
  if (!d.stored) {
    err << "brumewick-cli: the list of reminders could not be written; those shown may be shown again\n";
    return 3;
  }
  return 0;
}

// Reads the data folder's notification file without changing anything: a broken file is said so,
// not kept aside (the game does that when it next runs).
int RunNotifications(const Options& o, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  // Comes before the choice of --deliver, so a missing folder ends with status 2 there too and no
  // lock is tried on it.
  if (!std::filesystem::is_directory(o.dataDir, ec)) {
    err << "brumewick-cli: no data folder \"" << o.dataDir << "\"\n";
    return 2;
  }
  // Given both --deliver and --json, the delivery is what runs, and its report is plain text.
  if (o.deliver) return DeliverNotifications(o, out, err);
  const platform::FileStorage storage(o.dataDir, DefaultAssetsDir());
  const std::string path = storage.DataPath(DesktopNotificationScheduler::kFileName);
  std::string why;
  // ReadText returns nothing both for a missing file and for one it cannot read; status tells them
  // apart. A missing file leaves doc empty and counts as no reminders, while an unreadable one is
  // an error.
  ReadStatus status = ReadStatus::Read;
  DesktopNotificationScheduler::Document doc;
  if (std::optional<std::string> text = storage.ReadText(path, &why, &status)) {
    // why is used again here, now for the reason the text could not be parsed.
    std::optional<DesktopNotificationScheduler::Document> read = DesktopNotificationScheduler::Parse(*text, &why);
    if (!read) {
      err << "brumewick-cli: the notification file " << path << " is broken (" << why << ")\n";
      return 2;
    }
    doc = std::move(*read);
  } else if (status == ReadStatus::Unreadable) {
    err << "brumewick-cli: the notification file " << path << " could not be read (" << why << ")\n";
    return 2;
  }
  const DateTimeFormat iso = DateTimeFormat::Iso();
  if (o.json) {
    // An explicit array, so that no reminders print as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const GameNotification& n : doc.notifications)
      list.push_back({{"title", n.title}, {"body", n.body}, {"time", iso.Format(n.deliveryTime)}});
    // The -1 keeps the array on one line, and false leaves non-ASCII letters as they are. With the
    // replace handler, bytes that are not valid UTF-8 become the replacement character, where the
    // default handler would throw.
    out << list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return 0;
  }
  // Reached only for the text form, as the JSON branch has returned by now.
  if (doc.notifications.empty()) out << "nothing scheduled\n";
  for (const GameNotification& n : doc.notifications)
    out << iso.Format(n.deliveryTime) << "  " << n.title << ": " << n.body << '\n';
  return 0;
}

}  // namespace

namespace {
// Declared ahead because RunCli uses it before its definition. The unnamed namespace blocks of one
// source file are the same namespace, so this and the definition below are one function.
int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
}  // namespace

// Whatever the command, its output must have been written: a full disk is a failure, not a
// success with nothing in the file.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const int status = RunCommand(args, in, out, err);
  // The command's status goes in with the streams, so a command that already failed can be told
  // from one whose output alone was lost.
  return OutputWritten(out, err, status);
}

namespace {
int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    // With no arguments the usage is an error message, on err with status 2; asked for by name,
    // just below, it is the result, on out with status 0.
    err << kUsage;
    return 2;
  }
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return 0;
  }
  // Both variables start out as the script command's, which is why the chain below has no branch
  // that sets them for "script". Its last branch only turns away unknown names, so a new command
  // needs its branch before that one.
  Command which = Command::Script;
  std::string usage = kScriptUsageBeforeCalls + ScriptCallsHelp() + kScriptUsageAfterCalls;
  std::size_t first = 1;
  if (command == "forecast") {
    which = Command::Forecast;
    usage = kForecastUsage;
  } else if (command == "layout") {
    usage = kLayoutUsage;
    const std::string action = args.size() > 1 ? args[1] : "";
    // Only for help given in place of the action. After an action, as in "layout import --help",
    // ParseOptions finds it.
    if (action == "--help" || action == "-h") {
      out << usage;
      return 0;
    }
    if (action != "export" && action != "import") {
      err << "brumewick-cli layout: " << (action.empty() ? "needs export or import" : "unknown action \"" + action + "\"")
          << "\n" << kLayoutUsage;
      return 2;
    }
    which = action == "export" ? Command::LayoutExport : Command::LayoutImport;
    // Skips "layout" and its action, so that ParseOptions does not meet the action as an argument;
    // the other commands start at 1.
    first = 2;
  } else if (command == "simulate") {
    which = Command::Simulate;
    usage = kSimulateUsage;
  } else if (command == "notifications") {
    which = Command::Notifications;
    usage = kNotificationsUsage;
  } else if (command != "script") {
    err << "brumewick-cli: unknown command \"" << command << "\"\n" << kUsage;
    return 2;
  }
  // Covers the commands as well as the parsing, so a UsageError thrown while one runs gets the
  // same message and status. Exceptions of other types are not caught here.
  try {
    Options o = ParseOptions(args, which, first);
    // Help is answered before any command runs, so the data folder is not touched; for an import
    // this is also the one case in which the code may be missing.
    if (o.help) {
      out << usage;
      return 0;
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // here when a command is added.
    switch (which) {
      case Command::Script: return RunScriptSession(o, in, out, err);
      case Command::Simulate: return RunSimulate(o, out, err);
      case Command::Notifications: return RunNotifications(o, out, err);
      case Command::Forecast: return RunForecast(o, out, err);
      case Command::LayoutExport: return RunLayoutExport(o, out, err);
      case Command::LayoutImport: return RunLayoutImport(o, out, err);
    }
    // Each enumerator returns above; this line only gives the function a value on the remaining
    // path.
    return 2;
  } catch (const UsageError& e) {
    err << "brumewick-cli " << command << ": " << e.message << "\n" << "Run 'brumewick-cli " << command
        << " --help' for the options.\n";
    return 2;
  }
}
}  // namespace

}  // namespace bw::cli

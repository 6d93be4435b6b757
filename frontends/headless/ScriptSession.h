// A scripted run of the game: the data folder locked, the services made, the scene started, the
// script's actions carried out and the state printed after each. The runner's `script` command
// is one; the desktop program's scripted play is another, with a window that draws.
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/services/Clock.h"
#include "engine/services/Storage.h"

namespace bw {
class IAdNetwork;
class IClipboard;
class ILog;
class INotificationScheduler;
class ISettings;
}  // namespace bw

namespace bw::platform {
class DataFolderLock;
}  // namespace bw::platform

namespace bw::headless {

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

std::uint64_t ClockSeed();
// The desktop game's own data folder: $XDG_DATA_HOME/brumewick, or ~/.local/share/brumewick.
std::string DefaultDataDir();
// The shipped assets: $BRUMEWICK_ASSETS when set, else the "assets" folder beside the program or
// above it (the source tree's, for a build inside it), else "assets" in the working folder.
std::string DefaultAssetsDir();

struct ScriptOptions {
  std::string dataDir = DefaultDataDir();
  std::uint64_t seed = ClockSeed();
  std::string locale;
  std::vector<std::pair<std::string, std::string>> prefs;
  std::string snapshot;
  std::string file = "-";
  std::string scene = "Game";
  std::optional<LocalDateTime> now;
  float screenHeight = 0;  // --screen 540xH: the logical screen's height; 0 leaves the default 960
  std::string program = "brumewick-cli";  // names the program in its messages
};

// Takes args[k] (and its value, moving k on) when it is one of the scripted run's own options:
// --locale, --snapshot, --pref, --scene, --now, --screen. Throws UsageError for a bad value.
bool ParseScriptOption(const std::vector<std::string>& args, std::size_t& k, ScriptOptions& o);

// What another front end adds to a scripted run.
struct ScriptHooks {
  // The advertising network of the run; the runner's scripted one when unset (the "ad" actions
  // need that one).
  std::function<std::shared_ptr<IAdNetwork>(std::shared_ptr<ILog> log)> ads;
  // The run's log, made once the data folder is locked; standard error when unset.
  std::function<std::shared_ptr<ILog>()> log;
  // The run's clipboard; one of its own, in memory, when unset.
  std::function<std::shared_ptr<IClipboard>()> clipboard;
  // Right after the scene has started.
  std::function<void(Engine&)> started;
  // Sees every script line first; true when it carried the line out itself (false in *ok when
  // that failed, with *error set).
  std::function<bool(const std::string& line, Engine& engine, bool* ok, std::string* error)> line;
  // After the last line, or the one that failed; false with *error set when its work failed.
  std::function<bool(Engine& engine, std::string* error)> finished;
};

int RunScriptSession(const ScriptOptions& o, std::istream& in, std::ostream& out, std::ostream& err,
                     const ScriptHooks& hooks = {});

// The planner's forecast of the game as it stands, before a picture of the screen is taken.
void SettlePlanner(Engine& engine);

// A setting's text is stored as an integer when it is an optional minus and digits in range.
void StorePref(ISettings& settings, const std::string& key, const std::string& value);
// The run's failed saves, if any, on one line: exit status 3; else `status`. A run that already
// failed for another reason keeps that status.
int ReportFailedSaves(std::int64_t failed, const std::string& path, const std::string& firstReason, std::ostream& err,
                      int status, std::string_view program = "brumewick-cli");
// After a stop signal (platform::StopSignals): saves `engine`'s game, says so on `err` and gives
// the status 128 + the signal, by which the program then ends.
int SaveOnStop(Engine& engine, std::ostream& err, std::string_view program);
// Flushes `out`; when it could not be written (a full disk, a closed pipe) says so on `err` and
// gives exit status 2, unless `status` already tells of another failure.
int OutputWritten(std::ostream& out, std::ostream& err, int status, std::string_view program = "brumewick-cli");
// At a program's end: standard output flushed and closed, a failure said on standard error with
// exit status 2 (unless `status` already tells of another failure, or OutputWritten said it).
int StandardOutputClosed(int status, std::string_view program);
// Whether progress lines go to `err`: only to a terminal.
bool IsTerminal(const std::ostream& err);
// The files the game keeps in its data folder, whose temporary files a killed copy may leave.
std::vector<std::string> GameDataFiles();
// Why a run may not start on the data folder: "the data folder DIR is in use by process N", or
// "... could not be locked (REASON)"; empty when the lock is held.
std::string LockRefusal(const platform::DataFolderLock& lock, const std::string& dataDir);
// "the save file PATH could not be read (REASON)" when the save is there but cannot be read (a
// permission, an I/O error, a folder in its place): the game does not start on it, so that it
// neither resets the progress nor writes over it. Empty when it reads, is missing or is broken.
std::string UnreadableSave(const std::string& dataDir);
// A write that failed on its way to the device (IStorage::Flush) said on one line: the status
// becomes 3, as for failed saves, unless it already is another failure's.
int ReportUnfinishedWrites(const WriteResult& flushed, std::ostream& err, int status, std::string_view program);
// The desktop's scheduler over the data folder; it refers to the storage and the log, which it
// keeps alive as long as itself.
std::shared_ptr<INotificationScheduler> DesktopScheduler(std::shared_ptr<IStorage> storage, std::shared_ptr<ILog> log);

}  // namespace bw::headless

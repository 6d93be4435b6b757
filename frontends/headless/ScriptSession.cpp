// The scripted run.
#include "headless/ScriptSession.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <iostream>
#include <istream>
#include <ostream>

#include "engine/DrawList.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Clipboard.h"
#include "engine/services/FileSettings.h"
#include "engine/services/Locale.h"
#include "engine/services/Settings.h"
#include "headless/NotificationRecorder.h"
#include "headless/ProgressLine.h"
#include "headless/ScriptAction.h"
#include "headless/ScriptClock.h"
#include "headless/ScriptInput.h"
#include "headless/ScriptRunner.h"
#include "headless/SvgSnapshot.h"
#include "persistence/SavesGame.h"
#include "planner/Planner.h"
#include "planner/PlannerUi.h"
#include "platform/posix/DataFolderLock.h"
#include "platform/posix/FileStorage.h"
#include "platform/posix/PosixServices.h"
#include "platform/posix/StopSignals.h"
#include "platform/posix/StreamLog.h"
#include "reminders/DateTimeFormat.h"
#include "reminders/DesktopNotificationScheduler.h"

namespace bw::headless {

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void SettlePlanner(Engine& engine) {
  if (auto* p = engine.SceneRoot().GetComponentInChildren<planner::Planner>()) p->Settle();
}

namespace {
// "540xH": the logical screen is always 540 wide (any window is scaled to that width), and its
// height is a whole number from 960 to 1280, as a screen of that shape gives it.
float ParseScreen(const std::string& text) {
  const std::string usage = "--screen takes 540xH with H from 960 to 1280 (the logical screen is always 540 wide), not \"" + text + "\"";
  const std::size_t x = text.find('x');
  if (x == std::string::npos) throw UsageError{usage};
  int w = 0, h = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [wEnd, wError] = std::from_chars(begin, begin + x, w);
  auto [hEnd, hError] = std::from_chars(begin + x + 1, end, h);
  if (wError != std::errc{} || wEnd != begin + x || hError != std::errc{} || hEnd != end || x + 1 == text.size())
    throw UsageError{usage};
  if (w != static_cast<int>(kScreenWidth) || h < static_cast<int>(kDefaultScreenHeight) || h > static_cast<int>(kMaxScreenHeight))
    throw UsageError{usage};
  return static_cast<float>(h);
}
}  // namespace

bool ParseScriptOption(const std::vector<std::string>& args, std::size_t& k, ScriptOptions& o) {
  const std::string& a = args[k];
  auto value = [&]() -> const std::string& {
    if (k + 1 >= args.size()) throw UsageError{a + " needs a value"};
    return args[++k];
  };
  if (a == "--locale") {
    o.locale = value();
    if (o.locale != "ru_RU" && o.locale != "en_US") throw UsageError{"--locale takes ru_RU or en_US"};
  } else if (a == "--snapshot") {
    o.snapshot = value();
    if (o.snapshot.empty()) throw UsageError{"--snapshot needs a file"};
  } else if (a == "--pref") {
    const std::string& kv = value();
    const std::size_t eq = kv.find('=');
    if (eq == std::string::npos || eq == 0) throw UsageError{"--pref takes KEY=VALUE, not \"" + kv + "\""};
    o.prefs.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
  } else if (a == "--scene") {
    o.scene = value();
    if (o.scene != "LoadAd" && o.scene != "Game" && o.scene != "Home")
      throw UsageError{"--scene takes LoadAd, Game or Home, not \"" + o.scene + "\""};
  } else if (a == "--screen") {
    o.screenHeight = ParseScreen(value());
  } else if (a == "--now") {
    const std::string& text = value();
    o.now = DateTimeFormat::Iso().Parse(text);
    if (!o.now)
      throw UsageError{"--now takes a date and time that exists, as YYYY-MM-DDTHH:MM:SS, not \"" + text + "\""};
  } else {
    return false;
  }
  return true;
}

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

int OutputWritten(std::ostream& out, std::ostream& err, int status, std::string_view program) {
  if (out) {
    errno = 0;
    out.flush();
    if (out) return status;
  }
  // A stream keeps no reason; the last failed call's is the write's when it is one a write gives.
  const int why = errno;
  const bool writeError = why == ENOSPC || why == EDQUOT || why == EFBIG || why == EIO || why == EPIPE ||
                          why == EBADF || why == EROFS || why == ENXIO;
  err << program << ": the output could not be written"
      << (writeError ? " (" + std::generic_category().message(why) + ")" : std::string()) << '\n';
  return status == 0 ? 2 : status;
}

int StandardOutputClosed(int status, std::string_view program) {
  if (!std::cout) return status;  // already said by OutputWritten
  errno = 0;
  std::cout.flush();
  const bool flushed = std::cout && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  // Some file systems tell of a failed write only when the file is closed.
  const bool closed = flushed && (::close(STDOUT_FILENO) == 0 || errno == EBADF);
  if (flushed && closed) return status;
  const int why = errno;
  std::cerr << program << ": the output could not be written"
            << (why != 0 ? " (" + std::generic_category().message(why) + ")" : std::string()) << '\n';
  return status == 0 ? 2 : status;
}

int SaveOnStop(Engine& engine, std::ostream& err, std::string_view program) {
  const int signal = platform::StopSignals::Received();
  // The game saves every change as it happens; this save takes the frames since the last one, and
  // is on the disk before the run says so.
  SavesGame* saves = SavesGame::saveh(engine);
  if (!saves) {
    err << program << ": stopped by signal " << signal << " (" << ::strsignal(signal) << ")\n";
    return 128 + signal;
  }
  saves->Save();
  const WriteResult flushed = saves->engine().storage().Flush();
  if (flushed.ok && saves->FailedSaves() == 0)
    err << program << ": stopped by signal " << signal << " (" << ::strsignal(signal) << "); the game is saved\n";
  else
    err << program << ": stopped by signal " << signal << " (" << ::strsignal(signal) << ")\n";
  const int status = ReportFailedSaves(saves->TotalFailedSaves(), saves->FilePath(), saves->FirstSaveFailure(), err,
                                       128 + signal, program);
  return ReportUnfinishedWrites(flushed, err, status, program);
}

int ReportFailedSaves(std::int64_t failed, const std::string& path, const std::string& firstReason,
                      std::ostream& err, int status, std::string_view program) {
  if (failed == 0) return status;
  err << program << ": " << failed << (failed == 1 ? " save" : " saves") << " to " << path
      << " failed; the first: " << firstReason << '\n';
  return status == 0 ? 3 : status;
}

std::vector<std::string> GameDataFiles() {
  return {SavesGame::kFileName, FileSettings::kFileName, DesktopNotificationScheduler::kFileName};
}

std::string LockRefusal(const platform::DataFolderLock& lock, const std::string& dataDir) {
  using State = platform::DataFolderLock::State;
  if (lock.state() == State::Held) return {};
  if (lock.state() == State::Failed) return "the data folder " + dataDir + " could not be locked (" + lock.error() + ")";
  return "the data folder " + dataDir + " is in use by " +
         (lock.owner() > 0 ? "process " + std::to_string(lock.owner()) : std::string("another process"));
}

std::string UnreadableSave(const std::string& dataDir) {
  const platform::FileStorage disk(dataDir, "");
  const std::optional<std::string> why = SavesGame::ReadProblem(disk);
  return why ? "the save file " + disk.DataPath(SavesGame::kFileName) + " could not be read (" + *why + ")" : "";
}

int ReportUnfinishedWrites(const WriteResult& flushed, std::ostream& err, int status, std::string_view program) {
  if (flushed.ok) return status;
  err << program << ": a write did not reach the disk: " << flushed.error << '\n';
  return status == 0 ? 3 : status;
}

std::shared_ptr<INotificationScheduler> DesktopScheduler(std::shared_ptr<IStorage> storage, std::shared_ptr<ILog> log) {
  auto* scheduler = new DesktopNotificationScheduler(*storage, *log);
  return std::shared_ptr<INotificationScheduler>(
      scheduler, [storage = std::move(storage), log = std::move(log)](INotificationScheduler* p) { delete p; });
}

int RunScriptSession(const ScriptOptions& o, std::istream& in, std::ostream& out, std::ostream& err,
                     const ScriptHooks& hooks) {
  // A stop signal (SIGINT, SIGTERM, SIGHUP) ends the run between two frames, saved.
  const platform::StopSignals stops;
  std::string openError;
  const std::unique_ptr<ScriptInput> script = ScriptInput::Open(o.file, in, stops.WakeDescriptor(), &openError);
  if (!script) {
    err << o.program << ": cannot open the script \"" << o.file << "\" (" << openError << ")\n";
    return 2;
  }
  // Two copies on one folder would overwrite each other's saves: the folder is locked before
  // anything in it is read or written, and held until the run ends.
  // A folder that cannot be locked is not played on either.
  const platform::DataFolderLock lock(o.dataDir, GameDataFiles());
  if (const std::string refusal = LockRefusal(lock, o.dataDir); !refusal.empty()) {
    err << o.program << ": " << refusal << (lock.state() == platform::DataFolderLock::State::Failed
                                                ? "; the game does not run on a folder it has not locked\n"
                                                : "\n");
    return 4;
  }
  if (const std::string unreadable = UnreadableSave(o.dataDir); !unreadable.empty()) {
    err << o.program << ": " << unreadable << "; it is left as it is and the game was not started\n";
    return 2;
  }
  std::shared_ptr<ILog> log = hooks.log ? hooks.log() : nullptr;
  if (!log) log = std::make_shared<platform::StreamLog>(stderr);
  Services services = platform::PosixServices(o.dataDir, DefaultAssetsDir(), o.seed, log);
  if (!o.locale.empty()) services.locale = std::make_shared<FixedLocale>(o.locale.substr(0, 2), o.locale);
  for (const auto& [key, value] : o.prefs) StorePref(*services.settings, key, value);
  // The advertisements answer only what the script tells them; the reminders go where the desktop
  // game keeps them, and the runner notes the ones this run scheduled.
  services.ads = hooks.ads ? hooks.ads(log) : std::make_shared<ScriptedAdNetwork>(log);
  services.notifications = std::make_shared<NotificationRecorder>(DesktopScheduler(services.storage, log));
  services.clipboard = hooks.clipboard ? hooks.clipboard() : std::make_shared<MemoryClipboard>();
  std::shared_ptr<ScriptClock> clock;  // made before the engine, so it goes after it
  if (o.now) {
    clock = std::make_shared<ScriptClock>(*o.now);
    services.clock = clock;
    services.files = std::make_shared<DataFolderTransfer>(services.storage, clock);  // dated by the script's time
  }

  Engine engine(std::move(services));
  // The logical screen, before any scene is built: the pointer's reach and the snapshot follow it.
  engine.SetScreenHeight(o.screenHeight > 0 ? o.screenHeight : kDefaultScreenHeight);
  if (clock) clock->Follow(&engine);
  ScriptRunner runner(engine);
  ProgressLine progress(err, IsTerminal(err));
  if (progress.enabled())
    runner.onTicksProgress = [&progress](std::int64_t done, std::int64_t total) { progress.Show(done, total); };
  // The planner as the game shows it; in virtual time its forecast is made when a picture of the
  // screen is taken, not for every change.
  runner.extensions = planner::WithPlanner({.forecastOnDemand = true});
  runner.stopRequested = [] { return platform::StopSignals::Received() != 0; };
  runner.Start(o.scene);
  if (hooks.started) hooks.started(engine);
  // What a state line shows is on the disk when it is printed; a write that failed on the way
  // is kept for the end of the run.
  WriteResult unfinished;
  auto settle = [&engine, &unfinished] {
    if (const WriteResult r = engine.storage().Flush(); !r.ok && unfinished.ok) unfinished = r;
  };
  settle();
  out << runner.StateJson() << std::endl;  // flushed: someone may be typing the actions

  int status = OutputWritten(out, err, 0, o.program);
  std::string line;
  for (int number = 1; status == 0 && platform::StopSignals::Received() == 0; ++number) {
    const ScriptInput::Next next = script->Read(line);
    if (next == ScriptInput::Next::End || next == ScriptInput::Next::Stopped) break;
    if (next == ScriptInput::Next::Failed) {
      out.flush();
      err << o.program << ": the script \"" << o.file << "\" could not be read (" << script->Error() << ")\n";
      status = 2;
      break;
    }
    if (next == ScriptInput::Next::TooLong) {
      out.flush();
      err << o.program << ": script line " << number << ": longer than " << ScriptInput::kMaxLineBytes
          << " bytes\n";
      status = 2;
      break;
    }
    std::string error;
    bool applied = true;
    // A front end's own line first; then the runner's.
    if (!hooks.line || !hooks.line(line, engine, &applied, &error)) {
      std::optional<ScriptAction> action = ParseScriptLine(line, &error, engine.ScreenHeight());
      if (action && action->kind == ScriptAction::Kind::Skip) continue;
      progress.Begin();
      applied = action && runner.Apply(*action, &error);
      progress.End();
    }
    if (platform::StopSignals::Received() != 0) break;  // the line was cut short, not refused
    if (!applied) {
      out.flush();
      err << o.program << ": script line " << number << ": " << error << '\n';
      status = 2;
      break;
    }
    settle();
    out << runner.StateJson() << std::endl;
    status = OutputWritten(out, err, 0, o.program);
  }
  if (platform::StopSignals::Received() != 0) {
    out.flush();
    return SaveOnStop(engine, err, o.program);
  }
  if (!o.snapshot.empty()) {
    SettlePlanner(engine);
    std::ofstream picture(o.snapshot, std::ios::binary);
    picture << SvgSnapshot(DrawList(engine.SceneRoot()), engine.ScreenHeight());
    if (!picture) {
      err << o.program << ": the snapshot could not be written to \"" << o.snapshot << "\"\n";
      if (status == 0) status = 2;
    }
  }
  if (hooks.finished) {
    std::string error;
    if (!hooks.finished(engine, &error)) {
      err << o.program << ": " << error << '\n';
      if (status == 0) status = 2;
    }
  }
  if (const SavesGame* saves = SavesGame::saveh(engine))
    status = ReportFailedSaves(saves->TotalFailedSaves(), saves->FilePath(), saves->FirstSaveFailure(), err, status, o.program);
  // The last saves may still be on their way to the disk: their failures count too.
  settle();
  return ReportUnfinishedWrites(unfinished, err, status, o.program);
}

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

}  // namespace bw::headless

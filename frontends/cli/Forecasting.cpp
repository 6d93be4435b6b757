// The runner's forecast.
#include "cli/Forecasting.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>

#include "cli/FolderSave.h"
#include "engine/services/FileSettings.h"
#include "platform/posix/FileStorage.h"
#include "platform/posix/SystemClock.h"
#include "platform/posix/SystemLocale.h"

namespace bw::cli {

// Each input of the game is gathered into one value, and only a missing folder or a refused save
// ends the work early. Settings and assets that cannot be read are left out instead.
std::optional<planner::ForecastStart> ForecastStartFromFolder(const std::string& dataDir, const std::string& assetsDir,
                                                              std::uint64_t seed, std::string* error) {
  std::error_code ec;
  // With the error_code overload a failed check does not throw; it counts as no folder, as does a
  // path that names a plain file.
  if (!std::filesystem::is_directory(dataDir, ec)) {
    *error = "no data folder \"" + dataDir + "\"";
    return std::nullopt;
  }
  planner::ForecastStart s;
  const platform::FileStorage disk(dataDir, assetsDir);
  std::optional<FolderSave> save = ReadFolderSave(disk, error);
  if (!save) return std::nullopt;
  // Without a save file saveText keeps its default, which is how the forecast is told of a first
  // start.
  if (save->text) s.saveText = std::move(*save->text);
  // A settings file that does not read starts the game with none, as it would in the game.
  if (std::optional<std::string> text = disk.ReadText(disk.DataPath(FileSettings::kFileName)))
    if (auto values = FileSettings::Parse(*text, nullptr, nullptr))
      for (auto& [key, value] : *values) s.settings.emplace(key, value);
  s.seed = seed;
  const platform::SystemLocale locale;
  s.systemLanguage = locale.SystemLanguage();
  s.numberLocale = locale.NumberLocale();
  s.now = platform::SystemClock().LocalNow();
  auto assets = std::make_shared<std::map<std::string, std::string>>();
  // The map is keyed by the relative asset name, not the full path. An asset that cannot be read
  // has no entry.
  for (const char* name : {"Languages/ru_RU.json", "Languages/en_US.json", "config.json"})
    if (std::optional<std::string> text = disk.ReadText(disk.AssetPath(name))) (*assets)[name] = std::move(*text);
  s.assets = std::move(assets);
  return s;
}

namespace {
// Null keeps "it never happened" apart from an event at tick 0.
nlohmann::ordered_json OrNull(const std::optional<std::int64_t>& v) {
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}
std::string TickOrNone(const std::optional<std::int64_t>& v) { return v ? "tick " + std::to_string(*v) : "none"; }
}  // namespace

// The ordered JSON type writes the keys in the order they are assigned here, so moving a line
// changes the output.
std::string ForecastJson(const planner::ForecastResult& r) {
  nlohmann::ordered_json j;
  j["ticks"] = r.ticks;
  j["many"] = r.many;
  j["atommany"] = r.atommany;
  j["energy"] = r.energy;
  j["tempReactor"] = r.tempReactor;
  j["maxTemp"] = r.maxTemp;
  j["meltdownTick"] = OrNull(r.meltdownTick);
  j["firstSpentTick"] = OrNull(r.firstSpentTick);
  j["moneyPerMinute"] = r.moneyPerMinute;
  j["maxEnergy"] = r.maxEnergy;
  j["maxtempReactor"] = r.maxtempReactor;
  j["storeFullTick"] = OrNull(r.storeFullTick);
  j["energyLost"] = r.energyLost;
  return j.dump();
}

// The buffer holds the longest possible text: eight integers of at most 20 characters, one double
// of at most 313 with its sign and two decimals, and under 250 characters of fixed wording.
std::string ForecastText(const planner::ForecastResult& r) {
  char buf[1024];
  std::snprintf(buf, sizeof buf,
                "after %lld ticks, resumed now and left alone:\n"
                "money              %lld (%+.2f a minute)\n"
                "atoms              %lld\n"
                "energy             %lld / %lld\n"
                "hull temperature   %lld; the hottest %lld of the limit %lld\n",
                static_cast<long long>(r.ticks), static_cast<long long>(r.many), r.moneyPerMinute,
                static_cast<long long>(r.atommany), static_cast<long long>(r.energy), static_cast<long long>(r.maxEnergy),
                static_cast<long long>(r.tempReactor), static_cast<long long>(r.maxTemp),
                static_cast<long long>(r.maxtempReactor));
  std::string out = buf;
  out += "meltdown           " + TickOrNone(r.meltdownTick) + "\n";
  out += "first spent cell   " + TickOrNone(r.firstSpentTick) + "\n";
  // The loss is shown only when the store did fill: storeFullTick 40 with energyLost 12 ends the
  // line with "tick 40 (12 energy lost)", while no tick gives just "none".
  out += "store full         " + TickOrNone(r.storeFullTick) +
         (r.storeFullTick ? " (" + std::to_string(r.energyLost) + " energy lost)" : std::string()) + "\n";
  return out;
}

}  // namespace bw::cli

// The stored settings file.
#include "engine/services/FileSettings.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace bw {

// Loads the stored settings once at construction and from then on writes the whole set back
// through Changed. Parse turns the text into values_ and reports what it had to skip; a file that
// is broken or partly readable is first put aside by KeepAside, and only then may its path be
// written again. If it cannot be put aside, mustNotWrite_ blocks writing for the rest of the run
// and the settings live in memory alone.
FileSettings::FileSettings(IStorage& storage, ILog& log)
    : storage_(storage), log_(log), path_(storage.DataPath(kFileName)) {
  std::string readError;
  std::optional<std::string> text = storage_.ReadText(path_, &readError);
  // A failed read alone does not mean a first start: a file that exists but cannot be read goes on
  // to be kept aside.
  if (!text && !storage_.Exists(path_)) return;  // no settings stored yet
  std::string problem = "unreadable: " + readError;
  bool skipped = false;
  if (text) {
    std::string error;
    std::optional<std::map<std::string, Value, std::less<>>> parsed = Parse(*text, &log_, &error, &skipped);
    if (parsed && !skipped) {
      values_ = std::move(*parsed);
      return;
    }
    if (parsed) {
      values_ = std::move(*parsed);
      problem = "members skipped";
    } else {
      problem = error;
    }
  }
  std::string aside;
  const bool kept = KeepAside(text, &aside);
  log_.Error("settings file " + path_ + " is broken (" + problem + "); " +
             (skipped ? "keeping the readable settings" : "starting without stored settings") +
             (kept ? ", old file kept as " + aside : ", old file left in place and not overwritten"));
  // The readable part goes back in place at once, so the next start finds a clean file.
  if (kept && skipped) Changed();
}

bool FileSettings::KeepAside(const std::optional<std::string>& text, std::string* aside) {
  *aside = path_ + ".broken";
  // With ".broken" and ".broken.1" taken, this settles on ".broken.2", so earlier broken files
  // survive.
  for (int n = 1; storage_.Exists(*aside); ++n) *aside = path_ + ".broken." + std::to_string(n);
  if (storage_.Rename(path_, *aside)) return true;
  // The copy needs the text, so after a failed read the rename is the one way to keep the file.
  // After a copy the original stays in place until the next write replaces it.
  if (text && storage_.WriteTextAtomic(*aside, *text).ok) return true;
  mustNotWrite_ = true;
  return false;
}

std::optional<std::map<std::string, MemorySettings::Value, std::less<>>> FileSettings::Parse(std::string_view text,
                                                                                             ILog* log,
                                                                                             std::string* error,
                                                                                             bool* skipped) {
  if (skipped) *skipped = false;
  // With exceptions off, a syntax error comes back as a discarded value, which is tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (error) *error = doc.is_discarded() ? "not valid JSON" : "not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, Value, std::less<>> values;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const nlohmann::json& v = it.value();
    // An unsigned number above the signed 64-bit range wraps when read as signed:
    // 18446744073709551615 would become -1 and pass the range test, hence the separate unsigned
    // check. 2147483647 is accepted and 2147483648 is skipped.
    if (v.is_string()) {
      values.insert_or_assign(it.key(), Value{v.get<std::string>()});
    } else if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
               v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max() &&
               !(v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())) {
      values.insert_or_assign(it.key(), Value{static_cast<std::int32_t>(v.get<std::int64_t>())});
    } else {
      if (skipped) *skipped = true;
      if (log) log->Error("settings: skipped \"" + it.key() + "\", neither a 32-bit integer nor a text");
    }
  }
  return values;
}

std::string FileSettings::Write(const std::map<std::string, Value, std::less<>>& values) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
      doc[key] = *i;
    else
      doc[key] = std::get<std::string>(value);
  }
  // The replace handler swaps invalid UTF-8 for a replacement character; the default handler would
  // throw from dump.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void FileSettings::Changed() {
  if (mustNotWrite_) {
    if (!failing_) log_.Error("settings are not stored in this run: the broken settings file could not be kept aside");
    failing_ = true;
    return;
  }
  WriteResult r = storage_.WriteTextAtomic(path_, Write(values_));
  if (!r.ok && !failing_) log_.Error("settings could not be stored: " + r.error);
  // Remembering the failure logs a row of failed writes once; a success clears it, so a later
  // failure is logged again.
  failing_ = !r.ok;
}

}  // namespace bw

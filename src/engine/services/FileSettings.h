// Stored settings kept as a small JSON file in the data folder, rewritten atomically on every
// change. A broken file is logged and kept aside; the game starts with no stored settings.
#pragma once

#include <string>

#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "engine/services/Storage.h"

namespace bw {

class FileSettings : public MemorySettings {
 public:
  static constexpr const char* kFileName = "settings.json";

  FileSettings(IStorage& storage, ILog& log);

  // Reads a settings document: an object of integers (32-bit) and texts. Other members are
  // skipped with a log line (and *skipped set); nullopt when the document itself is broken.
  static std::optional<std::map<std::string, Value, std::less<>>> Parse(std::string_view text, ILog* log,
                                                                       std::string* error, bool* skipped = nullptr);
  static std::string Write(const std::map<std::string, Value, std::less<>>& values);

 protected:
  void Changed() override;

 private:
  // Moves (or, failing that, copies) the file found at start to a free ".broken" name. When
  // neither works the file is never overwritten in this run, so nothing of it is lost.
  bool KeepAside(const std::optional<std::string>& text, std::string* aside);

  IStorage& storage_;
  ILog& log_;
  std::string path_;
  bool failing_ = false;
  bool mustNotWrite_ = false;
};

}  // namespace bw

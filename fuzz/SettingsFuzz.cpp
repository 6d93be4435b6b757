// Fuzz target for the stored-settings reader: no crash on any text, a reason for every refusal,
// a log line for every skipped member, and every accepted set of settings survives being written
// and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/services/FileSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bw::MemoryLog log;
  std::string error;
  bool skipped = false;
  const auto values = bw::FileSettings::Parse(text, &log, &error, &skipped);
  if (!values) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (skipped == log.lines.empty()) std::abort();

  const std::string written = bw::FileSettings::Write(*values);
  bw::MemoryLog again;
  bool skippedAgain = true;
  const auto reread = bw::FileSettings::Parse(written, &again, &error, &skippedAgain);
  if (!reread || skippedAgain || *reread != *values) std::abort();
  if (bw::FileSettings::Write(*reread) != written) std::abort();
  return 0;
}

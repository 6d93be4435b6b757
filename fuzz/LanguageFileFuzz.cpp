// Fuzz target for the language-file reader: no crash on any text, no record only for empty text,
// a one-line reason for every refusal, and every accepted file's items survive being written out
// and read again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "localisation/LocalizationData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<bw::LocalizationData> read = bw::ParseLanguageFile(text, &error);
  if (!read) {
    if (error.empty() != text.empty()) std::abort();
    if (error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  if (!error.empty()) std::abort();

  nlohmann::json items = nlohmann::json::array();
  for (const bw::LocalizationItem& item : read->items) items.push_back({{"key", item.key}, {"value", item.value}});
  const std::string written = nlohmann::json{{"items", items}}.dump();
  const std::optional<bw::LocalizationData> again = bw::ParseLanguageFile(written, &error);
  if (!again || !(*again == *read)) std::abort();
  return 0;
}

// Fuzz target for the save file reader: no crash on any text, and every accepted document survives a
// write and a second read unchanged; the writer's exact shape and the general reader must agree.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/ItemCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<bw::Item> item = bw::ItemCodec::Read(text, &error);
  if (!item && error.empty()) std::abort();

  // A leading space leaves the document the same JSON but sends it past the quick reader of the
  // game's own shape (a byte-order mark is only allowed first, hence the brace).
  if (!text.empty() && text.front() == '{') {
    const std::optional<bw::Item> general = bw::ItemCodec::Read(" " + std::string(text));
    if (item.has_value() != general.has_value()) std::abort();
    if (item && !(*item == *general)) std::abort();
  }
  if (!item) return 0;

  const std::string written = bw::ItemCodec::Write(*item);
  const std::optional<bw::Item> again = bw::ItemCodec::Read(written);
  if (!again || !(*again == *item)) std::abort();
  if (bw::ItemCodec::Write(*again) != written) std::abort();
  return 0;
}

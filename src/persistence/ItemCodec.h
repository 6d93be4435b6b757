// ItemCodec: the save record to and from the text of the save file, one JSON object without
// whitespace, members in record order, plain integers, 64-bit values exact.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persistence/Item.h"

namespace bw {

class ItemCodec {
 public:
  static std::string Write(const Item& item);
  // Clears and refills out, keeping its capacity, so the once-a-second save allocates nothing.
  static void Write(const Item& item, std::string& out);
  // Strict reading; nullopt and a one-line reason in *error when the document is broken.
  static std::optional<Item> Read(std::string_view text, std::string* error = nullptr);
};

}  // namespace bw

// Fuzz target for layout codes: any text is either read as a grid of cell types the shop sells or
// refused with a reason, never both and never neither; a grid read writes a code that reads back
// as the same grid, and that code reads the same after its checksum's case and blanks change.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "planner/LayoutCode.h"

using bw::planner::DecodedLayout;
using bw::planner::LayoutCode;
using bw::planner::LayoutCodeError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const DecodedLayout read = LayoutCode::Decode(text);
  if (read.ids.has_value() == (read.error != LayoutCodeError::None)) std::abort();
  if (!read.ids) {
    if (read.message.empty()) std::abort();
    return 0;
  }
  for (std::int32_t id : *read.ids)
    if (!LayoutCode::InCode(id)) std::abort();
  const std::string code = LayoutCode::Encode(*read.ids);
  const DecodedLayout again = LayoutCode::Decode(code);
  if (!again.ids || *again.ids != *read.ids || LayoutCode::Encode(*again.ids) != code) std::abort();
  std::string upper = code;
  for (std::size_t k = code.size() - 8; k < code.size(); ++k)
    upper[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[k])));
  std::string spread;
  for (std::size_t k = 0; k < upper.size(); ++k) {
    spread += upper[k];
    if (k % 10 == 9) spread += "\r\n ";
  }
  const DecodedLayout spreadRead = LayoutCode::Decode(spread);
  if (!spreadRead.ids || *spreadRead.ids != *read.ids) std::abort();
  return 0;
}

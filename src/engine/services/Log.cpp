// The log kept in memory (the stream log on a terminal lives in src/platform).
#include "engine/services/Log.h"

namespace bw {

bool MemoryLog::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t MemoryLog::Count(std::string_view text) const {
  std::size_t n = 0;
  for (const Line& l : lines)
    if (l.text == text) ++n;
  return n;
}

}  // namespace bw

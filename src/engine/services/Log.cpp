// Log sinks.
#include "engine/services/Log.h"

namespace bw {

void StreamLog::Info(std::string_view line) {
  std::fprintf(out_, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void StreamLog::Error(std::string_view line) {
  std::fprintf(out_, "error: %.*s\n", static_cast<int>(line.size()), line.data());
}

bool MemoryLog::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t MemoryLog::Count(std::string_view text) const {
  std::size_t n = 0;
  for (const Line& l : lines)
    if (l.text == text) ++n;
  return n;
}

}  // namespace bw

// Log lines on a C stream.
#include "platform/posix/StreamLog.h"

namespace bw::platform {

void StreamLog::Info(std::string_view line) {
  std::fprintf(out_, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void StreamLog::Error(std::string_view line) {
  std::fprintf(out_, "error: %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace bw::platform

// Log lines on the console.
#include "platform/web/ConsoleLog.h"

#include <emscripten.h>

#include <string>

namespace {
// clang-format off
EM_JS(void, bw_console, (int error, const char* line), {
  const text = UTF8ToString(line);
  if (error) console.error("error: " + text); else console.log(text);
});
// clang-format on
}  // namespace

namespace bw::platform {

void ConsoleLog::Info(std::string_view line) { bw_console(0, std::string(line).c_str()); }

void ConsoleLog::Error(std::string_view line) { bw_console(1, std::string(line).c_str()); }

}  // namespace bw::platform

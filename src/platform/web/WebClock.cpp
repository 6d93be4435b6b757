// The local time of the browser's clock.
#include "platform/web/WebClock.h"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(void, bw_local_now, (int* parts), {
  const d = new Date();
  const values = [d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds()];
  for (let i = 0; i < 6; i++) HEAP32[(parts >> 2) + i] = values[i];
});
// clang-format on
}  // namespace

namespace bw::platform {

LocalDateTime WebClock::LocalNow() const {
  int parts[6] = {2000, 1, 1, 0, 0, 0};
  bw_local_now(parts);
  return {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
}

}  // namespace bw::platform

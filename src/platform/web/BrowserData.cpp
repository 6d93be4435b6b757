// Calls into BrowserData.js.
#include "platform/web/BrowserData.h"

#include <emscripten.h>

#include <cstdlib>

namespace {
// clang-format off
EM_JS(int, bw_tab_lock, (), { return Module.brumewickData.lockState(); });
EM_JS(char*, bw_load_error, (), {
  const text = Module.brumewickData.loadError || "";
  const size = lengthBytesUTF8(text) + 1;
  const p = _malloc(size);
  stringToUTF8(text, p, size);
  return p;
});
EM_JS(void, bw_persist, (), { Module.brumewickData.persist(); });
// clang-format on
}  // namespace

namespace bw::platform {

BrowserData::Lock BrowserData::TabLock() {
  switch (bw_tab_lock()) {
    case 0: return Lock::Held;
    case 1: return Lock::InUse;
    default: return Lock::Unavailable;
  }
}

std::string BrowserData::LoadError() {
  char* p = bw_load_error();
  std::string text = p ? p : "";
  std::free(p);
  return text;
}

void BrowserData::Persist() { bw_persist(); }

}  // namespace bw::platform

// Calls into BrowserData.js, and its word on each copy back.
#include "platform/web/BrowserData.h"

#include <emscripten.h>

#include <cstdlib>

namespace {
// clang-format off
EM_JS(int, bw_tab_lock, (), { return Module.brumewickData.lockState(); });
EM_JS(int, bw_keeps, (), { return Module.brumewickData.keeps() ? 1 : 0; });
EM_JS(char*, bw_data_text, (int which), {
  const text = (which === 0 ? Module.brumewickData.loadError : Module.brumewickData.lastError) || "";
  const size = lengthBytesUTF8(text) + 1;
  const p = _malloc(size);
  stringToUTF8(text, p, size);
  return p;
});
EM_JS(void, bw_persist, (double upTo), { Module.brumewickData.persist(upTo); });
// clang-format on

std::string DataText(int which) {
  char* p = bw_data_text(which);
  std::string text = p ? p : "";
  std::free(p);
  return text;
}

std::function<void(const bw::StoredReport&)>& Listener() {
  static std::function<void(const bw::StoredReport&)> listener;
  return listener;
}
}  // namespace

// How a copy of the data folder went: every write numbered up to `upTo` is in the database, or
// is not (the reason is the script's last error).
extern "C" EMSCRIPTEN_KEEPALIVE void brumewick_data_stored(double upTo, int ok) {
  bw::platform::BrowserData::Stored(static_cast<std::uint64_t>(upTo), ok != 0);
}

namespace bw::platform {

BrowserData::Lock BrowserData::TabLock() {
  switch (bw_tab_lock()) {
    case 0: return Lock::Held;
    case 1: return Lock::InUse;
    default: return Lock::Unavailable;
  }
}

std::string BrowserData::LoadError() { return DataText(0); }

bool BrowserData::Keeps() { return bw_keeps() != 0; }

void BrowserData::Persist(std::uint64_t upTo) { bw_persist(static_cast<double>(upTo)); }

void BrowserData::SetListener(std::function<void(const StoredReport&)> listener) { Listener() = std::move(listener); }

void BrowserData::Stored(std::uint64_t upTo, bool ok) {
  StoredReport report{upTo, ok, ok ? std::string() : DataText(1)};
  if (!ok && report.error.empty()) report.error = "the browser's database refused the data";
  if (Listener()) Listener()(report);
}

}  // namespace bw::platform

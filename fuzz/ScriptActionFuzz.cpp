// Fuzz target for the script-line parser: no crash on any line, an accepted action always within
// the ranges the runner relies on (a pointer action on the 540 × 960 screen, a call of the calls' table,
// an advertisement's report with a finite amount), a refused one always with a one-line reason.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "headless/ScriptAction.h"
#include "headless/ScriptCalls.h"

namespace {

bool InRange(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }
bool OnScreen(float x, float y) { return std::isfinite(x) && std::isfinite(y) && x >= 0 && x <= 540 && y >= 0 && y <= 960; }
bool IsCoef(std::int64_t c) { return c == 1 || c == 5 || c == 10; }

bool IsListedCall(const std::string& name) { return bw::headless::FindScriptCall(name) != nullptr; }

bool Valid(const bw::headless::ScriptAction& a) {
  using Kind = bw::headless::ScriptAction::Kind;
  switch (a.kind) {
    case Kind::Skip: return true;
    case Kind::Select: return InRange(a.a, 0, 25) || a.a == 31 || InRange(a.a, 34, 41);
    case Kind::Tap: return InRange(a.a, 0, 13) && InRange(a.b, 0, 8);
    case Kind::Call: return IsListedCall(a.name);
    case Kind::Ticks:
    case Kind::Frames: return InRange(a.a, 0, 1'000'000'000);
    case Kind::Upgrade:
    case Kind::Battery: return InRange(a.a, 0, 4) && IsCoef(a.b);
    case Kind::Click:
    case Kind::Down:
    case Kind::Up:
    case Kind::Move: return OnScreen(a.x, a.y);
    case Kind::Wheel: return std::isfinite(a.y) && a.y >= -1e6f && a.y <= 1e6f;
    case Kind::Type: return true;
    case Kind::Ad:
      return (a.name == "loaded" && a.amount == 0 && a.text.empty()) || (a.name == "reward" && std::isfinite(a.amount));
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<bw::headless::ScriptAction> action = bw::headless::ParseScriptLine(line, &error, bw::kDefaultScreenHeight);
  if (action) {
    if (!Valid(*action)) std::abort();
  } else if (error.empty() || error.find('\n') != std::string::npos) {
    std::abort();
  }
  return 0;
}

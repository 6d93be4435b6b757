// ScriptAction: one line of a brumewick-cli script, a JSON object naming one player action, checked
// and turned into a plain value the runner can carry out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/RectTransform.h"

namespace bw::headless {

struct ScriptAction {
  enum class Kind { Skip, Select, Tap, Call, Ticks, Frames, Upgrade, Battery, Click, Down, Up, Move, Wheel, Type, Ad } kind =
      Kind::Skip;
  std::int64_t a = 0, b = 0;  // Select: a=id; Tap: a=row,b=col; Ticks/Frames: a=N; Upgrade/Battery: a=row, b=coef
  std::string name;           // Call: the operation, one of ScriptCalls(); Ad: "loaded" or "reward"
  float x = 0, y = 0;         // Click/Down/Up/Move: the point on the logical screen; Wheel: y is the turn
  std::string text;           // Type: what is typed; Ad "reward": the reward's type
  double amount = 0;          // Ad "reward": the reward's amount
};

// The pointer's reach in a script: the logical screen, edges included: 540 wide and as tall as
// the engine's screen (960 unless --screen says otherwise), which the caller passes.
inline constexpr double kScriptScreenWidth = 540;
inline constexpr double kMaxWheel = 1'000'000;

// A blank line or one starting with '#' is a Skip. nullopt with a one-line reason in *error when the
// line is bad (the caller adds the line number).
std::optional<ScriptAction> ParseScriptLine(std::string_view line, std::string* error,
                                            double screenHeight);

}  // namespace bw::headless

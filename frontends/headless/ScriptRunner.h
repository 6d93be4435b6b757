// Plays a script's actions on a running scene and reports the state of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/Boot.h"
#include "engine/Engine.h"
#include "headless/ScriptAction.h"

namespace bw {
class ScriptedAdNetwork;
}

namespace bw::headless {

class ScriptRunner {
 public:
  explicit ScriptRunner(Engine& engine) : engine_(engine) {}

  // Registers the scenes and starts the named one ("LoadAd", "Game" or "Home"): creation, the
  // start steps and one frame.
  void Start(std::string_view scene = "Game");
  // Carries out one action; false with *error set when the scene cannot do it.
  bool Apply(const ScriptAction& action, std::string* error);
  // The state line: one JSON object, keys in a fixed order.
  std::string StateJson() const;

  // What the game scene gets besides its own parts (the planner); set before Start.
  app::SceneExtensions extensions;

  // Called after every frame of a {"ticks": N} with the ticks done so far and N; unset, nothing
  // is called.
  std::function<void(std::int64_t done, std::int64_t total)> onTicksProgress;
  // Asked before every frame of a {"ticks": N} or {"frames": N}; once it says true the action
  // stops where it stands and Apply returns false ("stopped"). Unset, nothing stops.
  std::function<bool()> stopRequested;

 private:
  bool Call(const std::string& name, std::string* error);
  bool CallListed(const std::string& name, std::string* error);
  bool Ad(const ScriptAction& action, std::string* error);
  bool Input(const ScriptAction& action);
  static bool Stopped(std::string* error);
  // "the scene "Home" has no WHAT for "CALL"".
  std::string Missing(std::string_view what, std::string_view call) const;
  ScriptedAdNetwork* Network() const;
  Engine& engine_;
};

}  // namespace bw::headless

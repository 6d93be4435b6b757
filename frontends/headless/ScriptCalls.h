// ScriptCalls: the operations a script's {"call": NAME} may name, in one table that the line's
// check, the runner and the help text all follow.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace bw {
class GameObject;
}

namespace bw::headless {

struct ScriptCall {
  // How a script names it: a bare name is one of the reactor's (GameLogic) operations, a
  // qualified one ("Component.Name") an operation of another component of the scene.
  std::string_view name;
  // Whether it needs the game scene's reactor (the bare names).
  bool needsReactor = false;
  // Carries it out on the scene under `root`. False when the scene has nobody to answer it, with
  // *missing naming what it lacks ("Settings").
  bool (*run)(GameObject& root, std::string* missing) = nullptr;
  // For the help text: what follows the name there, and whether the name ends its line.
  std::string_view helpNote;
  bool endsHelpLine = false;
};

// Every call, in the help text's order: the reactor's, then the other components'.
std::span<const ScriptCall> ScriptCalls();
// The call of that name, or nullptr.
const ScriptCall* FindScriptCall(std::string_view name);
// The help text's lines for {"call": "NAME"} and {"call": "C.NAME"}, as 'script --help' shows them.
std::string ScriptCallsHelp();

}  // namespace bw::headless

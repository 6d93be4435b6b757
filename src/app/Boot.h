// The game's one entry point for every front end: registers the scenes in build order and loads
// the first. A front end makes the engine with its platform's services, boots it, then feeds it
// frames and input and draws what the drawing walk lists.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Engine.h"

namespace bw::app {

// What a front end adds to the game's scenes from layers above this one (the planner): each
// builder runs on the scene's root right after the scene's own, before any of it is created.
struct SceneExtensions {
  std::function<void(GameObject& root)> game;  // after the game scene ("Game")
};

// Registers "LoadAd" (build index 0), "Game" (1) and "Home" (2) and loads build index 0, as the
// game starts on a device.
void Boot(Engine& engine, const SceneExtensions& extensions = {});
// The same, starting at the named scene instead: the headless runner starts "Game".
void Boot(Engine& engine, std::string_view firstScene, const SceneExtensions& extensions = {});

}  // namespace bw::app

// StateLine: the game's state as one JSON object, keys in a fixed order: the headless runner's
// state line, which the page's state (Module.brumewickState()) carries too. One writer, so that
// the two name the same values by the same keys.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/services/NotificationScheduler.h"

namespace bw::app {

// Adds the state's keys to `state`: the reactor's, the shop's, the upgrades', the advertising's
// and the game-over panel's in the game scene (elsewhere "scene" comes first), then what every
// scene has (the advertisement requests, the stored settings, the language, the privacy page, the
// guide's step on screen).
// `scheduled`, when given, goes in as "scheduled" (the reminders this run handed to its
// scheduler: title, body, time), between the stored settings and the language.
void WriteState(Engine& engine, nlohmann::ordered_json& state,
                const std::vector<GameNotification>* scheduled = nullptr);

}  // namespace bw::app

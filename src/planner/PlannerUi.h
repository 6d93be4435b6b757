// The planner's part of the game scene, added by the front end after the scene's own parts:
// a button on the meters along the top that shows the forecast in a few words and opens the
// planner's panel (the forecast in full, the heat view's switch, the last ten minutes as three
// graphs); an overlay on every slot for the heat view and the readout of the slot held; the
// copy and paste of the layout code on the settings panel.
#pragma once

#include "app/Boot.h"
#include "engine/GameObject.h"

namespace bw::planner {

class Planner;

struct PlannerOptions {
  // Forecast only when Settle asks: a runner without a screen keeps its thread idle until it
  // takes a picture. A window forecasts after every change.
  bool forecastOnDemand = false;
};

// Adds the planner to the game scene just built under `root`; null when the scene lacks the
// reactor it works on.
Planner* BuildPlanner(GameObject& root, PlannerOptions options = {});

// What a front end passes to app::Boot so that the game scene carries the planner.
app::SceneExtensions WithPlanner(PlannerOptions options = {});

}  // namespace bw::planner

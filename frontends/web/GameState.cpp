// The state object.
#include "web/GameState.h"

#include <nlohmann/json.hpp>

#include "app/Notice.h"
#include "app/StateLine.h"
#include "engine/DrawList.h"
#include "engine/RectTransform.h"
#include "persistence/SavesGame.h"
#include "reminders/DesktopNotificationScheduler.h"

namespace bw::web {

std::string GameStateJson(Engine& engine, const FrameCounts& counts, const DesktopNotificationScheduler* kept) {
  using Json = nlohmann::ordered_json;
  // The runner's state line, then what only the page has. The reminders this run handed over are
  // the data folder's "reminders" here, not the runner's "scheduled".
  Json s;
  app::WriteState(engine, s);
  s["screen"] = {kScreenWidth, engine.ScreenHeight()};
  // The panels whose close control is on screen, from the bottom up: the back gesture closes the last.
  Json open = Json::array();
  for (const DrawItem& d : DrawList(engine.SceneRoot()))
    if (d.kind == WidgetKind::Button && d.interactable && d.object->name() == "close" && d.object->parent())
      open.push_back(d.object->parent()->name());
  s["openPanels"] = std::move(open);
  s["frames"] = counts.frames;
  s["draws"] = counts.draws;
  s["presses"] = counts.presses;
  s["drawMs"] = counts.drawMs;
  s["wakes"] = counts.wakes;
  s["restingWakes"] = counts.restingWakes;
  s["wakeMs"] = counts.wakeMs;
  s["frameMs"] = counts.frameMs;
  s["lookMs"] = counts.lookMs;
  s["slices"] = counts.slices;
  s["forecasts"] = counts.forecasts;
  s["longestSliceMs"] = counts.longestSliceMs;
  s["sliceMs"] = counts.sliceMs;
  s["longestStartSliceMs"] = counts.longestStartSliceMs;
  s["longestEndSliceMs"] = counts.longestEndSliceMs;
  s["mostPicturesInAWake"] = counts.mostPicturesInAWake;
  s["longestPicturesMs"] = counts.longestPicturesMs;
  const FrameCounts::Wake& w = counts.longestWake;
  s["longestWake"] = {{"ms", w.ms}, {"frames", w.frames}, {"sliceMs", w.sliceMs}, {"frameMs", w.frameMs}, {"lookMs", w.lookMs},
                      {"pictureMs", w.pictureMs}, {"pictures", w.pictures}, {"textMs", w.textMs}, {"texts", w.texts}};
  s["gameMs"] = static_cast<double>(engine.Now()) / static_cast<double>(kUnitsPerSecond / 1000);
#ifdef __EMSCRIPTEN__
  s["memoryBytes"] = __builtin_wasm_memory_size(0) * 65536;
#endif
  s["pointer"] = {engine.input().PointerX(), engine.input().PointerY()};
  s["pressed"] = engine.input().IsPressed();
  if (const SavesGame* saves = SavesGame::saveh(engine)) {
    s["failedSaves"] = saves->TotalFailedSaves();
    s["pendingSaves"] = saves->PendingSaves();
  }
  s["storageKept"] = engine.services().storage->KeepsFiles();
  const app::Notice* notice = engine.SceneRoot().GetComponentInChildren<app::Notice>();
  s["notice"] = notice ? notice->Key() : std::string();
  // The reminders kept in the data folder, as the desktop lists them.
  Json reminders = Json::array();
  if (kept != nullptr)
    for (const GameNotification& n : kept->Pending()) {
      const LocalDateTime& t = n.deliveryTime;
      reminders.push_back({{"id", n.id}, {"title", n.title}, {"body", n.body},
                           {"deliveryTime", {t.year, t.month, t.day, t.hour, t.minute, t.second}}});
    }
  s["reminders"] = std::move(reminders);
  return s.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace bw::web

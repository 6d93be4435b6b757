// The state object.
#include "web/GameState.h"

#include <nlohmann/json.hpp>

#include "app/Notice.h"
#include "engine/DrawList.h"
#include "engine/RectTransform.h"
#include "core/CelsBlock.h"
#include "core/GameLogic.h"
#include "core/StoredKeys.h"
#include "persistence/SavesGame.h"
#include "platform/web/WebNotificationScheduler.h"
#include "reminders/DesktopNotificationScheduler.h"
#include "screens/PrivacyPage.h"

namespace bw::web {

std::string GameStateJson(Engine& engine, const FrameCounts& counts) {
  using Json = nlohmann::json;
  Json s;
  s["scene"] = engine.CurrentScene();
  s["screen"] = {kScreenWidth, ScreenHeight()};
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
  if (const GameLogic* g = GameLogic::gl) {
    s["many"] = g->many;
    s["atommany"] = g->atommany;
    s["energy"] = g->energy;
    s["tempReactor"] = g->tempReactor;
    s["pause"] = g->pause;
    s["idCelsShop"] = g->idCelsShop;
    Json ids = Json::array();
    for (int i = 0; i < GameLogic::kRows; ++i)
      for (int j = 0; j < GameLogic::kColumns; ++j) ids.push_back(g->celsMap[i][j]);
    s["celsMap"] = std::move(ids);
  }
  if (const SavesGame* saves = SavesGame::saveh) {
    s["failedSaves"] = saves->TotalFailedSaves();
    s["pendingSaves"] = saves->PendingSaves();
  }
  s["storageKept"] = engine.services().storage->KeepsFiles();
  const app::Notice* notice = engine.SceneRoot().GetComponentInChildren<app::Notice>();
  s["notice"] = notice ? notice->Key() : std::string();
  const ISettings& stored = *engine.services().settings;
  Json values;
  for (const char* key : {keys::kGameOver, keys::kNpaGame, keys::kStartNpa, keys::kPuhGameR})
    values[key] = stored.GetInt(key);
  for (const char* key : {keys::kTimePuhUv1, keys::kLanguage}) values[key] = stored.GetString(key);
  s["stored"] = std::move(values);
  // The reminders kept in the data folder, as the desktop lists them.
  Json reminders = Json::array();
  const auto* web = dynamic_cast<const platform::WebNotificationScheduler*>(engine.services().notifications.get());
  if (const auto* kept = web ? dynamic_cast<const DesktopNotificationScheduler*>(&web->kept()) : nullptr)
    for (const GameNotification& n : kept->Pending()) {
      const LocalDateTime& t = n.deliveryTime;
      reminders.push_back({{"id", n.id}, {"title", n.title}, {"body", n.body},
                           {"deliveryTime", {t.year, t.month, t.day, t.hour, t.minute, t.second}}});
    }
  s["reminders"] = std::move(reminders);
  // The page of the game's own privacy page on screen (1 for the first), 0 when it is not up.
  const PrivacyPage* privacy = engine.SceneRoot().GetComponentInChildren<PrivacyPage>();
  s["privacyPage"] = privacy != nullptr && privacy->IsOpen() ? privacy->Page() + 1 : 0;
  return s.dump();
}

}  // namespace bw::web

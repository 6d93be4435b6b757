// The state object.
#include "app/StateLine.h"

#include "ads/Admobpp.h"
#include "app/Guide.h"
#include "base/StoredKeys.h"
#include "core/CelsBlock.h"
#include "core/GameLogic.h"
#include "economy/ShopLogic.h"
#include "economy/UpdateElite.h"
#include "engine/services/AdNetwork.h"
#include "engine/widgets/Text.h"
#include "localisation/LoadLocalizahen.h"
#include "reminders/Calendar.h"
#include "reminders/DateTimeFormat.h"
#include "screens/PrivacyPage.h"

namespace bw::app {

namespace {
// An invalid time becomes an empty string, so a reminder's "time" key is there even when its date
// can't be formatted.
std::string IsoTime(const LocalDateTime& t) { return Calendar::IsValid(t) ? DateTimeFormat::Iso().Format(t) : ""; }
}  // namespace

// The ordered JSON keeps keys as they are first inserted, so the order of the assignments below is
// the order of the output; moving one moves its key.
void WriteState(Engine& engine, nlohmann::ordered_json& s, const std::vector<GameNotification>* scheduled) {
  using Json = nlohmann::ordered_json;
  if (const GameLogic* g = GameLogic::gl(engine)) {
    s["many"] = g->many;
    s["atommany"] = g->atommany;
    s["energy"] = g->energy;
    s["maxEnergy"] = g->maxEnergy;
    s["tempReactor"] = g->tempReactor;
    s["maxtempReactor"] = g->maxtempReactor;
    s["pause"] = g->pause;
    s["pausetap"] = g->pausetap;
    s["pp"] = g->pp;
    s["idCelsShop"] = g->idCelsShop;
    Json ids = Json::array(), hps = Json::array();
    // Both arrays are flattened row by row: cell (i, j) lands at index i * kColumns + j in each,
    // so an id and its hp share an index. A cell with no block still pushes 0, or the later
    // entries would shift.
    for (int i = 0; i < GameLogic::kRows; ++i)
      for (int j = 0; j < GameLogic::kColumns; ++j) {
        ids.push_back(g->celsMap[i][j]);
        const CelsBlock* cell = g->poolCelsBlock[i][j];
        hps.push_back(cell ? cell->hp : 0);
      }
    s["celsMap"] = std::move(ids);
    s["hp"] = std::move(hps);
    Json levels = Json::array(), batteries = Json::array();
    // Five entries go into each array whether or not the upgrade and shop objects exist; a missing
    // one gives zeros.
    for (int i = 0; i < 5; ++i) {
      levels.push_back(UpdateElite::ue(engine) ? UpdateElite::ue(engine)->lvlupdate[static_cast<std::size_t>(i)] : 0);
      batteries.push_back(ShopLogic::shlog(engine) ? ShopLogic::shlog(engine)->GetLvlBater(i) : 0);
    }
    s["lvlupdate"] = std::move(levels);
    s["lvlBater"] = std::move(batteries);
    s["GameOver"] = engine.services().settings->GetInt("GameOver");
    s["panelGameOver"] = g->panelGameOver != nullptr && g->panelGameOver->activeSelf();
    // These are the strings the labels hold, next to the raw numbers above; an absent label gives
    // "".
    auto text = [](const Text* t) { return t ? t->text() : std::string{}; };
    s["textMany"] = text(g->textMany);
    s["textAtommany"] = text(g->textAtommany);
    s["textEnergy"] = text(g->textEnergy);
    s["textTempReaktor"] = text(g->textTempReaktor);
    s["scene"] = engine.CurrentScene();
    const Admobpp* ads = engine.SceneRoot().GetComponentInChildren<Admobpp>();
    s["rewardMany"] = ads ? ads->many : 0;
    s["rewardAtom"] = ads ? ads->atomel : 0;
    s["adload"] = ads != nullptr && ads->adload;
    s["panelAdLoad"] = ads != nullptr && ads->panelAdLoad != nullptr && ads->panelAdLoad->activeInHierarchy();
  } else {
    // Without a GameLogic the reactor keys are left out rather than zeroed, so a reader has to
    // test for them.
    s["scene"] = engine.CurrentScene();
  }

  // The cast gives null for no network or one not derived from AdNetworkBase; the count is then 0
  // and "adNpa" an empty array.
  const AdNetworkBase* network = dynamic_cast<const AdNetworkBase*>(engine.services().ads.get());
  s["adRequests"] = network ? network->RequestCount() : 0;
  Json npa = Json::array();
  if (network)
    for (const std::string& v : network->DistinctExtraValues("npa")) npa.push_back(v);
  s["adNpa"] = std::move(npa);

  const ISettings& stored = *engine.services().settings;
  Json values;
  // Integers and strings have separate getters, so a new key belongs in the loop that matches its
  // stored type.
  for (const char* key : {keys::kGameOver, keys::kNpaGame, keys::kStartNpa, keys::kPuhGameR})
    values[key] = stored.GetInt(key);
  for (const char* key : {keys::kTimePuhUv1, keys::kLanguage}) values[key] = stored.GetString(key);
  s["stored"] = std::move(values);

  // A null pointer omits the key, while an empty vector writes [].
  if (scheduled != nullptr) {
    Json list = Json::array();
    for (const GameNotification& n : *scheduled)
      list.push_back({{"title", n.title}, {"body", n.body}, {"time", IsoTime(n.deliveryTime)}});
    s["scheduled"] = std::move(list);
  }

  const LoadLocalizahen* manager = LoadLocalizahen::loadLocalizahen(engine);
  s["language"] = manager ? manager->CurrentLanguage() : std::string();
  const PrivacyPage* privacy = engine.SceneRoot().GetComponentInChildren<PrivacyPage>();
  // Pages count from 1 here so that 0 can mean closed: an open Page() of 0 is written as 1.
  s["privacyPage"] = privacy != nullptr && privacy->IsOpen() ? privacy->Page() + 1 : 0;
  const Guide* guide = engine.SceneRoot().GetComponentInChildren<Guide>();
  s["guide"] = guide ? guide->Shown() : 0;
}

}  // namespace bw::app

// Planner: the forecast, the heat view, the history and the layout code inside the game scene.
// It watches the reactor: after every change of the layout (a slot's id, an upgrade, the store's
// size; it looks after every tick and every save request) and whenever the game strays from the
// forecast's path (a sale, a reward), it hands a copy
// of the game to its ForecastWorker and shows the answer when it comes, counting down from it
// meanwhile; it keeps ten minutes of history; with the heat view on it tints every slot by how
// full its heat is and shows the numbers of the slot held. The widgets are the scene's.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Upgrades.h"
#include "engine/Engine.h"
#include "engine/widgets/Graph.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "planner/Forecast.h"
#include "planner/ForecastWorker.h"
#include "planner/History.h"
#include "planner/LayoutCode.h"
#include "planner/LayoutImport.h"
#include "planner/PlannerTexts.h"

namespace bw {
class CelsBlock;
class GameLogic;
class LoadLocalizahen;
}  // namespace bw

namespace bw::planner {

// The heat view's colour over a slot.
Color HeatTint(const CelsBlock& cell);

class Planner : public Component {
 public:
  // The running ticks after which a forecast is made afresh although nothing changed, so that
  // the hour it looks at moves on with the game.
  static constexpr std::int64_t kRefreshEvery = 60;

  // Scene-supplied.
  Text* summary = nullptr;           // on the button that opens the panel
  GameObject* panel = nullptr;       // the planner's panel
  std::array<Text*, 6> lines{};      // the forecast in words (PlannerTexts' order)
  Graph* moneyGraph = nullptr;
  Graph* energyGraph = nullptr;
  Graph* heatGraph = nullptr;
  Toggle* heatToggle = nullptr;
  GameObject* readout = nullptr;     // the held slot's numbers
  Text* readoutText = nullptr;
  Text* layoutStatus = nullptr;      // what copying or pasting a layout did
  std::int64_t horizon = kDefaultHorizon;
  bool forecastOnDemand = false;     // forecast only when Settle asks (PlannerOptions)

  // A text that shows a key's text in the player's language. (Kept by the planner rather than
  // by a LocalizedText, whose start hook would wait in every frame's start list for as long as
  // the panel it is on stays hidden.)
  void ShowKey(Text& text, std::string key);

  // The player's progress changed (the scene's save request): the layout may have too.
  void ProgressChanged() { dirty_ = true; }
  // Lives as long as this planner: a save request made while the scene is being taken down finds
  // it gone.
  std::weak_ptr<const int> AliveToken() const { return alive_; }

  // Every slot's overlay of the heat view; the scene registers them as the slots are built.
  void AddHeatOverlay(CelsBlock& cell, GameObject& overlay, Image& tint);

  // The heat view: while on, every slot is tinted by how full its heat is, and a press on a slot
  // shows its numbers rather than placing a cell there.
  void SetHeatView(bool on);
  bool HeatView() const { return heatView_; }
  void HoldSlot(int i, int j);

  // The layout code through the clipboard.
  void CopyLayout();
  void PasteLayout();

  // Waits for the forecast of the game as it stands and shows everything at once: for a runner
  // that takes a picture of the screen. The desktop never waits.
  void Settle();

  const std::optional<ForecastResult>& Shown() const { return shown_; }
  // Forecasts asked for so far.
  std::uint64_t Requests() const { return lastRequest_; }
  // Running ticks since the moment the shown forecast starts from.
  std::int64_t Elapsed() const;
  const History& history() const { return history_; }
  // The text of a key in the player's language (the key itself when there is none).
  std::string Tr(std::string_view key) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Signature {
    std::array<std::int32_t, kGridSlots> ids{};
    UpgradeLevels levels{};
    std::int64_t maxEnergy = 0, maxtempReactor = 0;
    // A meltdown's game over and a revival, a pause and a resume: the forecast assumed neither.
    std::int32_t gameOver = 0;
    bool pause = false;
    friend bool operator==(const Signature&, const Signature&) = default;
  };
  struct Overlay {
    CelsBlock* cell;
    GameObject* object;
    Image* tint;
  };

  Signature Current(const GameLogic& g) const;
  bool Strayed(const GameLogic& g) const;
  // The shown forecast's meltdown has come: whatever it said after it no longer holds.
  bool MeltdownPassed() const;
  void Watch(bool ticked);
  void RequestForecast();
  void TakeForecast();
  void ShowForecast();
  void ShowHistory();
  void ShowHeat();
  void ShowReadout();
  void SetStatus(std::string_view key, std::vector<std::string> values = {});
  void Paste(const LayoutIds& ids);
  std::string PasteWords(const LayoutImportReport& report) const;
  void InvalidateTexts();
  void OnLanguageChanged();
  const ForecastWords& Words();

  std::unique_ptr<ForecastWorker> worker_;
  std::map<std::uint64_t, std::int64_t> requestBases_;  // request number -> running ticks at its copy
  std::uint64_t lastRequest_ = 0;
  std::optional<ForecastResult> shown_;
  std::uint64_t shownRequest_ = 0;
  std::int64_t shownBase_ = 0;
  Signature requested_;
  bool dirty_ = true;
  bool demanded_ = false;  // on demand: a forecast is due at the next Settle
  bool settling_ = false;
  std::int64_t lastCycles_ = -1;

  History history_;
  bool historyShown_ = false;
  std::vector<Overlay> overlays_;
  bool heatView_ = false;
  int heldI_ = -1, heldJ_ = -1;
  ForecastWords words_;
  bool wordsStale_ = true;
  std::vector<Text*> keyTexts_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  LoadLocalizahen* subscribedLanguage_ = nullptr;
};

}  // namespace bw::planner

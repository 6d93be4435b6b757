// Guide: the first-run guide of the game scene. A card with an arrow shows a new player the next
// tap (the fuel tab, the first fuel rod, a slot, the shop's close control), then the sale when the
// energy store first fills and the vents when the hull first warms. Each step goes once its
// control has done its work, and the steps done are kept in the stored setting "guideSteps", so
// that none shows twice. The card and the arrow let every press through to what lies under them
// and keep off the control they point at; the one control of the guide, "Skip guide", sits where
// no control of the scene does, and ends the whole guide.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/GridSize.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/widgets/Text.h"

namespace bw::app {

class Guide : public Component {
 public:
  // The steps, in the order a newcomer meets them; 0 is none.
  enum Step : int { kNone = 0, kFuelTab = 1, kPickCell, kPlaceCell, kCloseShop, kSell, kVents };
  static constexpr int kSteps = 6;
  // The stored value once every step is done, or the guide was skipped.
  static constexpr std::int32_t kAllDone = (1 << kSteps) - 1;
  // The hull has "warmed" past this share of its limit, in per cent.
  static constexpr std::int64_t kWarmPercent = 10;
  // The frames between two looks at what lies on a step's control and under the skip.
  static constexpr int kFramesBetweenLooks = 30;

  // The text key of each step's card.
  static const char* TextKey(int step);

  // Scene-supplied: the guide's own pieces, and the controls and panels it watches.
  GameObject* card = nullptr;
  Text* text = nullptr;
  GameObject* arrowDown = nullptr;  // below the card, pointing down
  GameObject* arrowUp = nullptr;    // above the card, pointing up
  GameObject* stem = nullptr;       // from the card to the arrow, when the card stands further off
  GameObject* skip = nullptr;
  GameObject* shopPanel = nullptr;
  GameObject* fuelTab = nullptr;
  GameObject* heatTab = nullptr;
  GameObject* shopClose = nullptr;
  GameObject* grid = nullptr;
  GameObject* sell = nullptr;
  GameObject* runControls = nullptr;  // the strip of run controls, which a card keeps clear of

  // The step on screen (0 while none shows), and the steps done, bit (step - 1) each.
  int Shown() const { return shown_; }
  std::int32_t Done() const { return done_; }
  bool IsDone(int step) const { return (done_ >> (step - 1) & 1) != 0; }
  // Ends the whole guide, and remembers it.
  void Skip();
  // A press on the skip control: the skip, unless something of the scene has come to lie under
  // it since the guide last looked, which then gets the tap instead.
  void SkipPressed();
  // Where the step's control is on screen now: what its card keeps off. Empty when it has none.
  Rect TargetOf(int step) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void MarkDone(int step);
  void MarkFromEvidence();
  int Due() const;
  void Show(int step);
  void Hide();
  void Place(const Rect& target, bool preferBelow);
  bool TargetInSight(int step, const Rect& target) const;
  bool SkipIsClear() const;
  bool OverlayOpen() const;
  GameObject* TopmostBeside(float x, float y) const;
  GameObject* ItemButton(std::int32_t id) const;
  bool PageShown(int page) const;
  bool GridHas(bool (*what)(std::int32_t id)) const;

  std::int32_t done_ = 0;
  int shown_ = kNone;
  bool storeFilled_ = false;  // the energy store has been full (or the money short) in this run
  std::int64_t saleFrom_ = 0;  // the energy when the sale's card came: less is a sale
  bool hullWarmed_ = false;   // the hull has warmed past kWarmPercent of its limit in this run
  int framesToLook_ = 0;
  // The grid as last read (the reactor's cell ids), and what it held then.
  std::array<std::array<std::int32_t, kGridColumns>, kGridRows> seenMap_{};
  bool gridSeen_ = false, gridFilled_ = false, gridHasVent_ = false;
  int lookedAt_ = kNone;  // the step last looked at
  bool inSight_ = false, skipClear_ = false;  // as last looked at
  std::vector<GameObject*> overlays_;  // panels over the game: the guide waits while one is open
};

// Builds the guide on a layer of its own over the parts built before it.
Guide& BuildGuide(GameObject& root);

}  // namespace bw::app

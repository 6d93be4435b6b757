// The first-run guide: when each step is due and done, where its card goes, and its pieces.
#include "app/Guide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "base/StoredKeys.h"
#include "core/CelsCatalog.h"
#include "core/GameLogic.h"
#include "economy/ShopLogic.h"
#include "engine/InputRouter.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "persistence/SavesGame.h"

namespace bw::app {

namespace {
constexpr float kCardW = 330;
// On a tall phone a little taller, so that a long line of Russian keeps three readable lines.
float CardH(const Engine& engine) { return ScreenLayout::Of(engine).Mix(88, 100); }
constexpr float kArrowW = 32, kArrowH = 34, kStemW = 10;
constexpr float kMargin = 6;
constexpr std::int32_t kUranium = 1;
constexpr std::int32_t kFreshMoney = 10, kFreshAtoms = 1;

GameObject* AtPath(GameObject& root, std::initializer_list<const char*> path) {
  GameObject* o = &root;
  for (const char* name : path)
    if (o == nullptr || (o = o->FindChild(name)) == nullptr) return nullptr;
  return o;
}

bool Within(const GameObject* o, const GameObject* ancestor) {
  for (; o != nullptr; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

bool AnyCell(std::int32_t id) { return id != CelsCatalog::kEmpty; }
bool AVent(std::int32_t id) { return CelsCatalog::PageOf(id) == ShopPage::Heat; }
}  // namespace

const char* Guide::TextKey(int step) {
  static constexpr std::array<const char*, kSteps> kKeys{"guideFuelTab", "guidePickCell", "guidePlaceCell",
                                                         "guideCloseShop", "guideSell",    "guideVents"};
  return step >= 1 && step <= kSteps ? kKeys[static_cast<std::size_t>(step - 1)] : "";
}

void Guide::Start() {
  done_ = engine().settings().GetInt(keys::kGuideSteps) & kAllDone;
  GameObject& root = engine().SceneRoot();
  // The panels that open over the game, the planner's among them (added after the guide).
  for (auto path : {std::initializer_list<const char*>{"Settings", "settings"}, {"Settings", "privacyPage"},
                    {"UpdateElite", "upgrades"}, {"ShopLogic", "info"}, {"GameOver", "gameOver"},
                    {"Admobpp", "adLoading"}, {"GameLogic", "Planner", "panel"}})
    if (GameObject* o = AtPath(root, path)) overlays_.push_back(o);
  MarkFromEvidence();
  Hide();
}

// A save that shows play the guide has not seen (a player from before it, or one whose settings
// went) starts past what it shows: cells on the grid, money or atoms beyond a first start's, a
// vent placed, an upgrade or a battery bought.
void Guide::MarkFromEvidence() {
  const GameLogic* g = GameLogic::gl(engine());
  if (g == nullptr || done_ == kAllDone) return;
  // The levels as loaded start at a first start's: the hull limit's at 1, the atom chance's at 10.
  constexpr std::array<std::int32_t, 5> kFirstLevels{1, 0, 10, 0, 0};
  bool bought = false;
  if (const SavesGame* saves = SavesGame::saveh(engine()))
    for (std::size_t k = 0; k < kFirstLevels.size(); ++k) bought = bought || saves->lvlup[k] > kFirstLevels[k];
  if (const ShopLogic* shop = ShopLogic::shlog(engine()))
    for (int k = 0; k < CelsCatalog::kBatteryCount; ++k) bought = bought || shop->GetLvlBater(k) > 0;
  if (bought) {
    for (int step = 1; step <= kSteps; ++step) MarkDone(step);
    return;
  }
  const bool sold = g->many > kFreshMoney;
  if (GridHas(AnyCell) || sold || g->atommany > kFreshAtoms)
    for (int step = kFuelTab; step <= kCloseShop; ++step) MarkDone(step);
  if (sold) MarkDone(kSell);
  if (GridHas(AVent)) MarkDone(kVents);
}

void Guide::MarkDone(int step) {
  const std::int32_t bit = 1 << (step - 1);
  if ((done_ & bit) != 0) return;
  done_ |= bit;
  engine().settings().SetInt(keys::kGuideSteps, done_);
}

void Guide::SkipPressed() {
  const InputRouter& input = engine().input();
  for (GameObject* o = TopmostBeside(input.PointerX(), input.PointerY()); o != nullptr; o = o->parent())
    if (Button* under = o->GetComponent<Button>(); under != nullptr && under->enabled) {
      under->Tap();
      return;
    }
  if (TopmostBeside(input.PointerX(), input.PointerY()) == nullptr) Skip();
}

void Guide::Skip() {
  done_ = kAllDone;
  engine().settings().SetInt(keys::kGuideSteps, done_);
  Hide();
}

GameObject* Guide::ItemButton(std::int32_t id) const {
  const ShopLogic* shop = ShopLogic::shlog(engine());
  if (shop == nullptr || id < 0 || id >= CelsCatalog::kTypeCount) return nullptr;
  GameObject* button = shop->buttShop[static_cast<std::size_t>(id)];
  return button != nullptr && button->activeInHierarchy() && !button->IsDestroyed() ? button : nullptr;
}

bool Guide::PageShown(int page) const {
  if (shopPanel == nullptr || !shopPanel->activeInHierarchy()) return false;
  for (std::int32_t id = 0; id < CelsCatalog::kTypeCount; ++id)
    if (CelsCatalog::PageOf(id) == static_cast<ShopPage>(page) && ItemButton(id) != nullptr) return true;
  return false;
}

bool Guide::GridHas(bool (*what)(std::int32_t id)) const {
  const GameLogic* g = GameLogic::gl(engine());
  if (g == nullptr) return false;
  for (const auto& row : g->celsMap)
    for (std::int32_t id : row)
      if (what(id)) return true;
  return false;
}

// The first step not done whose moment has come: the four first taps in order, then the sale
// once the store has been full, then the vents once the hull has warmed.
int Guide::Due() const {
  for (int step = kFuelTab; step <= kCloseShop; ++step)
    if (!IsDone(step)) return step;
  if (!IsDone(kSell) && storeFilled_) return kSell;
  if (!IsDone(kVents) && hullWarmed_) return kVents;
  return kNone;
}

void Guide::Update() {
  if (done_ == kAllDone) {
    if (shown_ != kNone || (card && card->activeSelf())) Hide();
    return;
  }
  GameLogic* g = GameLogic::gl(engine());
  if (g == nullptr) return;
  const bool shopOpen = shopPanel != nullptr && shopPanel->activeInHierarchy();
  // The grid is read again only when it changed since the last frame: most frames it did not.
  if (!gridSeen_ || g->celsMap != seenMap_) {
    seenMap_ = g->celsMap;
    gridSeen_ = true;
    gridFilled_ = GridHas(AnyCell);
    gridHasVent_ = GridHas(AVent);
  }
  const bool filled = gridFilled_;

  // What the player has done, in the order the steps ask for it.
  if (PageShown(static_cast<int>(ShopPage::Fuel)) || filled) MarkDone(kFuelTab);
  if (IsDone(kFuelTab) && (g->idCelsShop == kUranium || filled)) MarkDone(kPickCell);
  if (filled) MarkDone(kPlaceCell);
  if (IsDone(kPlaceCell) && !shopOpen) MarkDone(kCloseShop);
  // The sale's moment: a full store, or energy made while the money does not buy the first rod.
  const ShopLogic* shop = ShopLogic::shlog(engine());
  const bool shortOfMoney = shop != nullptr && g->energy > 0 && g->many < shop->Prise(kUranium);
  if ((g->maxEnergy > 0 && g->energy >= g->maxEnergy) || (IsDone(kCloseShop) && shortOfMoney)) storeFilled_ = true;
  if (shown_ == kSell && g->energy < saleFrom_) MarkDone(kSell);
  if (shown_ != kSell) saleFrom_ = g->energy;
  if (g->maxtempReactor > 0 && g->tempReactor > g->maxtempReactor / 100 * kWarmPercent) hullWarmed_ = true;
  if ((hullWarmed_ || shown_ == kVents) && PageShown(static_cast<int>(ShopPage::Heat))) MarkDone(kVents);
  if (gridHasVent_) MarkDone(kVents);

  int step = Due();
  // The first rod is picked on the fuel page: while another page (or none) is open, the card
  // points the way back to it.
  if (step == kPickCell && ItemButton(kUranium) == nullptr) step = kFuelTab;
  if (step == kNone || OverlayOpen()) {
    Hide();
    return;
  }
  const Rect target = TargetOf(step);
  if (target.width <= 0 || target.height <= 0) {
    Hide();
    return;
  }
  // What lies on the control and under the skip (a walk through the whole scene) is looked at
  // when the step changes and twice a second, so that a headless run's frames stay cheap;
  // a press on the skip looks again, and hands the press on should anything lie beneath it.
  if (step != lookedAt_ || --framesToLook_ <= 0) {
    framesToLook_ = kFramesBetweenLooks;
    lookedAt_ = step;
    inSight_ = TargetInSight(step, target);
    skipClear_ = inSight_ && SkipIsClear();
  }
  if (!inSight_) {
    Hide();
    return;
  }
  Show(step);
  Place(target, step == kPickCell || step == kCloseShop);
  if (skip) skip->SetActive(skipClear_);
}

Rect Guide::TargetOf(int step) const {
  const GameObject* o = nullptr;
  switch (step) {
    case kFuelTab: o = fuelTab; break;
    case kPickCell: o = ItemButton(kUranium); break;
    case kPlaceCell: {
      if (grid == nullptr) return {};
      Rect r = ScreenRect(*grid);
      // Only the rows the open shop leaves in sight.
      if (shopPanel != nullptr && shopPanel->activeInHierarchy()) {
        const float bottom = std::min(r.bottom(), ScreenRect(*shopPanel).top());
        const float top = r.top();
        if (bottom <= top) return {};
        r.y = (top + bottom) / 2;
        r.height = bottom - top;
      }
      return r;
    }
    case kCloseShop: o = shopClose; break;
    case kSell: o = sell; break;
    case kVents: o = heatTab; break;
    default: break;
  }
  return o != nullptr && o->activeInHierarchy() ? ScreenRect(*o) : Rect{};
}

bool Guide::OverlayOpen() const {
  return std::any_of(overlays_.begin(), overlays_.end(), [](const GameObject* o) { return o->activeInHierarchy(); });
}

// What takes the pointer at (x, y) among the scene's other parts: the guide itself aside.
GameObject* Guide::TopmostBeside(float x, float y) const {
  const auto& parts = engine().SceneRoot().children();
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (it->get() == &gameObject()) continue;
    if (GameObject* hit = InputRouter::HitAt(**it, x, y)) return hit;
  }
  return nullptr;
}

// A step points at a control the player can reach: nothing else lies on it.
bool Guide::TargetInSight(int step, const Rect& target) const {
  const GameObject* owner = step == kPlaceCell ? grid : nullptr;
  if (owner == nullptr) {
    switch (step) {
      case kFuelTab: owner = fuelTab; break;
      case kPickCell: owner = ItemButton(kUranium); break;
      case kCloseShop: owner = shopClose; break;
      case kSell: owner = sell; break;
      case kVents: owner = heatTab; break;
      default: return false;
    }
  }
  return Within(TopmostBeside(target.x, target.y), owner);
}

// The skip control never lies over anything of the scene that takes the pointer.
bool Guide::SkipIsClear() const {
  if (skip == nullptr) return false;
  const Rect r = ScreenRect(*skip);
  const float in = 2;
  const std::array<std::array<float, 2>, 5> points{{{r.x, r.y},
                                                     {r.left() + in, r.top() + in},
                                                     {r.right() - in, r.top() + in},
                                                     {r.left() + in, r.bottom() - in},
                                                     {r.right() - in, r.bottom() - in}}};
  return std::none_of(points.begin(), points.end(), [this](const auto& p) { return TopmostBeside(p[0], p[1]); });
}

void Guide::Show(int step) {
  if (step != shown_ && text != nullptr) ShowKeyInLanguage(*text, TextKey(step));
  shown_ = step;
  if (card) card->SetActive(true);
}

void Guide::Hide() {
  shown_ = kNone;
  for (GameObject* o : {card, arrowDown, arrowUp, stem, skip})
    if (o) o->SetActive(false);
}

// The card beside the control, above it unless there is no room there (or the step would rather
// have it below), clear of the control by the arrow's length; the arrow between them. A card
// above a control below the run controls goes over them, so that they stay in sight.
void Guide::Place(const Rect& target, bool preferBelow) {
  if (card == nullptr) return;
  const Rect screen = ScreenRect(gameObject());
  const float cardH = CardH(engine());
  float aboveTop = target.top() - kArrowH - cardH;
  if (runControls != nullptr && runControls->activeInHierarchy()) {
    const Rect strip = ScreenRect(*runControls);
    if (target.top() >= strip.bottom() && aboveTop + cardH > strip.top() - kMargin)
      aboveTop = strip.top() - kMargin - cardH;
  }
  const float belowTop = target.bottom() + kArrowH;
  const bool fitsAbove = aboveTop >= screen.top() + kMargin;
  const bool fitsBelow = belowTop + cardH <= screen.bottom() - kMargin;
  const bool below = preferBelow ? fitsBelow || !fitsAbove : !fitsAbove && fitsBelow;
  const float cx = std::clamp(target.x, screen.left() + kMargin + kCardW / 2, screen.right() - kMargin - kCardW / 2);
  const float cy = (below ? belowTop : aboveTop) + cardH / 2;
  card->rect = {kAnchorTopLeft, cx - screen.left(), cy - screen.top(), kCardW, cardH};

  GameObject* arrow = below ? arrowUp : arrowDown;
  GameObject* other = below ? arrowDown : arrowUp;
  if (other) other->SetActive(false);
  if (arrow == nullptr) return;
  const float ax = std::clamp(target.x, cx - kCardW / 2 + kArrowW, cx + kCardW / 2 - kArrowW);
  const float ay = below ? target.bottom() + kArrowH / 2 : target.top() - kArrowH / 2;
  arrow->rect = {kAnchorTopLeft, ax - screen.left(), ay - screen.top(), kArrowW, kArrowH - 2};
  arrow->SetActive(true);
  // The stem from the card's edge to the arrow's head, when the card stands further off.
  if (stem == nullptr) return;
  const float from = below ? cy - cardH / 2 : cy + cardH / 2;
  const float to = below ? ay + kArrowH / 2 : ay - kArrowH / 2;
  const float length = std::abs(to - from);
  stem->SetActive(length > 1);
  stem->rect = {kAnchorTopLeft, ax - screen.left(), (from + to) / 2 - screen.top(), kStemW, length};
}

Guide& BuildGuide(GameObject& root) {
  GameObject& host = Layer(root, "Guide");
  Guide& guide = host.AddComponent<Guide>();

  GameObject& card = Panel(host, "card", 0, 0, kCardW, CardH(root.engine()));
  Image& face = card.AddComponent<Image>();
  face.picture = "guide_card";
  face.blocksPointer = false;
  guide.card = &card;
  guide.text = &LocalLabel(card, "text", 0, 0, kCardW - 28, CardH(root.engine()) - 16, "");
  guide.text->color = Color::FromBytes(28, 24, 16, 255);
  guide.text->bold = true;
  guide.text->size = 20;
  guide.arrowDown = &Icon(host, "arrowDown", 0, 0, kArrowW, "guide_arrow_down").gameObject();
  guide.arrowUp = &Icon(host, "arrowUp", 0, 0, kArrowW, "guide_arrow_up").gameObject();
  Image& stem = Panel(host, "stem", 0, 0, kStemW, kArrowH).AddComponent<Image>();
  stem.color = Color::FromBytes(255, 228, 150, 255);
  stem.blocksPointer = false;
  guide.stem = &stem.gameObject();

  // Under the upgrades tab, right of the advertising banner's 320 along the bottom edge: no
  // control of the game lies there.
  // On a tall screen it is a finger's height, in the band the tabs leave it there.
  constexpr float kSkipW = 104;
  const float kSkipH = ScreenLayout::Of(root.engine()).Touch(44);
  Button& skip = ButtonAt(host, "skip", kAnchorBottomRight, -4 - kSkipW / 2, -4 - kSkipH / 2, kSkipW, kSkipH,
                          "button", [&guide] { guide.SkipPressed(); });
  LocalLabel(skip.gameObject(), "caption", 0, 0, kSkipW - 16, kSkipH - 8, "guideSkip").size = 17;
  guide.skip = &skip.gameObject();

  guide.shopPanel = AtPath(root, {"ShopLogic", "shop"});
  guide.fuelTab = AtPath(root, {"ShopLogic", "tabs", "fuel"});
  guide.heatTab = AtPath(root, {"ShopLogic", "tabs", "heat"});
  guide.shopClose = AtPath(root, {"ShopLogic", "shop", "close"});
  guide.grid = AtPath(root, {"GameLogic", "grid"});
  guide.sell = AtPath(root, {"GameLogic", "controls", "sell"});
  guide.runControls = AtPath(root, {"GameLogic", "controls"});
  return guide;
}

}  // namespace bw::app

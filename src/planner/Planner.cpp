// The planner in the game scene.
#include "planner/Planner.h"

#include <algorithm>
#include <cmath>

#include "app/Confirm.h"
#include "base/SaturatingMath.h"
#include "base/StoredKeys.h"
#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/FixValue.h"
#include "core/GameLogic.h"
#include "economy/UpdateElite.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "localisation/LoadLocalizahen.h"

namespace bw::planner {

namespace {

constexpr Color kMoneyLine = Color::FromBytes(240, 200, 60, 255);
constexpr Color kEnergyLine = Color::FromBytes(80, 170, 255, 255);
constexpr Color kHeatLine = Color::FromBytes(255, 120, 60, 255);
constexpr Color kLimitLine = Color::FromBytes(230, 40, 40, 200);

ForecastPoint PointOf(const GameLogic& g) { return {g.many, g.energy, g.tempReactor}; }

// The smallest of 1, 2, 5 times a power of ten at or above v (1 for nothing at all).
float NiceCeiling(float v) {
  if (!(v > 0)) return 1;
  const float power = std::pow(10.0f, std::floor(std::log10(v)));
  for (float step : {1.0f, 2.0f, 5.0f, 10.0f})
    if (step * power >= v) return step * power;
  return 10 * power;
}

// An axis mark as the labels show numbers, its fraction kept: the half of 1 is 0.5, not 0.
std::string AxisText(float value, const NumberFormat& nf) {
  std::string out;
  FixValue::AppendSuffixValue(out, value, nf);
  return out;
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// How full a slot's heat is, as a colour over its picture: green when empty, yellow half full,
// red full, magenta past its capacity (it bursts at the next transfer), blue below nothing; a
// slot that holds no heat is shaded, so that the ones that do stand out.
Color HeatTint(const CelsBlock& cell) {
  if (!CelsCatalog::IsHeatHolding(cell.id) || cell.jhladhp <= 0) return Color::FromBytes(0, 0, 0, 110);
  if (cell.hp < 0) return Color::FromBytes(60, 120, 255, 150);
  if (cell.hp > cell.jhladhp) return Color::FromBytes(230, 40, 200, 215);
  const float f = static_cast<float>(static_cast<double>(cell.hp) / static_cast<double>(cell.jhladhp));
  const Color green = Color::FromBytes(40, 200, 80, 150), yellow = Color::FromBytes(240, 220, 40, 160),
              red = Color::FromBytes(240, 50, 30, 175);
  return f < 0.5f ? Mix(green, yellow, f * 2) : Mix(yellow, red, (f - 0.5f) * 2);
}

std::string Planner::Tr(std::string_view key) const { return LoadLocalizahen::TextOrPlaceholder(engine(), key); }

void Planner::ShowKey(Text& text, std::string key) {
  text.SetSource([this, key = std::move(key)](std::string& out) { out = Tr(key); });
  keyTexts_.push_back(&text);
}

void Planner::AddHeatOverlay(CelsBlock& cell, GameObject& overlay, Image& tint) {
  overlays_.push_back({&cell, &overlay, &tint});
  overlay.SetActive(heatView_);
}

void Planner::Awake() { worker_ = std::make_unique<ForecastWorker>(horizon); }

void Planner::Start() {
  if (LoadLocalizahen* m = LoadLocalizahen::loadLocalizahen(engine())) {
    m->OnLanguageChanged.Add({this, 0}, [this] { OnLanguageChanged(); });
    subscribedLanguage_ = m;
  }
  if (summary) summary->SetSource([this](std::string& out) { out = Words().summary; });
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k]) lines[k]->SetSource([this, k](std::string& out) { out = Words().lines[k]; });
}

void Planner::OnDestroy() {
  worker_.reset();  // stops the forecast in progress
  alive_.reset();
  if (subscribedLanguage_ && LoadLocalizahen::loadLocalizahen(engine()) == subscribedLanguage_)
    subscribedLanguage_->OnLanguageChanged.Remove({this, 0});
  subscribedLanguage_ = nullptr;
}

void Planner::Update() {
  const GameLogic* g = GameLogic::gl(engine());
  if (g == nullptr) return;
  const std::int64_t cycles = g->CompletedCycles();
  const bool ticked = cycles != lastCycles_;
  // Most frames nothing has happened: no tick, no change of the player's progress (every one asks
  // for a save), no answer awaited, nothing to draw.
  // A pause or a resume counts at once: the forecast said what it counted from.
  if (g->pause != requested_.pause) dirty_ = true;
  if (!ticked && !dirty_ && requestBases_.empty() && (historyShown_ || panel == nullptr || !panel->activeInHierarchy()))
    return;
  if (ticked) {
    lastCycles_ = cycles;
    history_.Add({cycles, g->many, g->energy, g->tempReactor, g->maxtempReactor});
    historyShown_ = false;
  }
  const bool tapped = dirty_;
  Watch(ticked);
  TakeForecast();
  if (ticked) InvalidateTexts();  // the countdown moved on
  if (panel && panel->activeInHierarchy() && !historyShown_) ShowHistory();
  if (heatView_ && (ticked || tapped)) {
    ShowHeat();
    ShowReadout();
  }
}

Planner::Signature Planner::Current(const GameLogic& g) const {
  Signature s;
  for (int i = 0; i < GameLogic::kRows; ++i)
    for (int j = 0; j < GameLogic::kColumns; ++j) s.ids[static_cast<std::size_t>(i * GameLogic::kColumns + j)] = g.celsMap[i][j];
  if (const UpdateElite* list = UpdateElite::ue(engine())) s.levels = list->lvlupdate;
  s.maxEnergy = g.maxEnergy;
  s.maxtempReactor = g.maxtempReactor;
  s.gameOver = engine().settings().GetInt(keys::kGameOver);
  s.pause = g.pause;
  return s;
}

// The game no longer goes the forecast's way: something besides the reactor changed its numbers
// (a sale, a reward, a revival), the hull or the store is not where the path has them at this
// tick, the meltdown it foresaw has come, or the hour it looked at has moved on.
bool Planner::Strayed(const GameLogic& g) const {
  if (!shown_ || shownRequest_ != lastRequest_ || demanded_) return false;  // a newer forecast is on its way
  const std::int64_t k = Elapsed();
  if (k >= kRefreshEvery || k < 0 || static_cast<std::size_t>(k) >= shown_->path.size() || MeltdownPassed()) return true;
  return shown_->path[static_cast<std::size_t>(k)] != PointOf(g);
}

bool Planner::MeltdownPassed() const { return shown_ && shown_->meltdownTick && Elapsed() >= *shown_->meltdownTick; }

void Planner::Watch(bool ticked) {
  const GameLogic* g = GameLogic::gl(engine());
  if (!(dirty_ || ticked)) return;
  dirty_ = false;
  if ((lastRequest_ == 0 && !demanded_) || Current(*g) != requested_ || Strayed(*g)) RequestForecast();
}

void Planner::RequestForecast() {
  const GameLogic* g = GameLogic::gl(engine());
  if (!worker_ || g == nullptr) return;
  requested_ = Current(*g);
  if (forecastOnDemand && !settling_) {
    demanded_ = true;
    return;
  }
  demanded_ = false;
  lastRequest_ = worker_->Request(CaptureForecastStart(engine(), nullptr));
  requestBases_[lastRequest_] = g->RunningCycles();
  InvalidateTexts();
}

void Planner::TakeForecast() {
  if (!worker_ || requestBases_.empty()) return;  // nothing asked for is still out
  std::optional<ForecastWorker::Finished> done = worker_->Take();
  if (!done) return;
  const auto base = requestBases_.find(done->request);
  if (done->result.complete && base != requestBases_.end()) {
    shown_ = std::move(done->result);
    shownBase_ = base->second;
    shownRequest_ = done->request;
  } else if (!done->result.complete && !done->result.error.empty()) {
    engine().log().Error("the planner's forecast failed: " + done->result.error);
  }
  requestBases_.erase(requestBases_.begin(), requestBases_.upper_bound(done->request));
  InvalidateTexts();
}

std::int64_t Planner::Elapsed() const {
  const GameLogic* g = GameLogic::gl(engine());
  return g ? g->RunningCycles() - shownBase_ : 0;
}

void Planner::InvalidateTexts() {
  wordsStale_ = true;
  if (summary) summary->Invalidate();
  for (Text* t : lines)
    if (t) t->Invalidate();
}

void Planner::OnLanguageChanged() {
  InvalidateTexts();
  for (Text* t : keyTexts_) t->Invalidate();
  if (layoutStatus) layoutStatus->Invalidate();
  if (heatView_) ShowReadout();
}

const ForecastWords& Planner::Words() {
  if (!wordsStale_) return words_;
  wordsStale_ = false;
  const Lookup tr = [this](std::string_view key) { return Tr(key); };
  const GameLogic* g = GameLogic::gl(engine());
  // Nothing to show until the first answer, nor after the meltdown a forecast foresaw: its
  // countdown has run out and the next forecast is on its way.
  if (!shown_ || MeltdownPassed()) {
    words_ = {};
    words_.summary = Tr("planner");
    words_.lines[0] = Tr("planWorking");
    return words_;
  }
  const ForecastState state = shownRequest_ != lastRequest_ || demanded_ ? ForecastState::Working
                              : g && g->pause               ? ForecastState::Paused
                                                            : ForecastState::Running;
  words_ = DescribeForecast(*shown_, Elapsed(), state, tr, engine().numberFormat());
  return words_;
}

void Planner::ShowHistory() {
  historyShown_ = true;
  if (history_.empty()) return;
  const std::int64_t now = history_.newest().cycle;
  struct Column {
    Graph* graph;
    std::int64_t History::Sample::*value;
    Color color;
  };
  const std::string ago = Tr("historyAgo");
  for (const Column& c : {Column{moneyGraph, &History::Sample::many, kMoneyLine},
                          Column{energyGraph, &History::Sample::energy, kEnergyLine},
                          Column{heatGraph, &History::Sample::tempReactor, kHeatLine}}) {
    if (c.graph == nullptr) continue;
    Graph& graph = *c.graph;
    Graph::Series line{c.color, {}};
    line.points.reserve(history_.size());
    float top = 0;
    for (std::size_t k = 0; k < history_.size(); ++k) {
      const History::Sample& s = history_[k];
      const float y = static_cast<float>(s.*c.value);
      line.points.push_back({static_cast<float>(s.cycle - now) / 60.0f, y});
      top = std::max(top, y);
    }
    graph.series.clear();
    // The temperature limit, when the hull comes within reach of it.
    const float limit = static_cast<float>(history_.newest().maxtempReactor);
    const bool showLimit = c.value == &History::Sample::tempReactor && limit > 0 && limit <= top * 1.5f;
    if (showLimit) {
      top = std::max(top, limit);
      graph.series.push_back({kLimitLine, {{-10, limit}, {0, limit}}});
    }
    graph.series.push_back(std::move(line));
    graph.xMin = -10;
    graph.xMax = 0;
    graph.yMin = 0;
    graph.yMax = NiceCeiling(top);
    graph.xLabels = {{-10, Fill(ago, {"10"})}, {-5, Fill(ago, {"5"})}, {0, Tr("historyNow")}};
    const NumberFormat& nf = engine().numberFormat();
    graph.yLabels = {{0, "0"}, {graph.yMax / 2, AxisText(graph.yMax / 2, nf)}, {graph.yMax, AxisText(graph.yMax, nf)}};
  }
}

void Planner::SetHeatView(bool on) {
  heatView_ = on;
  if (heatToggle) heatToggle->SetIsOnWithoutNotify(on);
  for (const Overlay& o : overlays_) o.object->SetActive(on);
  if (!on) {
    heldI_ = heldJ_ = -1;
    if (readout) readout->SetActive(false);
    return;
  }
  ShowHeat();
}

void Planner::ShowHeat() {
  for (const Overlay& o : overlays_) o.tint->color = HeatTint(*o.cell);
}

void Planner::HoldSlot(int i, int j) {
  if (!heatView_ || !GameLogic::InGrid(i, j)) return;
  heldI_ = i;
  heldJ_ = j;
  ShowReadout();
}

// The numbers beside the slot: above it, or below it near the top of the grid, and inside the
// screen.
void Planner::ShowReadout() {
  const GameLogic* g = GameLogic::gl(engine());
  if (readout == nullptr || readoutText == nullptr || g == nullptr || !GameLogic::InGrid(heldI_, heldJ_)) return;
  const CelsBlock* cell = g->poolCelsBlock[static_cast<std::size_t>(heldI_)][static_cast<std::size_t>(heldJ_)];
  if (cell == nullptr) return;
  readoutText->SetText(DescribeSlot(*cell, *g, [this](std::string_view key) { return Tr(key); }));
  const Rect slot = ScreenRect(cell->gameObject());
  const Rect parent = readout->parent() ? ScreenRect(*readout->parent()) : LogicalScreenRect(engine().ScreenHeight());
  const float w = readout->rect.width, h = readout->rect.height;
  float y = slot.top() - 6 - h / 2;
  if (y - h / 2 < 100) y = slot.bottom() + 6 + h / 2;
  const float x = std::clamp(slot.x, w / 2 + 4, kScreenWidth - w / 2 - 4);
  readout->rect.anchor = kAnchorTopLeft;
  readout->rect.offsetX = x - parent.left();
  readout->rect.offsetY = y - parent.top();
  readout->SetActive(true);
}

// Kept as its key and values, so that it is said again in a language chosen later.
void Planner::SetStatus(std::string_view key, std::vector<std::string> values) {
  if (layoutStatus)
    layoutStatus->SetSource([this, key = std::string(key), values = std::move(values)](std::string& out) {
      out = Fill(Tr(key), values);
    });
}

void Planner::CopyLayout() {
  const GameLogic* g = GameLogic::gl(engine());
  if (g == nullptr) return;
  IClipboard* clipboard = engine().services().clipboard.get();
  const bool copied = clipboard && clipboard->SetText(LayoutCode::Encode(CurrentLayout(*g)));
  SetStatus(copied ? "layoutCopied" : "layoutNoClipboard");
}

void Planner::PasteLayout() {
  GameLogic* g = GameLogic::gl(engine());
  if (g == nullptr) return;
  IClipboard* clipboard = engine().services().clipboard.get();
  if (clipboard == nullptr) {
    SetStatus("layoutNoClipboard");
    return;
  }
  const std::optional<std::string> text = clipboard->GetText();
  if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
    SetStatus("layoutEmptyClipboard");
    return;
  }
  const DecodedLayout read = LayoutCode::Decode(*text);
  if (!read.ids) {
    engine().log().Error("a pasted layout code was refused: " + read.message);
    switch (read.error) {
      case LayoutCodeError::OtherVersion: SetStatus("layoutOtherVersion"); break;
      case LayoutCodeError::WrongSize: SetStatus("layoutWrongSize"); break;
      case LayoutCodeError::Damaged: SetStatus("layoutDamaged"); break;
      case LayoutCodeError::NotACode:
      case LayoutCodeError::None: SetStatus("layoutNotCode"); break;
    }
    return;
  }
  // Over cells the player has built, the paste says first what it will do; an empty grid loses
  // nothing to it.
  if (!GridHoldsAnything(*g)) return Paste(*read.ids);
  std::string why;
  const std::optional<LayoutImportReport> preview = PreviewImport(engine(), *read.ids, &why);
  if (!preview) {
    engine().log().Error("what a pasted layout would do could not be worked out: " + why);
    SetStatus("confirmPasteUnknown");
    return;
  }
  app::AskFirst(engine(), {"confirmPasteTitle", "confirmPaste", [this, report = *preview] { return PasteWords(report); },
                           [this, alive = AliveToken(), ids = *read.ids] {
                             if (!alive.expired()) Paste(ids);
                           }});
}

void Planner::Paste(const LayoutIds& ids) {
  GameLogic* g = GameLogic::gl(engine());
  if (g == nullptr) return;
  const LayoutImportReport report = ImportLayout(*g, ids);
  SetStatus("layoutPasted", {std::to_string(report.placed.size()), std::to_string(report.removed.size()),
                             std::to_string(report.skipped.size())});
  dirty_ = true;
}

// A line for each kind of change there is: new cells, cells that take the place of others, slots
// emptied, the money it costs (or brings back, where refunds outweigh the prices), and the slots
// the money does not reach.
std::string Planner::PasteWords(const LayoutImportReport& r) const {
  std::size_t fresh = 0, replaced = 0;
  for (const LayoutSlotChange& c : r.placed) (c.was > 0 ? replaced : fresh) += 1;
  std::string words;
  const auto line = [&](const char* key, const std::string& value) {
    words += (words.empty() ? "" : "\n") + Fill(Tr(key), {value});
  };
  if (fresh > 0) line("confirmPastePlaces", std::to_string(fresh));
  if (replaced > 0) line("confirmPasteReplaces", std::to_string(replaced));
  if (!r.removed.empty()) line("confirmPasteRemoves", std::to_string(r.removed.size()));
  const std::int64_t cost = SubSat(r.moneyBefore, r.moneyAfter);
  if (cost >= 0)
    line("confirmPasteCost", std::to_string(cost));
  else
    line("confirmPasteRefund", std::to_string(SubSat(0, cost)));
  if (!r.skipped.empty()) line("confirmPasteSkips", std::to_string(r.skipped.size()));
  return words;
}

void Planner::Settle() {
  if (GameLogic::gl(engine()) == nullptr || !worker_) return;
  settling_ = true;
  dirty_ = true;
  Watch(false);
  if (demanded_) RequestForecast();
  settling_ = false;
  worker_->WaitIdle();
  TakeForecast();
  ShowHistory();
  if (heatView_) {
    ShowHeat();
    ShowReadout();
  }
}

}  // namespace bw::planner

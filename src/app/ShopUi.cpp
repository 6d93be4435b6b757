// The shop's and the upgrade list's part of the game scene: the page tabs along the bottom edge,
// the shop panel over the lower part of the grid with its item and battery buttons, the info
// panel, and the upgrade panel with its five rows. Each upgrade and battery row says what it is
// and what its next purchase brings, greys itself while it cannot be paid, and opens a panel of
// its own when held. The shop panel can be lowered to a strip above the tabs, so that every grid
// row can be reached while the shop stays open. On a tall screen the cell pages open as a
// compact sheet over the run controls and the tabs instead, under the grid (ScreenLayout).
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "base/SaturatingMath.h"
#include "core/CelsCatalog.h"
#include "core/FixValue.h"
#include "core/GameLogic.h"
#include "economy/ButtUpdate.h"
#include "economy/ShopCels.h"
#include "economy/ShopLogic.h"
#include "economy/SizeButtonShopBatt.h"
#include "economy/UpdateElite.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/Image.h"
#include "localisation/LoadLocalizahen.h"

namespace bw::app {

namespace {
// Both panels cover the same band above the tabs, y 354 to 834: their centre is 366 above the
// screen's bottom edge. The tabs run from the left along the bottom, above the 50 that an
// advertising banner takes along the edge.
// The band's place and the rows' sizes grow on a tall screen (ScreenLayout).
constexpr float kTabW = 90, kRowW = 520;
// Lowered, the shop panel keeps a strip of its header above the tabs; the rest goes below them.
// The strip still covers the run controls between the grid's last row and the tabs, so that with
// the shop open the grid is all a tap can reach, lowered or not.
constexpr float kStripH = 80;
float LoweredBy(const ScreenLayout& l) {
  return (l.TabY() - l.TabHeight() / 2 - kStripH) - (l.PanelY() - l.PanelHeight() / 2);
}
// A row's lines: its name, what the next purchase does, and the rule's own detail texts, all
// starting right of the row's picture.
constexpr float kLinesX = -62, kLinesW = 250, kDetailW = 124;
constexpr Color kLineColour = Color::FromBytes(240, 242, 245, 255);
constexpr Color kEffectColour = Color::FromBytes(150, 226, 160, 255);
constexpr Color kDetailColour = Color::FromBytes(170, 186, 212, 255);
constexpr Color kGreyTint = Color::FromBytes(120, 124, 132, 255);
constexpr Color kGreyText = Color::FromBytes(128, 134, 146, 255);
constexpr Color kPlain{};
constexpr Color kMarkColour = Color::FromBytes(255, 214, 102, 255);
constexpr float kMarkW = 4;

std::string Suffix(const Engine& engine, std::int64_t v) {
  std::string s;
  FixValue::AppendSuffix(s, v, engine.numberFormat());
  return s;
}

// The pattern with "{0}" and "{1}" replaced by the values.
std::string Fill(std::string pattern, const std::string& first, const std::string& second) {
  if (const std::size_t at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, first);
  if (const std::size_t at = pattern.find("{1}"); at != std::string::npos) pattern.replace(at, 3, second);
  return pattern;
}

std::string Tr(const Engine& engine, std::string_view key) { return LoadLocalizahen::TextOrPlaceholder(engine, key); }

void SetIfChanged(Text* text, std::string value) {
  if (text != nullptr && text->text() != value) text->SetText(std::move(value));
}

// One item button: its face, the picture above the price with the money icon before it, the
// tap that selects it and the press that holds it; the demolish tool's face warns, and a frame
// marks the selected item. The pictures let presses through to the button.
// The compact sheet's are smaller: the currency's icon in the corner, the price across the foot.
void ItemButton(GameObject& o) {
  const bool compact = ScreenLayout::Of(o.engine()).CompactShop();
  const float w = compact ? ScreenLayout::kSheetItemW : 100, h = compact ? ScreenLayout::kSheetItemH : 92;
  o.rect.width = w;
  o.rect.height = h;
  Image& face = o.AddComponent<Image>();
  face.picture = "panel_row";
  Button& button = o.AddComponent<Button>();
  ShopCels& item = o.AddComponent<ShopCels>();
  item.face = &face;
  item.dangerFace = "panel_row_demolish";
  if (compact) {
    item.panIm = &Icon(o, "picture", 0, -10, 40, "");
    Icon(o, "currency", -28, -23, 14, "icon_money");
    item.coinText = &Label(o, "price", 0, 21, 64, 22);
  } else {
    item.panIm = &Icon(o, "picture", 0, -11, 60, "");
    Icon(o, "currency", -32, 31, 18, "icon_money");
    item.coinText = &Label(o, "price", 8, 31, 70, 24);
  }
  item.coinText->bold = !compact;  // the sheet's narrower prices in plain type, to stay readable
  // The mark: a bright frame of four bars along the button's edges, over its face.
  GameObject& mark = Panel(o, "selected", 0, 0, w, h);
  const struct {
    Anchor anchor;
    float x, y, w, h;
  } edges[] = {{kAnchorTop, 0, kMarkW / 2, w, kMarkW},
               {kAnchorBottom, 0, -kMarkW / 2, w, kMarkW},
               {kAnchorLeft, kMarkW / 2, 0, kMarkW, h},
               {kAnchorRight, -kMarkW / 2, 0, kMarkW, h}};
  for (const auto& e : edges) {
    Image& bar = Panel(mark, "edge", e.anchor, e.x, e.y, e.w, e.h).AddComponent<Image>();
    bar.color = kMarkColour;
    bar.blocksPointer = false;
  }
  mark.SetActive(false);
  item.mark = &mark;
  button.OnClick([&item] { item.TapButt(); });
  button.OnPointerDown([&item] { item.TapButtInfo(); });
  button.OnPointerUp([&item] { item.UPTapButtInfo(); });
}

class RowLook;

// The panel a held upgrade or battery row opens: what the row is, what it does, its level now and
// after the next purchase, what that purchase brings and what it costs. It follows the row while
// it is open.
class RowInfo : public Component {
 public:
  Image* picture = nullptr;
  Text* name = nullptr;
  Text* about = nullptr;
  Text* level = nullptr;
  Text* effect = nullptr;
  Text* price = nullptr;
  Image* currency = nullptr;

  void Show(RowLook& row);
  // A row going away (its page rebuilt, the scene unloaded) is shown no more.
  void Forget(const RowLook& row) {
    if (shown_ != &row) return;
    shown_ = nullptr;
    if (!gameObject().IsDestroyed()) gameObject().SetActive(false);
  }

 protected:
  void Update() override;

 private:
  RowLook* shown_ = nullptr;
};

// How an upgrade or battery row looks: its name, the effect of its next purchase as now → next,
// greyed while the player cannot pay it (its controls still take presses and do what they always
// did), and the hold that opens the row's info panel on the shop's hold timing.
class RowLook : public Component {
 public:
  ButtUpdate* upgrade = nullptr;  // one of the two
  SizeButtonShopBatt* battery = nullptr;
  Text* name = nullptr;
  Text* effect = nullptr;
  std::array<Text*, 3> details{};
  Image* face = nullptr;
  Image* buyFace = nullptr;
  Image* picture = nullptr;
  RowInfo* info = nullptr;

  bool Affordable() const {
    const GameLogic* g = GameLogic::gl(engine());
    if (g == nullptr) return true;
    return upgrade ? g->atommany >= upgrade->addpriseizm : battery ? g->many >= battery->addpriseizm : true;
  }
  std::int32_t Level() const { return upgrade ? upgrade->lvl : battery ? battery->lvl : 0; }
  std::int32_t Step() const { return upgrade ? upgrade->coef : battery ? battery->coef : 1; }
  std::int64_t Price() const { return upgrade ? upgrade->addpriseizm : battery ? battery->addpriseizm : 0; }
  const char* CurrencyIcon() const { return upgrade ? "icon_atoms" : "icon_money"; }
  std::string NameKey() const { return (upgrade ? "upgrade" : "shopBattery") + std::to_string(Id()); }
  std::string AboutKey() const { return upgrade ? "shopUpgradeAbout" + std::to_string(Id()) : "shopBatteryAbout"; }

  // What the next purchase brings, in the player's language.
  std::string EffectText() const {
    const std::int64_t now = Level(), next = now + Step();
    if (battery) {
      const GameLogic* g = GameLogic::gl(engine());
      const std::int64_t store = g ? g->maxEnergy : 0;
      return Fill(Tr(engine(), "shopBatteryEffect"), Suffix(engine(), store),
                  Suffix(engine(), AddSat(store, battery->energiIzm)));
    }
    const std::string pattern = Tr(engine(), "shopUpgradeEffect" + std::to_string(Id()));
    if (static_cast<UpgradeRow>(Id()) == UpgradeRow::TempLimit)
      return Fill(pattern, Suffix(engine(), now * kDegreesPerLimitLevel), Suffix(engine(), next * kDegreesPerLimitLevel));
    return Fill(pattern, Suffix(engine(), now), Suffix(engine(), next));
  }
  std::string LevelText() const {
    return Fill(Tr(engine(), "shopInfoLevel"), Suffix(engine(), Level()), Suffix(engine(), std::int64_t{Level()} + Step()));
  }

  void Down() {
    held_ = 0;
    pressed_ = true;
  }
  void Up() {
    held_ = 0;
    pressed_ = false;
  }

 protected:
  void OnDestroy() override {
    if (info) info->Forget(*this);
  }
  void Update() override {
    if (upgrade == nullptr && battery == nullptr) return;
    if (Id() != namedId_ && name != nullptr) {
      namedId_ = Id();
      ShowKeyInLanguage(*name, NameKey());
    }
    SetIfChanged(effect, EffectText());
    const bool affordable = Affordable();
    if (face) face->color = affordable ? kPlain : kGreyTint;
    if (buyFace) buyFace->color = affordable ? kPlain : kGreyTint;
    if (name) name->color = affordable ? kLineColour : kGreyText;
    if (effect) effect->color = affordable ? kEffectColour : kGreyText;
    for (Text* t : details)
      if (t) t->color = affordable ? kDetailColour : kGreyText;
    if (!pressed_) return;
    if (held_ < ShopLogic::kHoldFrames) ++held_;
    if (held_ == ShopLogic::kHoldFrames && info != nullptr) {
      ++held_;  // opened once a hold
      info->Show(*this);
    }
  }

 private:
  std::int32_t Id() const { return upgrade ? upgrade->id : battery ? battery->id : 0; }
  std::int32_t namedId_ = -1;
  std::int32_t held_ = 0;
  bool pressed_ = false;
};

void RowInfo::Show(RowLook& row) {
  shown_ = &row;
  gameObject().SetActive(true);
  Update();
}

void RowInfo::Update() {
  // Nothing to show (the row went with its page while the panel was out of sight): it closes.
  if (shown_ == nullptr) {
    gameObject().SetActive(false);
    return;
  }
  if (picture && shown_->picture) picture->picture = shown_->picture->picture;
  if (name && name->text() != Tr(engine(), shown_->NameKey())) ShowKeyInLanguage(*name, shown_->NameKey());
  if (about && about->text() != Tr(engine(), shown_->AboutKey())) ShowKeyInLanguage(*about, shown_->AboutKey());
  SetIfChanged(level, shown_->LevelText());
  SetIfChanged(effect, shown_->EffectText());
  SetIfChanged(price, Tr(engine(), "shopInfoPrice") + " " + Suffix(engine(), shown_->Price()));
  if (currency) currency->picture = shown_->CurrencyIcon();
}

// An info panel's close control, in its top right corner as far in from the side as a panel's own
// and a little taller.
void InfoClose(GameObject& panel, std::function<void()> onTap) {
  const ScreenLayout l = ScreenLayout::Of(panel.engine());
  ButtonAt(panel, "close", kAnchorTopRight, -l.CloseInsetX(), l.Mix(20, 37), l.CloseWidth(), l.Touch(40), "button_close",
           std::move(onTap));
}

// Where the shop's info panel is, and as large: it covers the close control of the panel under it.
RowInfo& BuildRowInfo(GameObject& host) {
  const ScreenLayout l = ScreenLayout::Of(host.engine());
  GameObject& panel = Panel(host, "rowInfo", 0, 60, 500, 400);
  panel.AddComponent<Image>().picture = "panel";
  RowInfo& info = panel.AddComponent<RowInfo>();
  info.picture = &Panel(panel, "picture", -150, -120, 88, 88).AddComponent<Image>();
  // Clear of the close control, which grows on a tall screen.
  info.name = &LocalLabel(panel, "name", l.Mix(50, 35), -130, l.Mix(280, 250), 36, "");
  info.name->bold = true;
  info.name->align = TextAlign::Left;
  info.about = &LocalLabel(panel, "about", 0, -20, 440, 80, "");
  info.about->size = 18;
  info.level = &Label(panel, "level", 0, 50, 440, 30);
  info.effect = &Label(panel, "effect", 0, 90, 440, 30);
  info.effect->color = kEffectColour;
  info.currency = &Icon(panel, "currency", -80, 136, 24, "icon_money");
  info.price = &Label(panel, "price", 30, 136, 180, 30);
  info.price->align = TextAlign::Left;
  info.price->bold = true;
  for (Text* t : {info.level, info.effect, info.price}) t->size = 18;
  InfoClose(panel, [&panel] { panel.SetActive(false); });
  panel.SetActive(false);
  return info;
}

// The parts every upgrade and battery row shares: its face that holds, its picture, its name and
// effect lines, the rule's two detail texts on the line below and the buy control with the
// price beside its currency's icon.
RowLook& RowParts(GameObject& row, Text*& levelText, const char* addsName, Text*& addsText, Text*& priceText,
                  const char* currency, Button*& buy) {
  const ScreenLayout l = ScreenLayout::Of(row.engine());
  row.rect.width = kRowW;
  row.rect.height = l.RowHeight();
  RowLook& look = row.AddComponent<RowLook>();
  look.face = &row.AddComponent<Image>();
  look.face->picture = "panel_row";
  Button& hold = row.AddComponent<Button>();
  hold.OnPointerDown([&look] { look.Down(); });
  hold.OnPointerUp([&look] { look.Up(); });
  look.picture = &Panel(row, "picture", -222, 0, 64, 64).AddComponent<Image>();
  look.name = &LocalLabel(row, "name", kLinesX, -24, kLinesW, 24, "");
  look.name->bold = true;
  look.name->size = 18;
  look.effect = &Label(row, "effect", kLinesX, 0, kLinesW, 22);
  look.effect->size = 15;
  levelText = &Label(row, "level", kLinesX - kLinesW / 2 + kDetailW / 2, 24, kDetailW, 20);
  addsText = &Label(row, addsName, kLinesX - kLinesW / 2 + kDetailW * 3 / 2, 24, kDetailW, 20);
  for (Text* t : {look.name, look.effect, levelText, addsText}) t->align = TextAlign::Left;
  levelText->size = addsText->size = 14;
  look.details = {levelText, addsText, nullptr};
  buy = &ButtonAt(row, "buy", 205, 0, 100, l.Touch(56), "button_buy", nullptr);
  look.buyFace = buy->gameObject().GetComponent<Image>();
  Icon(buy->gameObject(), "currency", -39, 0, 16, currency);
  priceText = &buy->gameObject().AddComponent<Text>();
  priceText->size = 18;
  return look;
}

// One battery button: the kind's picture, name and what a purchase does to the store; its level,
// what a purchase adds and the sell value on the detail line; the multiplier and the buy control
// with the price on it.
void BatteryButton(GameObject& o, RowInfo& info) {
  SizeButtonShopBatt& battery = o.AddComponent<SizeButtonShopBatt>();
  Button* buy = nullptr;
  RowLook& look =
      RowParts(o, battery.textEnergiAvailable, "capacity", battery.textEnergiAdd, battery.textAdd, "icon_money", buy);
  look.battery = &battery;
  look.info = &info;
  battery.panIm = look.picture;
  // The detail line holds three texts here: the level, what a purchase adds, and the sell value,
  // which is money too and has its icon before it.
  RectTransform& level = battery.textEnergiAvailable->gameObject().rect;
  RectTransform& adds = battery.textEnergiAdd->gameObject().rect;
  level.width = 80;
  adds.width = 90;
  level.offsetX = kLinesX - kLinesW / 2 + level.width / 2;
  adds.offsetX = level.offsetX + level.width / 2 + adds.width / 2;
  const float sellAt = adds.offsetX + adds.width / 2;
  Icon(o, "sellCurrency", sellAt + 10, 24, 14, "icon_money");
  battery.textSell = &Label(o, "sell", sellAt + 52, 24, 64, 20);
  battery.textSell->size = 14;
  battery.textSell->align = TextAlign::Left;
  look.details[2] = battery.textSell;
  GameObject& coef = Panel(o, "coef", 110, 0, 76, ScreenLayout::Of(o.engine()).Touch(56));
  coef.AddComponent<Image>().picture = "button";
  coef.AddComponent<Button>().OnClick([&battery] { battery.TapButt(); });
  battery.textCoef = &coef.AddComponent<Text>();
  battery.textCoef->size = 20;
  buy->OnClick([&battery] { battery.AddButer(); });
}

// The shop panel's control of its height: lowered, only a strip of its header stays above the
// tabs and every grid row can be tapped (the shop is still open, so the reactor stays paused);
// the control again, a tap on the strip or on any tab raises it where it was. Its lists and the
// info panels open over it go out of sight while it is lowered and come back when it rises.
class ShopSlide : public Component {
 public:
  GameObject* strip = nullptr;
  Text* caption = nullptr;
  std::array<GameObject*, 2> infos{};
  std::array<GameObject*, 2> lists{};  // the item and battery lists, out of sight while lowered

  bool lowered() const { return lowered_; }
  void Toggle() { lowered_ ? Raise() : Lower(); }
  void Lower() {
    if (lowered_) return;
    lowered_ = true;
    gameObject().rect.offsetY += LoweredBy(ScreenLayout::Of(engine()));
    for (std::size_t k = 0; k < infos.size(); ++k) {
      hidden_[k] = infos[k] != nullptr && infos[k]->activeSelf();
      if (hidden_[k]) infos[k]->SetActive(false);
    }
    Show();
  }
  void Raise() {
    if (!lowered_) return;
    lowered_ = false;
    gameObject().rect.offsetY -= LoweredBy(ScreenLayout::Of(engine()));
    for (std::size_t k = 0; k < infos.size(); ++k)
      if (hidden_[k] && infos[k] != nullptr && gameObject().activeSelf()) infos[k]->SetActive(true);
    hidden_ = {};
    Show();
  }

 private:
  void Show() {
    if (strip) strip->SetActive(lowered_);
    for (GameObject* list : lists)
      if (list) list->SetActive(!lowered_);
    if (caption) ShowKeyInLanguage(*caption, lowered_ ? "shopShowShop" : "shopShowGrid");
  }
  bool lowered_ = false;
  std::array<bool, 2> hidden_{};
};

// The info panel's values beside what each is, a row each: the shop writes the captions (in the
// player's language) and the values as two texts of a line a row, which stay out of sight; each
// frame the panel is open their lines go to the rows, so that a caption and its value always
// share a row, however long the caption is in the player's language.
class InfoRows : public Component {
 public:
  static constexpr int kRows = 5;
  Text* captions = nullptr;
  Text* values = nullptr;
  std::array<Text*, kRows> captionRows{};
  std::array<Text*, kRows> valueRows{};

 protected:
  void Update() override {
    if (captions == nullptr || values == nullptr) return;
    if (captions->text() == shownCaptions_ && values->text() == shownValues_) return;
    shownCaptions_ = captions->text();
    shownValues_ = values->text();
    Spread(shownCaptions_, captionRows);
    Spread(shownValues_, valueRows);
  }

 private:
  static void Spread(const std::string& text, const std::array<Text*, kRows>& rows) {
    std::size_t at = 0;
    for (Text* row : rows) {
      if (at > text.size()) {
        row->SetText({});
        continue;
      }
      const std::size_t end = std::min(text.find('\n', at), text.size());
      row->SetText(text.substr(at, end - at));
      at = end + 1;
    }
  }
  std::string shownCaptions_, shownValues_;
};

// A list container that places its children itself as they come and go.
GameObject& ListBox(GameObject& parent, const char* name, int columns, float cellW, float cellH, float spacing) {
  const ScreenLayout l = ScreenLayout::Of(parent.engine());
  GameObject& box = Panel(parent, name, 0, l.ListY(), kRowW, l.ListHeight());
  GridLayout& layout = box.AddComponent<GridLayout>();
  layout.columns = columns;
  layout.cellWidth = cellW;
  layout.cellHeight = cellH;
  layout.spacing = spacing;
  return box;
}

// A tab's caption under its glyph, in the player's language.
void TabCaption(Button& tab, const char* key) {
  Text& caption = LocalLabel(tab.gameObject(), "caption", 0, ScreenLayout::Of(tab.engine()).TabHeight() / 2 - 13, kTabW - 12, 22, key);
  caption.size = 14;
}

// On a tall screen the cell pages' sheet covers the tabs; the upgrades' tab, on a layer drawn
// over the shop's, goes out of sight while the sheet is up and comes back when it goes.
class UnderTheSheet : public Component {
 public:
  GameObject* opener = nullptr;
  const GameObject* sheet = nullptr;

 protected:
  void Update() override {
    if (opener == nullptr || sheet == nullptr) return;
    const bool covered = sheet->activeInHierarchy() && sheet->rect.height == ScreenLayout::kSheetHeight;
    if (opener->activeSelf() == covered) opener->SetActive(!covered);
  }
};

// The shop panel's shape for the page a tab opens. On a tall screen a cell page is a sheet over
// the run controls and the tabs, the items left and the panel's close control at its right end,
// so that the grid stays within reach (the lowering control has nothing to do there and goes);
// the battery page needs no grid and takes the panel's full band, which lowers as at every size.
// At other sizes the shape never changes.
void ShapeShop(GameObject& panel, bool cellPage) {
  const ScreenLayout l = ScreenLayout::Of(panel.engine());
  if (!l.CompactShop()) return;
  GameObject* items = panel.FindChild("items");
  GameObject* close = panel.FindChild("close");
  if (items == nullptr || close == nullptr) return;
  if (GameObject* lower = panel.FindChild("lower")) lower->SetActive(!cellPage);
  if (cellPage) {
    constexpr float kSpace = ScreenLayout::kSheetSpacing;
    constexpr int kColumns = ScreenLayout::kSheetColumns;
    const float w = kColumns * ScreenLayout::kSheetItemW + (kColumns - 1) * kSpace;
    const float h = 3 * ScreenLayout::kSheetItemH + 2 * kSpace;
    panel.rect = {kAnchorBottom, 0, ScreenLayout::kSheetY, kScreenWidth, ScreenLayout::kSheetHeight};
    items->rect = {kAnchorTopLeft, kSpace + w / 2, 3.5f + h / 2, w, h};
    close->rect = {kAnchorTopRight, -(kSpace + ScreenLayout::kTouch / 2), 3.5f + ScreenLayout::kTouch / 2,
                   ScreenLayout::kTouch, ScreenLayout::kTouch};
  } else {
    panel.rect = {kAnchorBottom, 0, l.PanelY(), kScreenWidth, l.PanelHeight()};
    items->rect = {kAnchorCentre, 0, l.ListY(), kRowW, l.ListHeight()};
    close->rect = {kAnchorTopRight, -l.CloseInsetX(), l.CloseInsetY(), l.CloseWidth(), l.CloseHeight()};
  }
}

// The shop panel's height control, when the scene has one.
ShopSlide* SlideOf(GameObject& root) {
  GameObject* host = root.FindChild("ShopLogic");
  GameObject* panel = host ? host->FindChild("shop") : nullptr;
  return panel ? panel->GetComponent<ShopSlide>() : nullptr;
}
}  // namespace

ShopLogic& BuildShop(GameObject& root) {
  const ScreenLayout l = ScreenLayout::Of(root.engine());
  GameObject& host = Layer(root, "ShopLogic");
  ShopLogic& shop = host.AddComponent<ShopLogic>();
  for (std::size_t k = 0; k < shop.imReact.size(); ++k) shop.imReact[k] = "cell_" + std::to_string(k);
  shop.buttShopPrefab = ItemButton;

  // The shop panel: hidden until a tab opens it, closed by its own control.
  GameObject& panel = Panel(host, "shop", kAnchorBottom, 0, l.PanelY(), kScreenWidth, l.PanelHeight());
  panel.AddComponent<Image>().picture = "panel";
  ShopSlide& slide = panel.AddComponent<ShopSlide>();
  // The strip that stays above the tabs while the panel is lowered: a tap on it raises the panel.
  GameObject& strip = Panel(panel, "strip", kAnchorTop, 0, kStripH / 2, kScreenWidth, kStripH);
  strip.AddComponent<Button>().OnClick([&slide] { slide.Raise(); });
  strip.SetActive(false);
  slide.strip = &strip;
  shop.parentButt = &ListBox(panel, "items", 5, 100, 92, 5);
  shop.parentbaterShop = &ListBox(panel, "batteries", 1, kRowW, l.RowHeight(), 4);
  if (l.CompactShop()) {
    GridLayout& items = *shop.parentButt->GetComponent<GridLayout>();
    items.columns = ScreenLayout::kSheetColumns;
    items.cellWidth = ScreenLayout::kSheetItemW;
    items.cellHeight = ScreenLayout::kSheetItemH;
    items.spacing = ScreenLayout::kSheetSpacing;
  }

  GameObject& info = Panel(host, "info", 0, 60, 500, 400);
  info.AddComponent<Image>().picture = "panel";
  shop.spInfo = &Panel(info, "picture", -140, -140, 96, 96).AddComponent<Image>();
  shop.tTypCels = &LocalLabel(info, "name", 60, -160, 240, 36, "");
  shop.tInfoCels = &LocalLabel(info, "label", 60, -120, 240, 30, "");
  // What each value is, and the values, as the shop writes them (a line each), out of sight;
  // the rows below show them side by side.
  shop.tInfotext = &LocalLabel(info, "description", -60, 40, 300, 200, "");
  shop.showKey = ShowKeyInLanguage;
  shop.tValueCels = &Label(info, "values", 150, 40, 110, 200);
  shop.tInfotext->enabled = shop.tValueCels->enabled = false;
  InfoRows& rows = info.AddComponent<InfoRows>();
  rows.captions = shop.tInfotext;
  rows.values = shop.tValueCels;
  for (int k = 0; k < InfoRows::kRows; ++k) {
    const float y = -40 + 38 * static_cast<float>(k);
    Text& caption = Label(info, ("caption" + std::to_string(k)).c_str(), -55, y, 350, 34);
    Text& value = Label(info, ("value" + std::to_string(k)).c_str(), 175, y, 100, 34);
    caption.size = value.size = 17;
    caption.align = TextAlign::Left;
    value.align = TextAlign::Right;
    value.bold = true;
    rows.captionRows[static_cast<std::size_t>(k)] = &caption;
    rows.valueRows[static_cast<std::size_t>(k)] = &value;
  }
  shop.tTypCels->bold = true;
  shop.tInfoCels->color = Color::FromBytes(170, 186, 212, 255);
  InfoClose(info, [&info] { info.SetActive(false); });
  info.SetActive(false);
  shop.panInfo = &info;

  RowInfo& batteryInfo = BuildRowInfo(host);
  shop.baterShopPrefab = [&batteryInfo](GameObject& o) { BatteryButton(o, batteryInfo); };
  slide.infos = {&info, &batteryInfo.gameObject()};
  slide.lists = {shop.parentButt, shop.parentbaterShop};

  // Left of the close control (8 apart), on the header where nothing else takes presses.
  Button& lower = ButtonAt(panel, "lower", kAnchorTopRight, -l.CloseInsetX() - l.CloseWidth() / 2 - 8 - 180 / 2,
                           l.CloseInsetY(), 180, l.Touch(36), "button", [&slide] { slide.Toggle(); });
  slide.caption = &Caption(lower, "shopShowGrid");
  slide.caption->size = 17;

  ButtonAt(panel, "close", kAnchorTopRight, -l.CloseInsetX(), l.CloseInsetY(), l.CloseWidth(), l.CloseHeight(),
           "button_close", [&shop, &panel, &info, &slide, &batteryInfo] {
             slide.Raise();
             info.SetActive(false);
             batteryInfo.gameObject().SetActive(false);
             panel.SetActive(false);
             shop.ClosePCelsShop();
           });
  panel.SetActive(false);

  GameObject& tabs = Panel(host, "tabs", kAnchorBottomLeft, 5 * kTabW / 2, l.TabY(), 5 * kTabW, l.TabHeight() + 8);
  const char* pages[] = {"fuel", "heat", "reserved", "exchangers"};
  const char* captions[] = {"tabFuel", "tabHeat", "tabReserved", "tabExchangers"};
  for (int t = 0; t < 4; ++t)
    TabCaption(ButtonAt(tabs, pages[t], kAnchorLeft, kTabW / 2 + static_cast<float>(t) * kTabW, 0, kTabW - 4, l.TabHeight(),
                        std::string("tab_") + pages[t],
                        [&shop, &panel, &slide, &batteryInfo, t] {
                          slide.Raise();
                          ShapeShop(panel, true);
                          batteryInfo.gameObject().SetActive(false);
                          panel.SetActive(true);
                          shop.AddCelsShop(t);
                        }),
               captions[t]);
  TabCaption(ButtonAt(tabs, "battery", kAnchorLeft, kTabW / 2 + 4 * kTabW, 0, kTabW - 4, l.TabHeight(), "tab_battery",
                      [&shop, &panel, &slide] {
                        slide.Raise();
                        ShapeShop(panel, false);
                        panel.SetActive(true);
                        shop.AddCelsShopButer();
                      }),
             "tabBatteries");
  // The compact sheet lies over the tabs, the info panels over the sheet (the upgrades' tab, on a
  // layer of its own, goes out of sight meanwhile: BuildUpgrades).
  if (l.CompactShop()) {
    panel.SetAsLastSibling();
    info.SetAsLastSibling();
    batteryInfo.gameObject().SetAsLastSibling();
  }
  return shop;
}

// The rows live on a panel first shown after the scene has started, so the list has given them
// their levels and prices before they compute their own.
UpdateElite& BuildUpgrades(GameObject& root) {
  const ScreenLayout l = ScreenLayout::Of(root.engine());
  GameObject& host = Layer(root, "UpdateElite");
  UpdateElite& list = host.AddComponent<UpdateElite>();

  GameObject& panel = Panel(host, "upgrades", kAnchorBottom, 0, l.PanelY(), kScreenWidth, l.PanelHeight());
  panel.AddComponent<Image>().picture = "panel";
  ButtonAt(panel, "close", kAnchorTopRight, -l.CloseInsetX(), l.CloseInsetY(), l.CloseWidth(), l.CloseHeight(),
           "button_close", [&panel, &host] {
    if (GameObject* info = host.FindChild("rowInfo")) info->SetActive(false);
    panel.SetActive(false);
  });
  // The rows 84 apart (92 on a tall screen), the first one's centre 78 below the panel's top
  // edge, clear of the close control; each part of a row is placed from the row's centre.
  std::vector<RowLook*> looks;
  for (int i = 0; i < 5; ++i) {
    const float y = l.Mix(-162, -158) + static_cast<float>(i) * (l.RowHeight() + 8);
    const std::string name = "row" + std::to_string(i);
    GameObject& row = Panel(panel, name.c_str(), 0, y, kRowW, l.RowHeight());
    ButtUpdate& upgrade = row.AddComponent<ButtUpdate>();
    Button* buy = nullptr;
    RowLook& look =
        RowParts(row, upgrade.textEnergiAvailable, "adds", upgrade.textEnergiAdd, upgrade.textAdd, "icon_atoms", buy);
    look.upgrade = &upgrade;
    look.picture->picture = "upgrade_" + std::to_string(i);
    buy->OnClick([&upgrade] { upgrade.AddButer(); });
    Button& coef = ButtonAt(row, "coef", 110, 0, 76, l.Touch(56), "button", [&upgrade] { upgrade.TapButt(); });
    upgrade.textCoef = &coef.gameObject().AddComponent<Text>();
    upgrade.textCoef->size = 20;
    list.buttShop.push_back(&row);
    looks.push_back(&look);
  }
  // Over the rows: the panel a held row opens; it goes with the list.
  RowInfo& info = BuildRowInfo(host);
  for (RowLook* look : looks) look->info = &info;
  panel.SetActive(false);

  Button& open = ButtonAt(host, "open", kAnchorBottomLeft, 5 * kTabW + kTabW / 2, l.TabY(), kTabW - 4, l.TabHeight(),
                          "tab_upgrades", [&panel, &root] {
                            if (ShopSlide* slide = SlideOf(root)) slide->Raise();
                            panel.SetActive(true);
                          });
  TabCaption(open, "tabUpgrades");
  if (GameObject* shop = root.FindChild("ShopLogic"); shop != nullptr && l.CompactShop()) {
    UnderTheSheet& under = host.AddComponent<UnderTheSheet>();
    under.opener = &open.gameObject();
    under.sheet = shop->FindChild("shop");
  }
  return list;
}

}  // namespace bw::app

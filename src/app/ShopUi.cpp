// The shop's and the upgrade list's part of the game scene: the page tabs along the bottom edge,
// the shop panel over the lower part of the grid with its item and battery buttons, the info
// panel, and the upgrade panel with its five rows.
#include <algorithm>
#include <array>
#include <string>

#include "app/ScreenLayout.h"
#include "app/Scenes.h"
#include "economy/ButtUpdate.h"
#include "economy/ShopCels.h"
#include "economy/ShopLogic.h"
#include "economy/SizeButtonShopBatt.h"
#include "economy/UpdateElite.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/Image.h"

namespace bw::app {

namespace {
// Both panels cover the same band above the tabs (ScreenLayout's PanelY and PanelHeight): at
// the default size y 354 to 834, their centre 366 above the screen's bottom edge. The tabs run
// from the left along the bottom, above the 50 that an advertising banner takes along the edge.
// On a tall screen the cell pages open as a compact sheet over the run controls and the tabs
// instead, clear of the grid.
constexpr float kTabW = 90;
constexpr float kRowW = 520;

// One item button: its face, the picture above the price, the tap that selects it and the press
// that holds it. The picture lets presses through to the button. The compact sheet's are smaller.
void ItemButton(GameObject& o) {
  const bool compact = ScreenLayout::Now().CompactShop();
  o.rect.width = compact ? ScreenLayout::kSheetItemW : 100;
  o.rect.height = compact ? ScreenLayout::kSheetItemH : 92;
  o.AddComponent<Image>().picture = "panel_row";
  Button& button = o.AddComponent<Button>();
  ShopCels& item = o.AddComponent<ShopCels>();
  item.panIm = compact ? &Icon(o, "picture", 0, -10, 40, "") : &Icon(o, "picture", 0, -11, 60, "");
  item.coinText = compact ? &Label(o, "price", 0, 21, 64, 22) : &Label(o, "price", 0, 31, 94, 24);
  item.coinText->bold = !compact;  // the sheet's narrower prices in plain type, to stay readable
  button.OnClick([&item] { item.TapButt(); });
  button.OnPointerDown([&item] { item.TapButtInfo(); });
  button.OnPointerUp([&item] { item.UPTapButtInfo(); });
}

// One battery button: the kind's picture, its level and what a purchase adds, the sell value,
// the multiplier and the buy control with the price on it.
void BatteryButton(GameObject& o) {
  const ScreenLayout l = ScreenLayout::Now();
  o.rect.width = kRowW;
  o.rect.height = l.RowHeight();
  o.AddComponent<Image>().picture = "panel_row";
  SizeButtonShopBatt& battery = o.AddComponent<SizeButtonShopBatt>();
  battery.panIm = &Panel(o, "picture", -222, 0, 64, 64).AddComponent<Image>();
  battery.textEnergiAvailable = &Label(o, "level", -120, -17, 130, 30);
  battery.textEnergiAdd = &Label(o, "capacity", -120, 17, 130, 30);
  battery.textSell = &Label(o, "sell", 10, 0, 110, 30);
  GameObject& coef = Panel(o, "coef", 110, 0, 76, l.Touch(56));
  coef.AddComponent<Image>().picture = "button";
  coef.AddComponent<Button>().OnClick([&battery] { battery.TapButt(); });
  battery.textCoef = &coef.AddComponent<Text>();
  battery.textCoef->size = 20;
  GameObject& buy = Panel(o, "buy", 205, 0, 100, l.Touch(56));
  buy.AddComponent<Image>().picture = "button_buy";
  buy.AddComponent<Button>().OnClick([&battery] { battery.AddButer(); });
  battery.textAdd = &buy.AddComponent<Text>();
  battery.textAdd->size = 20;
}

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
  const ScreenLayout l = ScreenLayout::Now();
  GameObject& box = Panel(parent, name, 0, l.ListY(), kRowW, l.ListHeight());
  GridLayout& layout = box.AddComponent<GridLayout>();
  layout.columns = columns;
  layout.cellWidth = cellW;
  layout.cellHeight = cellH;
  layout.spacing = spacing;
  return box;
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
// the run controls and the tabs, the items left and the panel's own controls in a column at its
// right end, so that the grid stays within reach; the battery page needs no grid and takes the
// panel's full band. At other sizes the shape never changes.
void ShapeShop(GameObject& panel, bool cellPage) {
  const ScreenLayout l = ScreenLayout::Now();
  if (!l.CompactShop()) return;
  GameObject* items = panel.FindChild("items");
  GameObject* close = panel.FindChild("close");
  if (items == nullptr || close == nullptr) return;
  if (cellPage) {
    constexpr float kSpace = ScreenLayout::kSheetSpacing;
    constexpr int kColumns = ScreenLayout::kSheetColumns;
    const float w = kColumns * ScreenLayout::kSheetItemW + (kColumns - 1) * kSpace;
    const float h = 3 * ScreenLayout::kSheetItemH + 2 * kSpace;
    panel.rect = {kAnchorBottom, 0, ScreenLayout::kSheetY, 540, ScreenLayout::kSheetHeight};
    items->rect = {kAnchorTopLeft, kSpace + w / 2, 3.5f + h / 2, w, h};
    close->rect = {kAnchorTopRight, -(kSpace + ScreenLayout::kTouch / 2), 3.5f + ScreenLayout::kTouch / 2,
                   ScreenLayout::kTouch, ScreenLayout::kTouch};
  } else {
    panel.rect = {kAnchorBottom, 0, l.PanelY(), 540, l.PanelHeight()};
    items->rect = {kAnchorCentre, 0, l.ListY(), kRowW, l.ListHeight()};
    close->rect = {kAnchorTopRight, -l.CloseInsetX(), l.CloseInsetY(), l.CloseWidth(), l.CloseHeight()};
  }
}
}  // namespace

ShopLogic& BuildShop(GameObject& root) {
  GameObject& host = Layer(root, "ShopLogic");
  ShopLogic& shop = host.AddComponent<ShopLogic>();
  for (std::size_t k = 0; k < shop.imReact.size(); ++k) shop.imReact[k] = "cell_" + std::to_string(k);
  shop.buttShopPrefab = ItemButton;
  shop.baterShopPrefab = BatteryButton;
  const ScreenLayout l = ScreenLayout::Now();
  const float kTabY = l.TabY(), kTabH = l.TabHeight();

  // The shop panel: hidden until a tab opens it, closed by its own control.
  GameObject& panel = Panel(host, "shop", kAnchorBottom, 0, l.PanelY(), 540, l.PanelHeight());
  panel.AddComponent<Image>().picture = "panel";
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
  ButtonAt(info, "close", kAnchorTopRight, l.Mix(-20, -37), l.Mix(20, 37), l.Mix(48, 66), l.Touch(40), "button_close", [&info] { info.SetActive(false); });
  info.SetActive(false);
  shop.panInfo = &info;

  ButtonAt(panel, "close", kAnchorTopRight, -l.CloseInsetX(), l.CloseInsetY(), l.CloseWidth(), l.CloseHeight(),
           "button_close", [&shop, &panel, &info] {
             info.SetActive(false);
             panel.SetActive(false);
             shop.ClosePCelsShop();
           });
  panel.SetActive(false);

  GameObject& tabs = Panel(host, "tabs", kAnchorBottomLeft, 5 * kTabW / 2, kTabY, 5 * kTabW, kTabH + 8);
  const char* pages[] = {"fuel", "heat", "reserved", "exchangers"};
  for (int t = 0; t < 4; ++t)
    ButtonAt(tabs, pages[t], kAnchorLeft, kTabW / 2 + static_cast<float>(t) * kTabW, 0, kTabW - 4, kTabH,
             std::string("tab_") + pages[t], [&shop, &panel, t] {
               ShapeShop(panel, true);
               panel.SetActive(true);
               shop.AddCelsShop(t);
             });
  ButtonAt(tabs, "battery", kAnchorLeft, kTabW / 2 + 4 * kTabW, 0, kTabW - 4, kTabH, "tab_battery", [&shop, &panel] {
    ShapeShop(panel, false);
    panel.SetActive(true);
    shop.AddCelsShopButer();
  });
  // The compact sheet lies over the tabs, the info panel over the sheet (the upgrades' tab, on a
  // layer of its own, goes out of sight meanwhile: BuildUpgrades).
  if (l.CompactShop()) {
    panel.SetAsLastSibling();
    info.SetAsLastSibling();
  }
  return shop;
}

// The rows live on a panel first shown after the scene has started, so the list has given them
// their levels and prices before they compute their own.
UpdateElite& BuildUpgrades(GameObject& root) {
  GameObject& host = Layer(root, "UpdateElite");
  UpdateElite& list = host.AddComponent<UpdateElite>();
  const ScreenLayout l = ScreenLayout::Now();
  const float kRowH = l.RowHeight();

  GameObject& panel = Panel(host, "upgrades", kAnchorBottom, 0, l.PanelY(), 540, l.PanelHeight());
  panel.AddComponent<Image>().picture = "panel";
  ButtonAt(panel, "close", kAnchorTopRight, -l.CloseInsetX(), l.CloseInsetY(), l.CloseWidth(), l.CloseHeight(),
           "button_close", [&panel] { panel.SetActive(false); });
  // The rows 84 apart (92 on a tall screen), the first one's centre 78 below the panel's top
  // edge, clear of the close control; each part of a row is placed from the row's centre.
  for (int i = 0; i < 5; ++i) {
    const float y = l.Mix(-162, -158) + static_cast<float>(i) * (kRowH + 8);
    const std::string name = "row" + std::to_string(i);
    GameObject& row = Panel(panel, name.c_str(), 0, y, kRowW, kRowH);
    row.AddComponent<Image>().picture = "panel_row";
    ButtUpdate& upgrade = row.AddComponent<ButtUpdate>();
    Panel(row, "picture", -222, 0, 64, 64).AddComponent<Image>().picture = "upgrade_" + std::to_string(i);
    upgrade.textEnergiAvailable = &Label(row, "level", -120, -17, 130, 30);
    upgrade.textEnergiAdd = &Label(row, "adds", -120, 17, 130, 30);
    Button& coef = ButtonAt(row, "coef", 110, 0, 76, l.Touch(56), "button", [&upgrade] { upgrade.TapButt(); });
    upgrade.textCoef = &coef.gameObject().AddComponent<Text>();
    upgrade.textCoef->size = 20;
    Button& buy = ButtonAt(row, "buy", 205, 0, 100, l.Touch(56), "button_buy", [&upgrade] { upgrade.AddButer(); });
    upgrade.textAdd = &buy.gameObject().AddComponent<Text>();
    upgrade.textAdd->size = 20;
    list.buttShop.push_back(&row);
  }
  panel.SetActive(false);

  Button& open = ButtonAt(host, "open", kAnchorBottomLeft, 5 * kTabW + kTabW / 2, l.TabY(), kTabW - 4, l.TabHeight(),
                          "tab_upgrades", [&panel] { panel.SetActive(true); });
  if (GameObject* shop = root.FindChild("ShopLogic"); shop != nullptr && l.CompactShop()) {
    UnderTheSheet& under = host.AddComponent<UnderTheSheet>();
    under.opener = &open.gameObject();
    under.sheet = shop->FindChild("shop");
  }
  return list;
}

}  // namespace bw::app

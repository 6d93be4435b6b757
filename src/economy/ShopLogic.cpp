// The cell shop's controller: the pages of item buttons, the battery page, the info panel and
// the press-and-hold that opens it.
#include "economy/ShopLogic.h"

#include <limits>
#include <string_view>

#include "core/CelsCatalog.h"
#include "core/FixValue.h"
#include "core/GameLogic.h"
#include "economy/ShopCels.h"
#include "economy/SizeButtonShopBatt.h"

namespace bw {

// Builds the shop's pages by instantiating templates, one button per catalogue item, and lists
// each under its type id in buttShop so that the next page can destroy it. The prices and battery
// energies loaded here feed those buttons, while battery levels live in this controller and
// outlast them. Separately, a press recorded by onDown is counted frame by frame in Update, which
// fills the info panel once the hold is long enough.
ShopLogic::ShopLogic() : prise(CelsCatalog::Prices()), buterEnergi(CelsCatalog::BatteryEnergy()) {}

void ShopLogic::Awake() { shlog = this; }

void ShopLogic::OnDestroy() {
  // Another shop may have registered itself since, and its pointer must not be cleared.
  if (shlog == this) shlog = nullptr;
}

// The checked at() throws std::out_of_range for a bad index; a negative one becomes a huge
// unsigned value and throws too.
std::int64_t ShopLogic::Prise(int i) const { return prise.at(static_cast<std::size_t>(i)); }

std::int32_t ShopLogic::GetLvlBater(int i) const { return lvlBater.at(static_cast<std::size_t>(i)); }

void ShopLogic::LvlBater(int i, std::int32_t value) { lvlBater.at(static_cast<std::size_t>(i)) = value; }

// ---- pages -----------------------------------------------------------------------------------

void ShopLogic::AddCelsShop(int t) {
  if (GameLogic::gl) GameLogic::gl->pause = true;
  const auto page = static_cast<ShopPage>(t);
  // The reserved page adds its one button to the page already shown.
  if (page != ShopPage::Reserved) ClearButtons();
  // The reactor is already paused here, and unless the page is the reserved one the old buttons
  // are gone, so an out-of-range page adds nothing to an empty list.
  if (t < 0 || t >= CelsCatalog::kShopPages) return;
  for (int k = 0; k < CelsCatalog::kTypeCount; ++k)
    if (CelsCatalog::PageOf(k) == page) AddItemButton(k);
}

void ShopLogic::AddCelsShopButer() {
  if (GameLogic::gl) GameLogic::gl->pause = true;
  ClearButtons();
  for (int kind = 0; kind < CelsCatalog::kBatteryCount; ++kind) AddBatteryButton(CelsCatalog::BatteryId(kind));
}

void ShopLogic::ClosePCelsShop() {
  if (GameLogic::gl) GameLogic::gl->PlayGame();
}

void ShopLogic::ClearButtons() {
  // Taken by reference so that the entry itself is nulled; a stale pointer would be destroyed a
  // second time by the next clear or by Keep.
  for (GameObject*& button : buttShop) {
    if (button) engine().Destroy(*button);
    button = nullptr;
  }
}

void ShopLogic::Keep(int k, GameObject& button) {
  GameObject*& slot = buttShop[static_cast<std::size_t>(k)];
  if (slot && slot != &button) engine().Destroy(*slot);
  slot = &button;
}

// The copy is given its item before it wakes, so its creation hooks already see it.
void ShopLogic::AddItemButton(int k) {
  const auto index = static_cast<std::size_t>(k);
  const Template build = [this, index, k](GameObject& copy) {
    if (buttShopPrefab) buttShopPrefab(copy);
    if (ShopCels* item = copy.GetComponentInChildren<ShopCels>()) {
      item->id = k;
      // The field starts as "0" and AppendSuffix adds to the end, so without this the price would
      // follow a stray zero.
      item->prises.clear();
      FixValue::AppendSuffix(item->prises, prise[index]);
      item->prise = prise[index];
      item->sp = imReact[index];
    }
  };
  GameObject& parent = parentButt ? *parentButt : gameObject();
  Keep(k, engine().Instantiate(build, parent, "item" + std::to_string(k)));
}

void ShopLogic::AddBatteryButton(int k) {
  const auto index = static_cast<std::size_t>(k);
  // Two indexes are in play: price and picture go by type id, energy and level by battery kind,
  // which counts from 0 at kFirstBattery.
  const auto kind = static_cast<std::size_t>(k - CelsCatalog::kFirstBattery);
  const Template build = [this, index, kind](GameObject& copy) {
    if (baterShopPrefab) baterShopPrefab(copy);
    if (SizeButtonShopBatt* battery = copy.GetComponentInChildren<SizeButtonShopBatt>()) {
      battery->id = static_cast<std::int32_t>(kind);
      battery->energi = buterEnergi[kind];
      battery->addPrise = prise[index];
      battery->imBat = imReact[index];
      // A rebuilt button resumes from the level kept here, which a purchase in battery mode writes
      // back through LvlBater.
      battery->lvl = lvlBater[kind];
    }
  };
  GameObject& parent = parentbaterShop ? *parentbaterShop : gameObject();
  Keep(k, engine().Instantiate(build, parent, "battery" + std::to_string(kind)));
}

// ---- info panel ------------------------------------------------------------------------------

void ShopLogic::ShowKey(Text* text, std::string_view key) const {
  if (text == nullptr) return;
  if (showKey)
    showKey(*text, key);
  else
    text->SetText(std::string(key));
}

void ShopLogic::InfoCelsShop(int id) {
  if (panInfo) panInfo->SetActive(true);
  CelsParams row;
  if (CelsCatalog::ShopParams(idd, row)) row.CopyTo(*this);
  ShowKey(tTypCels, CelsCatalog::NameKey(id));
  // An id with no price and no picture (none comes from a button) leaves the rest as it was.
  if (id < 0 || id >= CelsCatalog::kTypeCount) return;
  const auto index = static_cast<std::size_t>(id);

  std::string values;
  // Puts a line break before every value but the first, so the text neither starts nor ends with
  // one.
  auto line = [&values](std::int64_t v) {
    if (!values.empty()) values += '\n';
    FixValue::AppendSuffix(values, v);
  };
  const CelsInfo info = CelsCatalog::Info(id);
  switch (info.lines) {
    case InfoLines::Fuel:
      line(prise[index]);
      values += '\n';
      // Written as a plain number instead of through line(), which is why its line break is added
      // by hand above.
      values += std::to_string(combo);
      line(energi);
      line(temp);
      line(hp);
      break;
    case InfoLines::HeatHolding:
      line(prise[index]);
      line(temp);
      line(jhladhp);
      break;
    case InfoLines::Exchanger:
      line(prise[index]);
      line(temp);
      break;
    case InfoLines::None: break;
  }
  // An item without info lines leaves the previous texts standing; only its name and picture
  // change.
  if (info.lines != InfoLines::None) {
    if (tValueCels) tValueCels->SetText(std::move(values));
    ShowKey(tInfotext, info.description);
    ShowKey(tInfoCels, info.label);
  }
  if (spInfo) spInfo->picture = imReact[index];
}

// ---- press-and-hold --------------------------------------------------------------------------

void ShopLogic::onDown(int id) {
  // Each press counts from zero, so short taps never add up to a hold.
  prisetime = 0;
  pressed = true;
  idd = id;
}

void ShopLogic::onUp() {
  prisetime = 0;
  pressed = false;
}

void ShopLogic::Update() {
  if (!pressed) return;
  // Stops at the type's maximum, since a button held on and on would otherwise overflow the
  // counter.
  if (prisetime < std::numeric_limits<std::int32_t>::max()) ++prisetime;
  // Nothing happens at a count of 60; at 61 the panel opens, and it is refilled each further frame
  // until release. Letting go stops the counting but does not close the panel.
  if (prisetime >= kHoldFrames) InfoCelsShop(idd);
}

}  // namespace bw

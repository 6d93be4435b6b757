// The upgrade list: its levels and the set-up of its rows.
#include "economy/UpdateElite.h"

#include "economy/ButtUpdate.h"

namespace bw {

void UpdateElite::Awake() { engine().context().Publish(*this); }

void UpdateElite::OnDestroy() { engine().context().Withdraw(*this); }

void UpdateElite::Start() { Updatelist(); }

// The loaded levels come corrected from the save's reader.
void UpdateElite::Updatelist() {
  const std::size_t rows = std::min<std::size_t>(buttShop.size(), lvlupdate.size());
  for (std::size_t i = 0; i < rows; ++i) {
    lvlupdate[i] = loadedLevels ? (*loadedLevels)[i] : 0;
    if (buttShop[i] == nullptr) continue;
    if (ButtUpdate* row = buttShop[i]->GetComponent<ButtUpdate>()) {
      row->id = static_cast<std::int32_t>(i);
      row->addPrise = prise[i];
      row->lvl = lvlupdate[i];
    }
  }
}

void UpdateElite::SetLevel(UpgradeRow row, std::int32_t level) {
  const auto i = static_cast<std::size_t>(row);
  lvlupdate[i] = level;
  if (i >= buttShop.size() || buttShop[i] == nullptr) return;
  if (ButtUpdate* shown = buttShop[i]->GetComponent<ButtUpdate>()) {
    shown->lvl = level;
    shown->UpdateText();
  }
}

}  // namespace bw

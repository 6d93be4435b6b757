// The upgrade list: its levels and the set-up of its rows.
#include "economy/UpdateElite.h"

#include "economy/ButtUpdate.h"

namespace bw {

void UpdateElite::Awake() { ue = this; }

void UpdateElite::OnDestroy() {
  if (ue == this) ue = nullptr;
}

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

}  // namespace bw

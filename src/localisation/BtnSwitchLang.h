// BtnSwitchLang: a language button. The name of its object is the code it selects, so the two
// buttons are objects named "ru_RU" and "en_US"; the scene binds OnButtonClick to the press.
#pragma once

#include "engine/Engine.h"

namespace bw {

class BtnSwitchLang : public Component {
 public:
  // Sets the shared manager's language to the name of this object.
  void OnButtonClick();
};

}  // namespace bw

// A language button.
#include "localisation/BtnSwitchLang.h"

#include "localisation/LoadLocalizahen.h"

namespace bw {

// Passes the object's name to the engine's shared manager, which stores and loads it; without a
// manager it only logs an error.
void BtnSwitchLang::OnButtonClick() {
  LoadLocalizahen* manager = LoadLocalizahen::loadLocalizahen(engine());
  if (manager == nullptr) {
    engine().log().Error("the language button " + gameObject().name() + " finds no language manager");
    return;
  }
  manager->SetCurrentLanguage(gameObject().name());
}

}  // namespace bw

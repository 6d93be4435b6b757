// Following the language.
#include "localisation/LanguageFollower.h"

namespace bw {

void LanguageFollower::Awake() {
  LoadLocalizahen* manager = nullptr;
  if (GameObject* holder = engine().FindWithTag(LoadLocalizahen::kTag)) manager = holder->GetComponent<LoadLocalizahen>();
  if (manager == nullptr) return;  // no language to follow: the texts keep what they show
  subscribedTo_ = manager;
  subscribedAlive_ = manager->AliveToken();
  manager->OnLanguageChanged.Add({this, 0}, [this] {
    if (onChanged) onChanged();
  });
}

void LanguageFollower::OnDestroy() {
  if (subscribedTo_ != nullptr && !subscribedAlive_.expired()) subscribedTo_->OnLanguageChanged.Remove({this, 0});
  subscribedTo_ = nullptr;
}

}  // namespace bw

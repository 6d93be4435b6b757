// LanguageFollower: calls its callback after every change of language, for the texts a scene puts
// together from more than one key (an advertisement's card, the next reminder's line) and so
// cannot hand to one LocalizedText. Subscribed for its whole life, hidden or not.
// Depends on LoadLocalizahen.
#pragma once

#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "localisation/LoadLocalizahen.h"

namespace bw {

class LanguageFollower : public Component {
 public:
  // Scene-supplied.
  std::function<void()> onChanged;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  LoadLocalizahen* subscribedTo_ = nullptr;
  std::weak_ptr<const int> subscribedAlive_;
};

}  // namespace bw

// Settings: the game scene's settings panel: the reminders switch, the way back to the consent
// question, the reset of all progress and the privacy page.
#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/widgets/Toggle.h"

namespace bw {

class PrivacyPage;

class Settings : public Component {
 public:
  // Scene-supplied.
  Toggle* tPuh = nullptr;               // on while reminders are on
  std::string privacyUrl;               // the privacy-policy page; empty for the game's own
  PrivacyPage* privacyPage = nullptr;   // the game's own
  std::function<void()> resetProgress;  // the save controller's reset
  std::function<void()> remindersChanged;  // after the switch: what the panel says of the next reminder

  void PuhActiv();
  void AdSettings();
  void NullSave();
  void ShowPrivatePolice();

 protected:
  void Awake() override;
};

}  // namespace bw

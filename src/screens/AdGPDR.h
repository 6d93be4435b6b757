// AdGPDR: the consent screen. It asks once whether advertisements may be personalised, stores the
// answer for the advertising controller, and from then on passes straight through to the game.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"

namespace bw {

class PrivacyPage;

class AdGPDR : public Component {
 public:
  // Scene-supplied: the privacy-policy page (a setting of the game, not of the code; empty for the
  // game's own), and the game's own page.
  std::string privacyUrl;
  PrivacyPage* privacyPage = nullptr;

  std::int32_t npaValue = -1;  // the player's choice: the stored one, then the one just made

  void Accept();
  void Cancel();
  void ShowPrivatePolice();

 protected:
  void Awake() override;

 private:
  void Answer(std::int32_t npa);
};

}  // namespace bw

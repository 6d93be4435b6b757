// AdGPDR: the consent screen. It asks once whether advertisements may be personalised, stores the
// answer for the advertising controller, and from then on passes straight through to the game.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"

namespace bw {

class AdGPDR : public Component {
 public:
  // Scene-supplied: the privacy-policy page (a setting of the game, not of the code).
  std::string privacyUrl;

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

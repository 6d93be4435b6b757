// The consent question and its stored answer.
#include "screens/AdGPDR.h"

#include "base/StoredKeys.h"
#include "screens/PrivacyPage.h"

namespace bw {

void AdGPDR::Awake() {
  npaValue = engine().settings().GetInt(keys::kNpaGame);
  // A nonzero kStartNpa means the question was answered before, so the scene moves straight on to
  // the game. Settings::AdSettings sets it back to 0 to have the question asked again.
  if (engine().settings().GetInt(keys::kStartNpa) != 0) engine().LoadScene("Game");
}

void AdGPDR::Accept() { Answer(0); }

void AdGPDR::Cancel() { Answer(1); }

void AdGPDR::Answer(std::int32_t npa) {
  engine().settings().SetInt(keys::kNpaGame, npa);
  npaValue = npa;
  engine().settings().SetInt(keys::kStartNpa, 1);
  engine().LoadScene("Game");
}

void AdGPDR::ShowPrivatePolice() { PrivacyPage::ShowPrivacy(engine(), privacyUrl, privacyPage); }

}  // namespace bw

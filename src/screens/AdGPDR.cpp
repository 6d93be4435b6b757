// The consent question and its stored answer.
#include "screens/AdGPDR.h"

#include "core/StoredKeys.h"

namespace bw {

void AdGPDR::Awake() {
  npaValue = engine().settings().GetInt(keys::kNpaGame);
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

// The opener takes only http and https addresses and starts no shell.
void AdGPDR::ShowPrivatePolice() {
  if (!engine().services().web || !engine().services().web->Open(privacyUrl))
    engine().log().Error("the privacy page could not be opened");
}

}  // namespace bw

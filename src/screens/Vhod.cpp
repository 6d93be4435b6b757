// The entry screen.
#include "screens/Vhod.h"

namespace bw {

void Vhod::Awake() {
  if (panVhod) panVhod->SetActive(false);
}

// Exact, case-sensitive, and silent when wrong. An expected value that was never configured
// opens nothing, not even for two empty fields.
void Vhod::VhodPozv() {
  if (loginAvt == nullptr || passAvt == nullptr || panVhod == nullptr) return;
  if (expectedLogin.empty() || expectedPassword.empty()) return;
  if (loginAvt->text == expectedLogin && passAvt->text == expectedPassword) panVhod->SetActive(true);
}

void Vhod::LoadScene() { engine().LoadScene(1); }

}  // namespace bw

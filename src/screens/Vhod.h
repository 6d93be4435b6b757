// Vhod: the entry screen. A login panel opens a further panel when both typed values match the
// expected ones; a separate control opens the game.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/widgets/InputField.h"

namespace bw {

class Vhod : public Component {
 public:
  // Scene-supplied.
  GameObject* panVhod = nullptr;  // hidden until the login matches
  InputField* loginAvt = nullptr;
  InputField* passAvt = nullptr;
  std::string expectedLogin;     // settings of the game, never in code
  std::string expectedPassword;  // never logged or shown

  void VhodPozv();
  void LoadScene();

 protected:
  void Awake() override;
};

}  // namespace bw

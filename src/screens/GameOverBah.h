// GameOverBah: the game-over panel. Each time it shows it fills in the player's money, atoms and
// revival charges and holds the start-over control back for 6 s; it offers the revival with a
// charge and the start over, and both end in the same revival steps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/widgets/Text.h"

namespace bw {

class GameOverBah : public Component {
 public:
  // One per thread, as GameLogic::gl.
  static inline thread_local GameOverBah* gob = nullptr;
  static constexpr double kStartOverDelay = 6.0;  // seconds before the start-over control shows
  static constexpr std::int64_t kRevivedCapacity = 100;

  // Scene-supplied.
  GameObject* textPropuskReklam = nullptr;  // the start-over control
  GameObject* buttonHp = nullptr;           // the revival with a charge
  Text* hpt = nullptr;                      // revival charges
  Text* many = nullptr;                     // money
  Text* elite = nullptr;                    // atoms
  Text* priceMany = nullptr;                // on the charge's control: what it takes of the money
  Text* priceAtoms = nullptr;               // and of the atoms
  std::function<void()> resetProgress;      // the save controller's reset

  void MinHp();
  void ResumeNotMany();
  void LoadAdVideo();
  void Bah();

  // Revival with a charge: half the money and 15 % of the atoms, each rounded half to even on
  // exact decimals.
  static std::int64_t HalfMoney(std::int64_t money);
  static std::int64_t KeptAtoms(std::int64_t atoms);
  // What goes from `before` to `after`, as the charge's control shows it: "−6173", "0", and "+3"
  // where the revival gives (half of a debt).
  static std::string PriceText(std::int64_t before, std::int64_t after);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Fill();
  void ShowCharges();
  void ClosePanel();
  Routine ShowStartOver();
};

}  // namespace bw

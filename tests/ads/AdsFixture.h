// AdmobppFixture: the game scene with the advertising controller added to it, its controls and
// loading panel, the scripted network of the test services, and scripted draws for advertisements.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "ads/Admobpp.h"
#include "engine/services/AdNetwork.h"
#include "support/GameFixture.h"

namespace bw::testing {

class AdmobppFixture : public GameFixture {
 protected:
  // The game's configuration with unit names a test can read.
  AdmobppFixture() {
    Storage().files()[Storage().AssetPath("config.json")] =
        R"({"privacyPolicyUrl": "https://example.com/privacy", "entry": {"login": "b", "password": "7"},
            "adUnits": {"banner": "unit-banner", "interstitial": "unit-inters", "rewarded": "unit-rewarded",
                        "appOpen": "unit-app-open"}})";
  }

  ScriptedAdNetwork& Net() { return dynamic_cast<ScriptedAdNetwork&>(*engine.services().ads); }
  MemoryLog& Log() { return dynamic_cast<MemoryLog&>(engine.log()); }

  // The game scene from a save with this money and atoms; its advertising controller has run
  // its set-up in the first frame.
  Admobpp& Open(std::int64_t money = 1000, std::int64_t atoms = 200, std::int64_t capacity = 100) {
    Item save = FreshSave();
    save.many = money;
    save.atom = atoms;
    save.maxen = capacity;
    StartGame(save);
    return Ads();
  }

  ScriptedStream& ScriptAdDraws(std::initializer_list<std::int32_t> values) {
    auto stream = std::make_unique<ScriptedStream>();
    stream->values.assign(values);
    ScriptedStream& s = *stream;
    engine.random().SetStream(RandomSource::kAds, std::move(stream));
    return s;
  }

  static constexpr const char* kForAtoms = "GameLogic/controls/adAtoms";
  static constexpr const char* kForMoney = "GameLogic/controls/adMoney";
  Admobpp& Ads() { return *Find("Admobpp").GetComponent<Admobpp>(); }
  bool PanelShown() { return Find("Admobpp/adLoading").activeSelf(); }
  bool ControlsOn() {
    const bool atoms = Get<Button>(kForAtoms).interactable;
    EXPECT_EQ(atoms, Get<Button>(kForMoney).interactable);
    return atoms;
  }
  GameObject& GameOverPanel() { return *gl().panelGameOver; }
};

}  // namespace bw::testing

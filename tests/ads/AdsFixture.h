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
  ScriptedAdNetwork& Net() { return dynamic_cast<ScriptedAdNetwork&>(*engine.services().ads); }
  MemoryLog& Log() { return dynamic_cast<MemoryLog&>(engine.log()); }

  // The game scene from a save with this money and atoms, and the controller added to it; its
  // set-up runs in the frame this returns after.
  Admobpp& Open(std::int64_t money = 1000, std::int64_t atoms = 200, std::int64_t capacity = 100) {
    Item save = FreshSave();
    save.many = money;
    save.atom = atoms;
    save.maxen = capacity;
    StartGame(save);
    return AddAds();
  }

  Admobpp& AddAds() {
    GameObject& o = engine.SceneRoot().CreateChild("Admobpp");
    Text& atomText = o.CreateChild("atom").AddComponent<Text>();
    Text& manyText = o.CreateChild("many").AddComponent<Text>();
    GameObject& panel = o.CreateChild("panelAdLoad");
    Button& forAtoms = o.CreateChild("buttonAtom").AddComponent<Button>();
    Button& forMoney = o.CreateChild("buttonMany").AddComponent<Button>();
    Admobpp& ads = o.AddComponent<Admobpp>();
    ads.Atom = &atomText;
    ads.Many = &manyText;
    ads.panelAdLoad = &panel;
    ads.buttonAtom = &forAtoms;
    ads.buttonMany = &forMoney;
    ads.adUnitIdBaner = "unit-banner";
    ads.adUnitId = "unit-inters";
    ads.adRev = "unit-rewarded";
    ads.adUnitIdAppOpen = "unit-app-open";
    forAtoms.OnClick([&ads] { ads.ShowVideoAdElite(); });
    forMoney.OnClick([&ads] { ads.ShowVideoAdMany(); });
    engine.Frame();
    return ads;
  }

  ScriptedStream& ScriptAdDraws(std::initializer_list<std::int32_t> values) {
    auto stream = std::make_unique<ScriptedStream>();
    stream->values.assign(values);
    ScriptedStream& s = *stream;
    engine.random().SetStream(RandomSource::kAds, std::move(stream));
    return s;
  }

  Admobpp& Ads() { return *Find("Admobpp").GetComponent<Admobpp>(); }
  bool PanelShown() { return Find("Admobpp/panelAdLoad").activeSelf(); }
  bool ControlsOn() {
    const bool atoms = Get<Button>("Admobpp/buttonAtom").interactable;
    EXPECT_EQ(atoms, Get<Button>("Admobpp/buttonMany").interactable);
    return atoms;
  }
  GameObject& GameOverPanel() { return *gl().panelGameOver; }
};

}  // namespace bw::testing

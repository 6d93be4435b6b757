// GameFixture: the game scene in an engine with test services, optionally started from a given
// save file, with the shared controllers, lookups of scene objects by path and a way to put a
// cell into a slot.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/Scenes.h"
#include "core/CelsBlock.h"
#include "core/GameLogic.h"
#include "economy/ShopLogic.h"
#include "economy/UpdateElite.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "persistence/Item.h"
#include "persistence/ItemCodec.h"
#include "persistence/SavesGame.h"
#include "support/ShippedAssets.h"

namespace bw::testing {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() { CopyShippedAssets(Storage()); }

  Engine engine{Services::ForTests()};

  // What a first start writes: 10 money, 100 capacity, 1 atom, all else 0.
  static Item FreshSave() {
    Item item;
    item.many = 10;
    item.maxen = 100;
    item.atom = 1;
    return item;
  }

  MemoryStorage& Storage() { return dynamic_cast<MemoryStorage&>(engine.storage()); }
  std::string SavePath() { return engine.storage().DataPath(SavesGame::kFileName); }
  // The save file as it is now.
  Item SavedItem() {
    std::optional<std::string> text = engine.storage().ReadText(SavePath());
    if (!text) throw std::runtime_error("no save file");
    std::optional<Item> item = ItemCodec::Read(*text);
    if (!item) throw std::runtime_error("the save file does not read back");
    return *item;
  }

  // Loads the game scene (from `save` when given, else from no file at all) and runs its
  // first frame, so every start hook has run.
  void StartGame(const std::optional<Item>& save = std::nullopt) {
    if (save) Storage().files()[SavePath()] = ItemCodec::Write(*save);
    app::RegisterScenes(engine);
    engine.LoadScene("Game");
    engine.Frame();
  }

  GameLogic& gl() { return *GameLogic::gl(engine); }
  ShopLogic& shop() { return *ShopLogic::shlog(engine); }
  UpdateElite& ue() { return *UpdateElite::ue(engine); }
  SavesGame& saves() { return *SavesGame::saveh(engine); }

  // An object of the scene by the names on its way down from the root: "ShopLogic/tabs/fuel".
  GameObject& Find(std::string_view path) {
    GameObject* o = engine.SceneRoot().FindPath(path);
    if (o == nullptr) throw std::runtime_error("no object at " + std::string(path));
    return *o;
  }
  template <class T>
  T& Get(std::string_view path) {
    T* c = Find(path).GetComponent<T>();
    if (c == nullptr) throw std::runtime_error("nothing of that kind at " + std::string(path));
    return *c;
  }
  const std::string& TextAt(std::string_view path) { return Get<Text>(path).text(); }
  // Taps a control as the player would (an inactive or disabled one ignores it).
  void Tap(std::string_view path) { Get<Button>(path).Tap(); }
  // A press and a release at the middle of the object's place on screen, through the pointer's
  // routing, and one frame: whatever lies on top there takes it.
  void ClickOn(std::string_view path) {
    const Rect r = ScreenRect(Find(path));
    engine.input().PointerDown(r.x, r.y);
    engine.input().PointerUp(r.x, r.y);
    engine.Frame();
  }

  // Puts cell type `id` into slot (i, j) with `hp`, as a loaded save would.
  void Place(int i, int j, std::int32_t id, std::int64_t hp) {
    gl().SetcelsMap(i, j, id);
    CelsBlock& cell = *gl().poolCelsBlock[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    cell.id = id;
    cell.UpImage();
    cell.hp = hp;
  }
};

}  // namespace bw::testing

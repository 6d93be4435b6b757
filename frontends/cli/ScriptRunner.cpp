// The script actions, each through the control or operation a player would use.
#include "cli/ScriptRunner.h"

#include <nlohmann/json.hpp>

#include "app/Boot.h"
#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/GameLogic.h"
#include "economy/ButtUpdate.h"
#include "economy/ShopCels.h"
#include "economy/ShopLogic.h"
#include "economy/SizeButtonShopBatt.h"
#include "economy/UpdateElite.h"
#include "engine/widgets/Button.h"

namespace bw::cli {

namespace {
// How many frames a {"ticks": N} may take per tick before the runner gives up (a tick takes 60).
constexpr std::int64_t kFramesPerTickLimit = 600;
}  // namespace

void ScriptRunner::Start() {
  app::Boot(engine_, "Game");
  engine_.Frame();
}

bool ScriptRunner::Call(const std::string& name, std::string* error) {
  GameLogic& g = *GameLogic::gl;
  if (name == "PausePlayGame") g.PausePlayGame();
  else if (name == "PlayGame") g.PlayGame();
  else if (name == "PauseGame") g.PauseGame();
  else if (name == "PlayGame111") g.PlayGame111();
  else if (name == "TapUpdateCels") g.TapUpdateCels();
  else if (name == "TapPauseCheck") g.TapPauseCheck();
  else if (name == "UpdateEnergy") g.UpdateEnergy();
  else if (name == "ShopPriseMany") g.ShopPriseMany();
  else {
    *error = "unknown call \"" + name + "\"";
    return false;
  }
  return true;
}

// The pointer and the keyboard as a window gives them: queued, then one frame, whose input phase
// hands them to whatever scene is on screen.
bool ScriptRunner::Input(const ScriptAction& action) {
  using Kind = ScriptAction::Kind;
  InputRouter& in = engine_.input();
  switch (action.kind) {
    case Kind::Click:
      in.PointerDown(action.x, action.y);
      in.PointerUp(action.x, action.y);
      break;
    case Kind::Down: in.PointerDown(action.x, action.y); break;
    case Kind::Up: in.PointerUp(action.x, action.y); break;
    case Kind::Move: in.PointerMove(action.x, action.y); break;
    case Kind::Wheel: in.Wheel(action.y); break;
    case Kind::Type: in.TypeText(action.text); break;
    default: return false;
  }
  engine_.Frame();
  return true;
}

bool ScriptRunner::Apply(const ScriptAction& action, std::string* error) {
  if (Input(action)) return true;
  GameLogic* g = GameLogic::gl;
  ShopLogic* shop = ShopLogic::shlog;
  if (g == nullptr || shop == nullptr) {
    *error = "the game scene is no longer loaded";
    return false;
  }
  using Kind = ScriptAction::Kind;
  switch (action.kind) {
    case Kind::Skip: return true;
    case Kind::Select: {
      // The item's button when its page is open; otherwise what that button does.
      const auto id = static_cast<std::int32_t>(action.a);
      GameObject* shown = shop->buttShop[static_cast<std::size_t>(id)];
      ShopCels* button = shown ? shown->GetComponent<ShopCels>() : nullptr;
      if (button != nullptr)
        button->TapButt();
      else
        ShopCels::Select(*g, id);
      return true;
    }
    case Kind::Tap: {
      CelsBlock* cell = g->poolCelsBlock[static_cast<std::size_t>(action.a)][static_cast<std::size_t>(action.b)];
      if (Button* b = cell->gameObject().GetComponent<Button>())
        b->Tap();
      else
        cell->TapCels();
      return true;
    }
    case Kind::Call: return Call(action.name, error);
    case Kind::Ticks: {
      const std::int64_t target = g->CompletedCycles() + action.a;
      const std::int64_t limit = action.a * kFramesPerTickLimit + 120;
      for (std::int64_t f = 0; GameLogic::gl == g && g->CompletedCycles() < target; ++f) {
        if (f > limit) {
          *error = "the tick routine stopped ticking";
          return false;
        }
        engine_.Frame();
        if (onTicksProgress && GameLogic::gl == g) onTicksProgress(g->CompletedCycles() - target + action.a, action.a);
      }
      return true;
    }
    case Kind::Frames: engine_.RunFrames(action.a); return true;
    case Kind::Upgrade: {
      UpdateElite* list = UpdateElite::ue;
      const auto row = static_cast<std::size_t>(action.a);
      ButtUpdate* b = list && row < list->buttShop.size() && list->buttShop[row]
                          ? list->buttShop[row]->GetComponent<ButtUpdate>()
                          : nullptr;
      if (b == nullptr) {
        *error = "the scene has no upgrade row " + std::to_string(action.a);
        return false;
      }
      for (int k = 0; k < 3 && b->coef != action.b; ++k) b->TapButt();
      b->AddButer();
      return true;
    }
    case Kind::Battery: {
      shop->AddCelsShopButer();
      GameObject* o = shop->buttShop[static_cast<std::size_t>(CelsCatalog::BatteryId(static_cast<int>(action.a)))];
      SizeButtonShopBatt* b = o ? o->GetComponent<SizeButtonShopBatt>() : nullptr;
      if (b == nullptr) {
        *error = "the battery page has no battery " + std::to_string(action.a);
        return false;
      }
      for (int k = 0; k < 3 && b->coef != action.b; ++k) b->TapButt();
      b->AddButer();
      return true;
    }
    case Kind::Click:
    case Kind::Down:
    case Kind::Up:
    case Kind::Move:
    case Kind::Wheel:
    case Kind::Type: return true;  // handed to the input above
  }
  return true;
}

std::string ScriptRunner::StateJson() const {
  nlohmann::ordered_json s;
  const GameLogic* g = GameLogic::gl;
  if (g == nullptr) {
    s["scene"] = engine_.CurrentScene();
    return s.dump();
  }
  s["many"] = g->many;
  s["atommany"] = g->atommany;
  s["energy"] = g->energy;
  s["maxEnergy"] = g->maxEnergy;
  s["tempReactor"] = g->tempReactor;
  s["maxtempReactor"] = g->maxtempReactor;
  s["pause"] = g->pause;
  s["pausetap"] = g->pausetap;
  s["pp"] = g->pp;
  s["idCelsShop"] = g->idCelsShop;
  nlohmann::ordered_json ids = nlohmann::ordered_json::array(), hps = nlohmann::ordered_json::array();
  for (int i = 0; i < GameLogic::kRows; ++i)
    for (int j = 0; j < GameLogic::kColumns; ++j) {
      ids.push_back(g->celsMap[i][j]);
      const CelsBlock* cell = g->poolCelsBlock[i][j];
      hps.push_back(cell ? cell->hp : 0);
    }
  s["celsMap"] = std::move(ids);
  s["hp"] = std::move(hps);
  nlohmann::ordered_json levels = nlohmann::ordered_json::array(), batteries = nlohmann::ordered_json::array();
  for (int i = 0; i < 5; ++i) {
    levels.push_back(UpdateElite::ue ? UpdateElite::ue->lvlupdate[static_cast<std::size_t>(i)] : 0);
    batteries.push_back(ShopLogic::shlog ? ShopLogic::shlog->GetLvlBater(i) : 0);
  }
  s["lvlupdate"] = std::move(levels);
  s["lvlBater"] = std::move(batteries);
  s["GameOver"] = engine_.services().settings->GetInt("GameOver");
  s["panelGameOver"] = g->panelGameOver != nullptr && g->panelGameOver->activeSelf();
  auto text = [](const Text* t) { return t ? t->text() : std::string{}; };
  s["textMany"] = text(g->textMany);
  s["textAtommany"] = text(g->textAtommany);
  s["textEnergy"] = text(g->textEnergy);
  s["textTempReaktor"] = text(g->textTempReaktor);
  return s.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace bw::cli

// The game scene's settings panel, the reset it asks about first, the notice band, and the save
// handed out to a file and read back from one.
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "app/Confirm.h"
#include "app/GameConfig.h"
#include "app/Notice.h"
#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "core/GameLogic.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Toggle.h"
#include "localisation/BtnSwitchLang.h"
#include "persistence/SavesGame.h"
#include "screens/Settings.h"

namespace bw::app {

namespace {
// What the reset takes and what it leaves, as the save controller's reset and the settings'
// clearing of the grid do it; with the resets of this game used up only the grid goes.
std::string ResetWords(const Engine& engine) {
  const SavesGame* saves = SavesGame::saveh(engine);
  if (saves != nullptr && !saves->CanReset()) return Line(engine, "confirmResetGridOnly");
  return Line(engine, "confirmResetGoes") + "\n\n" + Line(engine, "confirmResetStays");
}
}  // namespace

// The player's reset asks first; the operation itself (and the runner's call of it) does not.
void AskToReset(Settings& settings) {
  Engine& engine = settings.engine();
  AskFirst(engine, {"confirmResetTitle", "confirmReset", [&engine] { return ResetWords(engine); },
                    [&settings] { settings.NullSave(); }});
}

Settings& BuildSettings(GameObject& root, const GameConfig& config) {
  GameObject& host = Layer(root, "Settings");
  // On a tall screen every control is kTouch tall and the rows spread to make room.
  const ScreenLayout l = ScreenLayout::Of(root.engine());
  GameObject& panel = Panel(host, "settings", 0, 0, 440, l.Mix(480, 558));
  panel.AddComponent<Image>().picture = "panel";
  Settings& settings = panel.AddComponent<Settings>();
  settings.privacyUrl = config.privacyUrl;
  LocalLabel(panel, "title", 0, l.Mix(-195, -242), 360, 40, "settingsTitle");
  GameObject& reminders = Panel(panel, "reminders", 0, l.Mix(-140, -176), 360, l.Touch(48));
  Toggle& toggle = reminders.AddComponent<Toggle>();
  LocalLabel(reminders, "caption", -40, 0, 260, 40, "reminders");
  toggle.OnValueChanged([&settings](bool) { settings.PuhActiv(); });
  settings.tPuh = &toggle;
  // What the next reminder is at its left end, its time at its right end, on one line.
  LocalLabel(panel, "nextReminderTitle", -105, l.Mix(-100, -124), 190, 30, "nextReminder").align = TextAlign::Left;
  Label(panel, "nextReminder", 97, l.Mix(-100, -124), 206, 30).align = TextAlign::Right;
  Caption(ButtonAt(panel, "adSettings", 0, l.Mix(-50, -72), 360, l.Touch(52), "button", [&settings] { settings.AdSettings(); }),
          "personalisedAds");
  Caption(ButtonAt(panel, "reset", 0, l.Mix(10, -2), 360, l.Touch(52), "button", [&settings] { AskToReset(settings); }), "resetProgress");
  LocalLabel(panel, "languageTitle", 0, l.Mix(62, 50), 360, 30, "language");
  for (const auto& [code, key, x] : {std::tuple{"ru_RU", "languageRussian", -90.0f}, std::tuple{"en_US", "languageEnglish", 90.0f}}) {
    Button& button = ButtonAt(panel, code, x, l.Mix(105, 102), 170, l.Touch(48), "button", nullptr);
    BtnSwitchLang& language = button.gameObject().AddComponent<BtnSwitchLang>();
    button.OnClick([&language] { language.OnButtonClick(); });
    Caption(button, key);
  }
  Caption(ButtonAt(panel, "privacy", 0, l.Mix(170, 172), 360, l.Touch(44), "button", [&settings] { settings.ShowPrivatePolice(); }),
          "privacyPolicy");
  Caption(ButtonAt(panel, "home", 0, l.Mix(216, 242), 360, l.Touch(40), "button",
                   [&engine = root.engine()] {
                     if (GameLogic* g = GameLogic::gl(engine)) g->LoadHomeScene();
                   }),
          "entryScreen");
  // In from the right edge as far as every panel's close control.
  ButtonAt(panel, "close", panel.rect.width / 2 - l.CloseInsetX(), l.Mix(-210, -242), l.CloseWidth(), l.Touch(40),
           "button_close", [&panel] { panel.SetActive(false); });
  // The save to a file and back, in a row of its own below the rest; the panel grows as much up
  // as down, clear of the notice band above and of the tabs below.
  const float fileRow = l.Mix(56, 70);
  GrowDownwards(panel, fileRow);
  panel.rect.offsetY -= fileRow / 2;
  Engine& engine = root.engine();
  const float fileY = l.Mix(-34, -35), fileH = l.Touch(44);
  // Their captions no taller than at the default size, so that both keep one line of one size.
  for (Text* caption :
       {&Caption(ButtonAt(panel, "exportSave", kAnchorBottom, -90, fileY, 170, fileH, "button", [&engine] { ExportSave(engine); }),
                 "exportSave"),
        &Caption(ButtonAt(panel, "importSave", kAnchorBottom, 90, fileY, 170, fileH, "button", [&engine] { ImportSave(engine); }),
                 "importSave")})
    caption->gameObject().rect.height = std::min(caption->gameObject().rect.height, 40.0f);
  panel.SetActive(false);
  ButtonAt(host, "open", kAnchorTopRight, l.Mix(-25, -36), l.Mix(20, 36), l.Touch(44), l.Touch(36), "button_settings", [&panel] { panel.SetActive(true); });
  settings.privacyPage = &BuildPrivacyPage(host);
  return settings;
}

namespace {
// A notice the next game scene of an engine shows: an import's word, said once the scene it
// loads is there. It waits in the engine's context, which outlasts the scene.
struct NextNotice {
  std::string key;
};

Notice* SceneNotice(Engine& engine) {
  return SavesGame::saveh(engine) ? engine.SceneRoot().GetComponentInChildren<Notice>() : nullptr;
}
}  // namespace

Notice& BuildNotice(GameObject& root) {
  GameObject& host = Layer(root, "Notice");
  Notice& notice = host.AddComponent<Notice>();
  GameObject& band = Panel(host, "notice", kAnchorTop, 0, 150, 524, 104);
  band.AddComponent<Image>().picture = "panel";
  notice.band = &band;
  const ScreenLayout l = ScreenLayout::Of(root.engine());
  notice.text = &Label(band, "text", l.Mix(-28, -33), 0, l.Mix(440, 430), 92);
  ButtonAt(band, "close", l.Mix(232, 225), 0, l.Touch(44), l.Touch(44), "button_close", [&notice] { notice.Hide(); });
  band.SetActive(false);
  // Only this engine's own word: a forecast's scene, on an engine of its own, never sees it.
  if (std::string key = std::exchange(root.engine().context().Value<NextNotice>().key, {}); !key.empty())
    notice.Show(std::move(key));
  return notice;
}

// The save as it would be written now, handed to the player as a file.
void ExportSave(Engine& engine) {
  SavesGame* saves = SavesGame::saveh(engine);
  Notice* notice = SceneNotice(engine);
  if (saves == nullptr || notice == nullptr) return;
  IFileTransfer* files = engine.services().files.get();
  if (files == nullptr) {
    notice->Show("saveTransferMissing");
    return;
  }
  const TransferOutcome out = files->Export(SavesGame::kFileName, saves->CurrentText());
  if (out.ok) {
    engine.log().Info("the save was exported to " + out.where);
    notice->Show("exportDone", out.where);
  } else {
    engine.log().Error("the save could not be exported to " + out.where + ": " + out.error);
    notice->Show("exportFailed", out.where);
  }
}

// The player's file, read by the game's own reader and, when it is a save, loaded as a start
// loads one: the game scene anew on it. A file that is not a save changes nothing.
void ImportSave(Engine& engine) {
  IFileTransfer* files = engine.services().files.get();
  if (files == nullptr) {
    if (Notice* notice = SceneNotice(engine)) notice->Show("saveTransferMissing");
    return;
  }
  files->Import(SavesGame::kFileName, [&engine](const TransferOutcome& in) {
    SavesGame* saves = SavesGame::saveh(engine);
    Notice* notice = SceneNotice(engine);
    if (saves == nullptr || notice == nullptr) return;  // the game scene is gone meanwhile
    if (!in.ok) {
      engine.log().Error("no save could be imported from " + in.where + ": " + in.error);
      notice->Show(in.missing ? "importMissing" : "importUnreadable", in.where);
      return;
    }
    std::string why;
    if (!saves->Import(in.text, &why)) {
      engine.log().Error("the file " + in.where + " was not imported: " + why);
      notice->Show("importRefused", in.where);
      return;
    }
    engine.log().Info("the save was imported from " + in.where);
    engine.context().Value<NextNotice>().key = "importDone";
    engine.LoadScene("Game");
  });
}

}  // namespace bw::app

// The scenes of the game: which objects and components each holds, in which order they are
// created, which control calls which operation, and where each widget sits on the portrait
// screen (540 × 960, or taller on a tall phone: app/ScreenLayout.h). Front ends set the screen's
// height on the engine, register these and load the first one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace bw {

class GameLogic;
class Admobpp;
class GameOverBah;
class LoadLocalizahen;
class PrivacyPage;
class PuhWWW;
class Settings;
class ShopLogic;
class UpdateElite;

namespace app {

inline constexpr int kLogicalWidth = static_cast<int>(kScreenWidth);
// The default screen's height; a taller screen's is the engine's ScreenHeight().
inline constexpr int kLogicalHeight = static_cast<int>(kDefaultScreenHeight);

struct SceneExtensions;
// "LoadAd" (build index 0), "Game" (1) and "Home" (2), each with what `extensions` adds to it.
void RegisterScenes(Engine& engine);
void RegisterScenes(Engine& engine, const SceneExtensions& extensions);

void BuildGameScene(GameObject& root);
void BuildHomeScene(GameObject& root);
void BuildLoadAdScene(GameObject& root);

// Parts of the game scene, each built under `root`.
GameLogic& BuildReactor(GameObject& root);
ShopLogic& BuildShop(GameObject& root);
UpdateElite& BuildUpgrades(GameObject& root);
GameOverBah& BuildGameOver(GameLogic& reactor);  // on the reactor's game-over panel
struct GameConfig;
Settings& BuildSettings(GameObject& root, const GameConfig& config);
// The game's own privacy page, hidden under `parent` until the consent screen or the settings
// show it.
PrivacyPage& BuildPrivacyPage(GameObject& parent);
Admobpp& BuildAds(GameObject& root, GameLogic& reactor, const GameConfig& config);
PuhWWW& BuildReminder(GameObject& root, Settings& settings);
// The game-over panel's start-over control: the question when it gives money or atoms up, then
// GameOverBah::ResumeNotMany.
void AskToStartOver(GameOverBah& gameOver);
// The settings' reset control: the question, then Settings::NullSave.
void AskToReset(Settings& settings);
class Notice;
// The band that tells the player what became of their progress; built last, over the rest.
Notice& BuildNotice(GameObject& root);
// The settings' save to a file and back (the platform's IFileTransfer), each said on the notice.
void ExportSave(Engine& engine);
void ImportSave(Engine& engine);
// The scene's language manager, created first so that every text of the scene finds it.
LoadLocalizahen& BuildLanguage(GameObject& root);

// Small builders shared by the parts. A widget's place is relative to its parent: (x, y) goes
// from a point of the parent (the anchor, by default its centre) to the widget's centre.
GameObject& Layer(GameObject& parent, const char* name);  // covers the whole screen
GameObject& Panel(GameObject& parent, const char* name, float x, float y, float w, float h);
GameObject& Panel(GameObject& parent, const char* name, Anchor anchor, float x, float y, float w, float h);
Text& Label(GameObject& parent, const char* name, float x, float y, float w, float h, std::string text = {});
Text& Label(GameObject& parent, const char* name, Anchor anchor, float x, float y, float w, float h,
            std::string text = {});
Button& ButtonAt(GameObject& parent, const char* name, float x, float y, float w, float h, std::string picture,
                 std::function<void()> onTap);
Button& ButtonAt(GameObject& parent, const char* name, Anchor anchor, float x, float y, float w, float h,
                 std::string picture, std::function<void()> onTap);
// Makes a built panel `extra` taller at its foot, everything on it staying where it is on screen.
void GrowDownwards(GameObject& panel, float extra);
// A small picture that lets presses through to what lies under it, `size` on each side.
Image& Icon(GameObject& parent, const char* name, float x, float y, float size, std::string picture);
Image& Icon(GameObject& parent, const char* name, Anchor anchor, float x, float y, float size, std::string picture);
// A label that shows the text of `key` in the player's language.
Text& LocalLabel(GameObject& parent, const char* name, float x, float y, float w, float h, std::string key);
// A button's caption in the player's language, across the button but `kCaptionInset` off each
// end, at most `kCaptionSize` tall.
inline constexpr float kCaptionInset = 12, kCaptionSize = 24;
Text& Caption(Button& button, std::string key);
// Shows the text of `key` on a text that carries a LocalizedText; the key itself on any other.
void ShowKeyInLanguage(Text& text, std::string_view key);
}  // namespace app
}  // namespace bw

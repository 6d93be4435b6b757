// The question before a destructive control.
#include "app/Confirm.h"

#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "engine/widgets/Image.h"
#include "localisation/LanguageFollower.h"
#include "localisation/LoadLocalizahen.h"

namespace bw::app {

namespace {
// Holds one pending question and runs its action only on the player's confirmation. AskFirst finds
// the layer named "Confirm" under the scene's root and hands it the question, which stays there
// until Confirm runs its action or Cancel drops it. A question counts as open while the shade is
// active, so showing and hiding that one object opens and closes it. BuildConfirmation fills in
// the pointers that the methods test before use.
constexpr float kDialogW = 460, kDialogH = 380;
constexpr float kButtonW = 200, kButtonH = 56;
}  // namespace

void Confirmation::Ask(Question question) {
  question_ = std::move(question);
  if (title) ShowKeyInLanguage(*title, question_.title);
  if (confirmCaption) ShowKeyInLanguage(*confirmCaption, question_.confirm);
  // The source reads question_ each time it runs, so it gives the words of the question held then;
  // without a body function it leaves the text as it was.
  if (body)
    body->SetSource([this](std::string& out) {
      if (question_.body) out = question_.body();
    });
  if (shade) shade->SetActive(true);
}

// The panel goes first: what the control does may ask again, or take the scene down.
void Confirmation::Confirm() {
  if (!Asking()) return;
  // Moved out first because Cancel empties question_; the local also keeps the action alive if it
  // asks again and replaces question_.
  const std::function<void()> go = std::move(question_.onConfirm);
  Cancel();
  if (go) go();
}

void Confirmation::Cancel() {
  question_ = {};
  if (shade) shade->SetActive(false);
}

Confirmation* Confirmation::Of(Engine& engine) {
  GameObject* layer = engine.SceneRoot().FindChild("Confirm");
  return layer ? layer->GetComponent<Confirmation>() : nullptr;
}

void AskFirst(Engine& engine, Question question) {
  if (Confirmation* confirmation = Confirmation::Of(engine))
    confirmation->Ask(std::move(question));
  else if (question.onConfirm)
    question.onConfirm();
}

std::string Line(const Engine& engine, std::string_view key, std::string_view value) {
  std::string words = LoadLocalizahen::TextOrPlaceholder(engine, key);
  // Only the first "{0}" is replaced, 3 being its length: "Lose {0}" with "250" gives "Lose 250".
  // Words without it come back unchanged.
  if (const std::size_t at = words.find("{0}"); at != std::string::npos) words.replace(at, 3, value);
  return words;
}

// A shade over the whole screen that takes every press, and the panel in its middle.
Confirmation& BuildConfirmation(GameObject& root) {
  GameObject& host = Layer(root, "Confirm");
  Confirmation& confirmation = host.AddComponent<Confirmation>();
  // A change of language writes the open question's words anew.
  host.AddComponent<LanguageFollower>().onChanged = [&confirmation] {
    if (confirmation.body) confirmation.body->Invalidate();
  };
  GameObject& shade = Panel(host, "shade", 0, 0, kScreenWidth, root.engine().ScreenHeight());
  shade.AddComponent<Image>().color = Color::FromBytes(8, 12, 20, 190);
  GameObject& dialog = Panel(shade, "dialog", 0, -20, kDialogW, kDialogH);
  dialog.AddComponent<Image>().picture = "panel";
  confirmation.title = &LocalLabel(dialog, "title", 0, -kDialogH / 2 + 42, kDialogW - 40, 44, "");
  confirmation.title->bold = true;
  confirmation.body = &Label(dialog, "body", 0, -12, kDialogW - 48, 210);
  confirmation.body->align = TextAlign::Left;
  confirmation.body->size = 20;
  const float buttonH = ScreenLayout::Of(root.engine()).Touch(kButtonH);  // a finger's on a tall screen
  // Keeps the button's lower edge 20 above the panel's: at height 56 the centre is 190 - 20 - 28 =
  // 142. A taller button grows upwards.
  const float buttonY = kDialogH / 2 - 20 - buttonH / 2;
  Caption(ButtonAt(dialog, "close", -(kButtonW / 2 + 12), buttonY, kButtonW, buttonH, "button",
                   [&confirmation] { confirmation.Cancel(); }),
          "confirmCancel");
  confirmation.confirm = &ButtonAt(dialog, "confirm", kButtonW / 2 + 12, buttonY, kButtonW, buttonH, "button_danger",
                                   [&confirmation] { confirmation.Confirm(); });
  confirmation.confirmCaption = &Caption(*confirmation.confirm, "");
  confirmation.shade = &shade;
  shade.SetActive(false);
  return confirmation;
}

}  // namespace bw::app

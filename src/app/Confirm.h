// Confirmation: the game scene's question before a control destroys the player's work (the reset
// of progress, the start over that gives money up, a layout pasted over cells). A small panel
// over a shade that takes every press on the screen: a title, what goes and what stays, the
// control that goes ahead and the one that leaves everything as it was ("close", so that the back
// gesture cancels). One question at a time; the runner's calls of the operations never ask.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace bw::app {

struct Question {
  std::string title;                  // key of the panel's title
  std::string confirm;                // key of the caption of the control that goes ahead
  std::function<std::string()> body;  // the words in the player's language, written anew when the language changes
  std::function<void()> onConfirm;    // what the control asked about did at once before
};

class Confirmation : public Component {
 public:
  // Scene-supplied.
  GameObject* shade = nullptr;  // the shade with the panel on it, shown while a question is open
  Text* title = nullptr;
  Text* body = nullptr;
  Text* confirmCaption = nullptr;
  Button* confirm = nullptr;

  // Shows the question in place of any open one.
  void Ask(Question question);
  // Closes the panel, then does what was asked about.
  void Confirm();
  // Closes the panel; nothing else changes.
  void Cancel();
  bool Asking() const { return shade != nullptr && shade->activeSelf(); }
  // The title's key while a question is open, else empty.
  const std::string& Asked() const { return question_.title; }

  // The confirmation of the scene `engine` runs; null where it has none.
  static Confirmation* Of(Engine& engine);

 private:
  Question question_;
};

// Asks through the scene's confirmation; where the scene has none, does it at once.
void AskFirst(Engine& engine, Question question);

// The text of `key` in the player's language with "{0}" in it replaced by `value`.
std::string Line(std::string_view key, std::string_view value = {});

// Builds the confirmation's layer under `root`, hidden.
Confirmation& BuildConfirmation(GameObject& root);

}  // namespace bw::app

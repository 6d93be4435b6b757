// PrivacyPage: the game's own privacy page, in the player's language: a few pages of text to leaf
// through, over everything else and taking every press until it is closed. The consent screen
// and the settings panel show it when the game's configuration names no web page for privacy
// (an empty address), or when that page cannot be opened.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace bw {

class PrivacyPage : public Component {
 public:
  // What the game keeps, its advertising, no account, removing it all.
  static constexpr std::array<std::string_view, 4> kPages = {"privacyKept", "privacyAds", "privacyAccount",
                                                             "privacyRemove"};

  // Scene-supplied.
  Text* body = nullptr;
  Text* pageNumber = nullptr;  // "2 / 4"
  Button* back = nullptr;
  Button* next = nullptr;
  // Shows a key's text on a text widget, in the player's language.
  std::function<void(Text&, std::string_view key)> showKey;

  // From its first page.
  void Open();
  void Close();
  void Next();
  void Back();
  bool IsOpen() const;
  int Page() const { return page_; }  // 0 for the first

  // The privacy control of the consent screen and the settings panel: the web page `url` when it
  // is one and opens, else this page (a web page that did not open is logged).
  static void ShowPrivacy(Engine& engine, const std::string& url, PrivacyPage* page);

 private:
  void Show();
  int page_ = 0;
};

}  // namespace bw

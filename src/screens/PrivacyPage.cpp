// The game's own privacy page.
#include "screens/PrivacyPage.h"

#include "engine/services/WebOpener.h"

namespace bw {

void PrivacyPage::Open() {
  page_ = 0;
  gameObject().SetActive(true);
  Show();
}

void PrivacyPage::Close() { gameObject().SetActive(false); }

bool PrivacyPage::IsOpen() const { return gameObject().activeInHierarchy(); }

void PrivacyPage::Next() {
  // Keeps page_ a valid index into kPages, which Show relies on: with four pages, page_ 3 gives 3
  // + 1 >= 4 and the call returns.
  if (page_ + 1 >= static_cast<int>(kPages.size())) return;
  ++page_;
  Show();
}

void PrivacyPage::Back() {
  if (page_ == 0) return;
  --page_;
  Show();
}

void PrivacyPage::Show() {
  if (body && showKey) showKey(*body, kPages[static_cast<std::size_t>(page_)]);
  if (pageNumber) pageNumber->SetText(std::to_string(page_ + 1) + " / " + std::to_string(kPages.size()));
  if (back) back->interactable = page_ > 0;
  if (next) next->interactable = page_ + 1 < static_cast<int>(kPages.size());
}

// The opener takes only http and https addresses and starts no shell.
void PrivacyPage::ShowPrivacy(Engine& engine, const std::string& url, PrivacyPage* page) {
  // An address that is not a web one leads to the game's own page without a log entry. A web
  // address is logged as an error when it fails to open, and a missing web service counts as such
  // a failure.
  if (IWebOpener::IsWebAddress(url)) {
    if (engine.services().web && engine.services().web->Open(url)) return;
    engine.log().Error("the privacy page " + url + " could not be opened; the game's own page is shown");
  }
  if (page)
    page->Open();
  else
    engine.log().Error("the privacy page could not be shown");
}

}  // namespace bw

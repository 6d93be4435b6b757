// The simulated network's loads in the game's time and its full-screen advertisements.
#include "ads/SimulatedAdScreen.h"

#include <string>
#include <utility>

#include "engine/widgets/Button.h"
#include "engine/widgets/Color.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace bw {

namespace {
// The returned reference points at a component of the new child, so it is good only as long as
// that child lives.
Text& Label(GameObject& parent, const char* name, float y, float height, std::string text) {
  GameObject& o = parent.CreateChild(name);
  o.rect = {kAnchorTop, 0, y, SimulatedAdScreen::kWidth - 60, height};  // y from the screen's top
  Text& t = o.AddComponent<Text>();
  t.SetText(std::move(text));
  return t;
}

// Replaces only the first "{0}", which is the 3 characters passed to replace: "Wait {0} s" with 5
// gives "Wait 5 s". A pattern without the marker, such as a bare key, gets a space and the number
// appended, so the count still shows.
std::string CountdownText(std::string pattern, int seconds) {
  const std::string n = std::to_string(seconds);
  if (std::size_t at = pattern.find("{0}"); at != std::string::npos) return pattern.replace(at, 3, n);
  return pattern + " " + n;
}
}  // namespace

// The root of one advertisement on screen: it counts down, then offers the close control.
class SimulatedAdScreen::Overlay : public Component {
 public:
  SimulatedAdScreen* screen = nullptr;  // cleared when the screen lets the overlay go
  AdNetworkBase::AdId id = 0;
  int seconds = 0;
  TextLookup text;
  std::string_view tipKey;
  Text* title = nullptr;
  Text* tip = nullptr;
  Text* countdown = nullptr;
  Text* closeLabel = nullptr;
  GameObject* close = nullptr;
  int left = 0;  // seconds until it can be closed

  // Call only once the label and close pointers are set: the countdown uses them unchecked.
  void Begin() { StartRoutine(Countdown()); }

  // At zero the countdown label is already hidden, so only a running count is written again.
  void Retext() {
    title->SetText(Lookup(kTitleKey));
    tip->SetText(Lookup(tipKey));
    closeLabel->SetText(Lookup(kCloseKey));
    if (left > 0) countdown->SetText(CountdownText(Lookup(kCountdownKey), left));
  }

 protected:
  // Reports only a removal the screen did not make itself, since DestroyOverlay clears the pointer
  // first.
  void OnDestroy() override {
    if (screen) screen->OverlayGone(*this);
  }

 private:
  std::string Lookup(std::string_view key) const { return text ? text(key) : std::string(key); }

  // With seconds = 5 it shows 5, 4, 3, 2, 1 for a second each, then swaps the label for the close
  // control. Zero or less skips straight to the swap. The count is a member so that Retext can
  // read it between waits.
  Routine Countdown() {
    for (left = seconds; left > 0; --left) {
      countdown->SetText(CountdownText(Lookup(kCountdownKey), left));
      co_await Wait(1.0);
    }
    countdown->gameObject().SetActive(false);
    close->SetActive(true);
  }
};

GameObject* SimulatedAdScreen::overlay() const { return overlay_ ? &overlay_->gameObject() : nullptr; }

// With any other network the cast gives null, and this component then shows nothing. Bind also
// schedules the loads that were already waiting.
void SimulatedAdScreen::Awake() {
  network_ = std::dynamic_pointer_cast<SimulatedAdNetwork>(engine().services().ads);
  if (network_) network_->Bind(*this);
}

// Polls the network instead of being told: the strip is built the first time a banner is loaded,
// then only switched on and off.
void SimulatedAdScreen::Update() {
  const bool shown = network_ && network_->IsLoaded(AdKind::Banner);
  if (shown && banner_ == nullptr) {
    GameObject& strip = engine().SceneRoot().CreateChild("adBanner");
    strip.rect = {kAnchorBottom, 0, -25, 320, 50};
    Image& face = strip.AddComponent<Image>();
    face.color = Color::FromBytes(236, 240, 248, 235);
    face.blocksPointer = false;
    GameObject& label = strip.CreateChild("text");
    label.rect = {kAnchorCentre, 0, 0, 300, 40};
    Text& t = label.AddComponent<Text>();
    t.SetText(Lookup(kBannerKey));
    t.color = Color::FromBytes(30, 40, 60, 255);
    banner_ = &strip;
    bannerText_ = &t;
  }
  if (banner_ && banner_->activeSelf() != shown) banner_->SetActive(shown);
}

// The overlay goes first and silently; Unbind then ends the interrupted show without a reward. The
// network is let go last because Unbind needs it.
void SimulatedAdScreen::OnDestroy() {
  DestroyOverlay();
  if (network_) network_->Unbind(*this);
  network_.reset();
}

void SimulatedAdScreen::Retext() {
  if (bannerText_) bannerText_->SetText(Lookup(kBannerKey));
  if (overlay_) overlay_->Retext();
}

std::string SimulatedAdScreen::Lookup(std::string_view key) const { return text ? text(key) : std::string(key); }

void SimulatedAdScreen::ScheduleLoad(AdNetworkBase::AdId id, double delay) { StartRoutine(LoadAfter(id, delay)); }

// The network may have been released during the wait, hence the check after it.
Routine SimulatedAdScreen::LoadAfter(AdNetworkBase::AdId id, double delay) {
  co_await Wait(delay);
  if (network_) network_->LoadDue(id);
}

// Built last under the scene's root, so it lies over everything and takes every tap.
void SimulatedAdScreen::Open(AdNetworkBase::AdId id, int seconds) {
  // An overlay still up is removed here without a report to the network.
  DestroyOverlay();
  // Tips take turns in table order, starting over after the last.
  const std::string_view tip = kTips[nextTip_++ % kTips.size()];
  Overlay* made = nullptr;
  engine().Instantiate(
      [&](GameObject& top) {
        top.rect = {kAnchorCentre, 0, 0, kWidth, top.engine().ScreenHeight()};
        Overlay& o = top.AddComponent<Overlay>();
        made = &o;
        o.screen = this;
        o.id = id;
        o.seconds = seconds;
        o.text = text;
        o.tipKey = tip;
        top.AddComponent<Image>().color = Color::FromBytes(14, 20, 32, 240);
        top.AddComponent<Button>();  // catches the taps meant for the game below
        o.title = &Label(top, "title", 200, 80, Lookup(kTitleKey));
        o.tip = &Label(top, "tip", 440, 320, Lookup(tip));
        o.countdown = &Label(top, "countdown", 760, 50, {});
        GameObject& close = top.CreateChild("close");
        close.rect = {kAnchorTop, 0, 860, 240, 72};
        close.AddComponent<Image>().picture = "button";
        close.AddComponent<Button>().OnClick([&o] {
          if (o.screen) o.screen->CloseTapped(o);
        });
        GameObject& label = close.CreateChild("label");
        label.rect = {kAnchorCentre, 0, 0, close.rect.width, close.rect.height};
        o.closeLabel = &label.AddComponent<Text>();
        o.closeLabel->SetText(Lookup(kCloseKey));
        // Hidden until the countdown ends, so the advertisement can't be closed early.
        close.SetActive(false);
        o.close = &close;
      },
      engine().SceneRoot(), "adOverlay");
  // Set only after the whole tree is built, and before the countdown starts.
  overlay_ = made;
  overlay_->Begin();
}

// The id check keeps a late call for an earlier advertisement from removing the current one.
void SimulatedAdScreen::Drop(AdNetworkBase::AdId id) {
  if (overlay_ && overlay_->id == id) DestroyOverlay();
}

// The id is copied first because the overlay is given up before the network hears of it.
// Destroying it silently leaves Closed as the only report, so the show isn't also counted as Gone.
void SimulatedAdScreen::CloseTapped(Overlay& overlay) {
  if (&overlay != overlay_) return;
  const AdNetworkBase::AdId id = overlay.id;
  DestroyOverlay();
  if (network_) network_->Closed(id);
}

// Clearing the pointer before Gone means a Drop that comes back from the network finds nothing to
// destroy a second time.
void SimulatedAdScreen::OverlayGone(Overlay& overlay) {
  if (&overlay != overlay_) return;
  overlay_ = nullptr;
  if (network_) network_->Gone(overlay.id);
}

// Both links are cut before Destroy, so the overlay's OnDestroy reports nothing; telling the
// network is left to the caller.
void SimulatedAdScreen::DestroyOverlay() {
  if (overlay_ == nullptr) return;
  Overlay* going = std::exchange(overlay_, nullptr);
  going->screen = nullptr;
  engine().Destroy(going->gameObject());
}

}  // namespace bw

// The simulated network: its loads and shows go to the scene's SimulatedAdScreen.
#include "ads/SimulatedAdNetwork.h"

#include "ads/SimulatedAdScreen.h"

namespace bw {

SimulatedAdNetwork::SimulatedAdNetwork(std::shared_ptr<ILog> log) : AdNetworkBase(std::move(log)) {}

// Loads asked for while no scene could answer them are answered from the new scene on.
void SimulatedAdNetwork::Bind(SimulatedAdScreen& screen) {
  screen_ = &screen;
  for (AdId id : AdsWhere([](const AdState& a) { return a.loading; })) screen.ScheduleLoad(id, loadDelay);
}

void SimulatedAdNetwork::Unbind(SimulatedAdScreen& screen) {
  if (screen_ != &screen) return;
  screen_ = nullptr;
  if (std::optional<AdId> id = ShowingAd()) Gone(*id);
}

void SimulatedAdNetwork::LoadStarted(AdId id) {
  if (screen_) screen_->ScheduleLoad(id, loadDelay);
}

void SimulatedAdNetwork::ShowStarted(AdId id) {
  if (screen_ == nullptr) {
    log().Info("simulated advertisement not shown: the scene has no screen for it");
    Gone(id);
    return;
  }
  screen_->Open(id, countdownSeconds);
}

void SimulatedAdNetwork::ShowEnded(AdId id) {
  if (screen_) screen_->Drop(id);
}

void SimulatedAdNetwork::Closed(AdId id) {
  const AdState* ad = Find(id);
  if (ad == nullptr) return;
  FinishShow(id, ad->kind == AdKind::Rewarded ? std::optional<AdReward>(reward) : std::nullopt);
}

}  // namespace bw

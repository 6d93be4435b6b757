// SimulatedAdNetwork: our own advertising network for the desktop and the web. An advertisement
// "loads" a short while after it is asked for, and a full-screen one shows one of the game's tip
// cards with a countdown, after which a close control appears; closing a rewarded one earns its
// reward. It sees time and the screen through a SimulatedAdScreen that the scene adds: without
// one, loads wait and shows end at once, unrewarded.
#pragma once

#include <memory>

#include "engine/services/AdNetwork.h"

namespace bw {

class SimulatedAdScreen;

class SimulatedAdNetwork : public AdNetworkBase {
 public:
  static constexpr double kLoadDelay = 2.0;   // seconds of the game's time until a load is answered
  static constexpr int kCountdownSeconds = 5;  // before the close control appears

  explicit SimulatedAdNetwork(std::shared_ptr<ILog> log);

  double loadDelay = kLoadDelay;
  int countdownSeconds = kCountdownSeconds;
  AdReward reward{1.0, "tip"};  // what a rewarded advertisement reports when it closes

  bool HasScreen() const { return screen_ != nullptr; }

 private:
  friend class SimulatedAdScreen;
  void Bind(SimulatedAdScreen& screen);
  void Unbind(SimulatedAdScreen& screen);
  void LoadDue(AdId id) { CompleteLoad(id); }
  // The player closed the advertisement after its countdown: a rewarded one earns its reward.
  void Closed(AdId id);
  // The advertisement left the screen some other way: no reward.
  void Gone(AdId id) { FinishShow(id, std::nullopt); }

  void LoadStarted(AdId id) override;
  void ShowStarted(AdId id) override;
  void ShowEnded(AdId id) override;

  SimulatedAdScreen* screen_ = nullptr;
};

}  // namespace bw

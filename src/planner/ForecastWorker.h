// ForecastWorker: forecasts on a thread of their own, so that the game's frames never wait for
// one. The game hands over a copy (ForecastStart) and picks up the result in a later frame. One
// forecast runs at a time; a request made meanwhile waits, and a newer one takes its place.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "planner/Forecast.h"

namespace bw::planner {

class ForecastWorker {
 public:
  struct Finished {
    std::uint64_t request = 0;  // the number Request returned
    ForecastResult result;
  };

  explicit ForecastWorker(std::int64_t horizon = kDefaultHorizon, bool keepPath = true)
      : horizon_(horizon), keepPath_(keepPath) {}
  ForecastWorker(const ForecastWorker&) = delete;
  ForecastWorker& operator=(const ForecastWorker&) = delete;
  // Stops the forecast in progress and waits for the thread.
  ~ForecastWorker();

  // Asks for a forecast from `start`; returns the request's number (counting from 1). The thread
  // starts with the first request.
  std::uint64_t Request(ForecastStart start);
  // The result of the newest request finished since the last call, if any.
  std::optional<Finished> Take();
  // Waits until every request made so far has run.
  void WaitIdle();
  std::int64_t horizon() const { return horizon_; }

 private:
  void Run();

  const std::int64_t horizon_;
  const bool keepPath_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<ForecastStart> pending_;
  std::uint64_t pendingNumber_ = 0, requests_ = 0;
  bool running_ = false, stop_ = false;
  bool inline_ = false;  // no thread could be started: each request runs inside Request
  std::optional<Finished> finished_;
  std::atomic<bool> cancel_{false};
  std::thread thread_;
};

}  // namespace bw::planner

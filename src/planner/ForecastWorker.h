// ForecastWorker: forecasts on a thread of their own, so that the game's frames never wait for
// one. The game hands over a copy (ForecastStart) and picks up the result in a later frame. One
// forecast runs at a time; a request made meanwhile waits, and a newer one takes its place.
// Where no thread can be had (a page built without threads), the forecast runs on the game's
// thread in slices (ForecastRun): each Take (or, for a loop that gives them tasks of their own,
// each RunSlicesHere) runs it on for a few milliseconds, at most once in kSliceGap, so that the
// game never waits long and keeps most of the thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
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

  // `sliced`: on the game's thread in slices, even where a thread could be had.
  explicit ForecastWorker(std::int64_t horizon = kDefaultHorizon, bool keepPath = true, bool sliced = false)
      : horizon_(horizon), keepPath_(keepPath), inline_(sliced) {}
  ForecastWorker(const ForecastWorker&) = delete;
  ForecastWorker& operator=(const ForecastWorker&) = delete;
  // Stops the forecast in progress and waits for the thread.
  ~ForecastWorker();

  // Asks for a forecast from `start`; returns the request's number (counting from 1). The thread
  // starts with the first request.
  std::uint64_t Request(ForecastStart start);
  // The result of the newest request finished since the last call, if any. Without a thread, the
  // forecast in progress first runs on for a slice.
  std::optional<Finished> Take();
  // Waits until every request made so far has run (without a thread: runs them to their end).
  void WaitIdle();
  // Whether a forecast is in progress: running on the thread, or begun here and waiting for slices.
  bool InProgress();
  std::int64_t horizon() const { return horizon_; }

  // The longest slice, and the least time between the end of one and the start of the next.
  static constexpr std::chrono::milliseconds kSliceBudget{4}, kSliceGap{8};
  // Whether a forecast of this thread's is waiting for slices (its loop should not rest).
  static bool SlicesWaitingHere();
  // A loop that gives the slices tasks of their own, apart from its frames: Take then leaves the
  // forecast as it stands, and RunSlicesHere runs one slice of every forecast of this thread.
  static void SliceApartHere(bool apart);
  static void RunSlicesHere();
  // How long the slices run so far took, the longest of them: what the page reports.
  struct SliceStats {
    std::uint64_t slices = 0, forecasts = 0;  // forecasts: run to their end
    double longestMs = 0, totalMs = 0;
    double longestStartMs = 0, longestEndMs = 0;  // of the slices that started a copy's scene, that took one down
  };
  static SliceStats SliceStatsHere();

 private:
  void Run();
  void Slice(bool toTheEnd);
  void StartWaiting();
  void CountWaiting();

  const std::int64_t horizon_;
  const bool keepPath_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<ForecastStart> pending_;
  std::uint64_t pendingNumber_ = 0, requests_ = 0;
  bool running_ = false, stop_ = false;
  bool inline_;  // on the game's thread, in slices (asked for, or no thread could be started)
  std::optional<Finished> finished_;
  std::atomic<bool> cancel_{false};
  std::thread thread_;
  // Without a thread: the forecast in progress and its request's number.
  std::unique_ptr<ForecastRun> sliced_;
  std::uint64_t slicedNumber_ = 0;
  std::chrono::steady_clock::time_point lastSliceEnd_{};
  bool countedWaiting_ = false;
  bool listed_ = false;  // among this thread's sliced workers
};

}  // namespace bw::planner

// The forecasts' thread.
#include "planner/ForecastWorker.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace bw::planner {

namespace {
// A page built without threads forecasts on the game's own thread, in slices.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

using SteadyClock = std::chrono::steady_clock;

thread_local int waitingHere = 0;  // workers of this thread with a sliced forecast to run
thread_local ForecastWorker::SliceStats statsHere;
thread_local bool apartHere = false;
thread_local std::vector<ForecastWorker*> slicedHere;  // this thread's workers that run in slices

double Milliseconds(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

bool ForecastWorker::SlicesWaitingHere() { return waitingHere > 0; }

ForecastWorker::SliceStats ForecastWorker::SliceStatsHere() { return statsHere; }

void ForecastWorker::SliceApartHere(bool apart) { apartHere = apart; }

void ForecastWorker::RunSlicesHere() {
  const std::vector<ForecastWorker*> workers = slicedHere;
  for (ForecastWorker* w : workers) w->Slice(false);
}

ForecastWorker::~ForecastWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    pending_.reset();
  }
  cancel_.store(true);
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  sliced_.reset();  // takes down the copy's scene with its own controllers in place
  if (countedWaiting_) --waitingHere;
  if (listed_) std::erase(slicedHere, this);
}

std::uint64_t ForecastWorker::Request(ForecastStart start) {
  std::uint64_t number;
  {
    std::lock_guard lock(mutex_);
    number = pendingNumber_ = ++requests_;
    pending_ = std::move(start);
    if (kThreads && !inline_ && !thread_.joinable()) {
      try {
        thread_ = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        inline_ = true;  // no thread to be had: the forecasts run here, in slices
      }
    }
    if (!kThreads || inline_) {
      if (!listed_) slicedHere.push_back(this);
      listed_ = true;
      if (!sliced_) StartWaiting();  // it is in progress now; a newer request waits
      CountWaiting();
      return number;
    }
  }
  wake_.notify_one();
  return number;
}

std::optional<ForecastWorker::Finished> ForecastWorker::Take() {
  if ((!kThreads || inline_) && !apartHere) Slice(false);
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, std::nullopt);
}

void ForecastWorker::WaitIdle() {
  if (!kThreads || inline_) return Slice(true);
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stop_ || (!pending_ && !running_); });
}

bool ForecastWorker::InProgress() {
  std::lock_guard lock(mutex_);
  return running_ || sliced_ != nullptr;
}

// Without a thread: runs the forecast in progress (or the waiting one) on, for at most one slice
// unless `toTheEnd`; the waiting one starts when the one before it has ended.
void ForecastWorker::Slice(bool toTheEnd) {
  for (;;) {
    if (!sliced_) {
      if (!pending_) break;
      StartWaiting();
    }
    const SteadyClock::time_point begin = SteadyClock::now();
    if (!toTheEnd && begin - lastSliceEnd_ < kSliceGap) break;
    const SteadyClock::time_point deadline = begin + kSliceBudget;
    const bool starts = !sliced_->Started();
    const bool done = sliced_->Advance([&] { return toTheEnd || SteadyClock::now() < deadline; });
    if (done) {
      finished_ = Finished{slicedNumber_, std::move(sliced_->result())};
      sliced_.reset();
      ++statsHere.forecasts;
    }
    lastSliceEnd_ = SteadyClock::now();
    const double ms = Milliseconds(lastSliceEnd_ - begin);
    ++statsHere.slices;
    statsHere.totalMs += ms;
    statsHere.longestMs = std::max(statsHere.longestMs, ms);
    if (starts) statsHere.longestStartMs = std::max(statsHere.longestStartMs, ms);
    if (done) statsHere.longestEndMs = std::max(statsHere.longestEndMs, ms);
    if (!toTheEnd) break;
  }
  CountWaiting();
}

void ForecastWorker::StartWaiting() {
  sliced_ = std::make_unique<ForecastRun>(std::move(*pending_), horizon_, keepPath_);
  slicedNumber_ = pendingNumber_;
  pending_.reset();
}

void ForecastWorker::CountWaiting() {
  const bool waiting = sliced_ || pending_;
  if (waiting == countedWaiting_) return;
  waitingHere += waiting ? 1 : -1;
  countedWaiting_ = waiting;
}

void ForecastWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || pending_.has_value(); });
    if (stop_) break;
    ForecastStart start = std::move(*pending_);
    pending_.reset();
    const std::uint64_t number = pendingNumber_;
    running_ = true;
    lock.unlock();
    ForecastResult result = RunForecast(start, horizon_, &cancel_, keepPath_);
    lock.lock();
    running_ = false;
    if (!stop_) finished_ = Finished{number, std::move(result)};
    if (!pending_) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace bw::planner

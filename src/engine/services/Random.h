// Random whole numbers: `Range(lo, hi)` with hi excluded, from separate seedable streams per
// purpose, so that drawing for an advertisement never shifts the reactor's draws.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace bw {

class RandomStream {
 public:
  virtual ~RandomStream() = default;
  // A whole number from lo (included) to hi (excluded); lo when the range is empty.
  virtual std::int32_t Range(std::int32_t lo, std::int32_t hi) = 0;
  // A stream that goes on exactly as this one would from here.
  virtual std::unique_ptr<RandomStream> Clone() const = 0;
};

// SplitMix64: state += 0x9E3779B97F4A7C15, then the mix; a draw is lo + z % (hi - lo).
class SplitMix64Stream : public RandomStream {
 public:
  explicit SplitMix64Stream(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  std::int32_t Range(std::int32_t lo, std::int32_t hi) override;
  std::unique_ptr<RandomStream> Clone() const override { return std::make_unique<SplitMix64Stream>(*this); }

 private:
  std::uint64_t state_;
};

// Hands out queued values (clamped into the asked range), then lo; for tests.
class ScriptedStream : public RandomStream {
 public:
  std::int32_t Range(std::int32_t lo, std::int32_t hi) override;
  std::unique_ptr<RandomStream> Clone() const override { return std::make_unique<ScriptedStream>(*this); }
  std::deque<std::int32_t> values;
  int draws = 0;
};

// The streams of one run, by purpose. Each purpose's stream is made on first use from the seed.
class RandomSource {
 public:
  static constexpr std::string_view kCells = "cells";          // worn-out fuel cells
  static constexpr std::string_view kAds = "ads";
  static constexpr std::string_view kReminders = "reminders";

  explicit RandomSource(std::uint64_t seed) : seed_(seed) {}
  RandomStream& Stream(std::string_view purpose);
  // Replaces a purpose's stream, as a test does with a ScriptedStream.
  void SetStream(std::string_view purpose, std::unique_ptr<RandomStream> stream);
  std::uint64_t seed() const { return seed_; }
  // The same seed and every stream made so far, each where it stands: a copy that draws what
  // this source would draw from here on (a forecast's private copy of the game).
  std::unique_ptr<RandomSource> Clone() const;

 private:
  std::uint64_t seed_;
  std::map<std::string, std::unique_ptr<RandomStream>, std::less<>> streams_;
};

}  // namespace bw

// StopSignals: while the object lives, SIGINT, SIGTERM and SIGHUP are noted instead of ending the
// program at once, so that a run can stop between two steps of the game, saved, and then end by
// the same signal (EndBy), as the shell expects of a program it interrupts.
#pragma once

namespace bw::platform {

class StopSignals {
 public:
  // Installs the handlers (the handlers found are put back when the object goes).
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The first signal received since a StopSignals was made, or 0; it stays after the object has
  // gone, for the program's end.
  static int Received();
  // Readable from the moment a signal has come, for a wait on input to end at once (-1 when it
  // could not be made).
  int WakeDescriptor() const;
  // Ends the program by `signal` with the system's own action, as if it had never been caught.
  [[noreturn]] static void EndBy(int signal);
};

}  // namespace bw::platform

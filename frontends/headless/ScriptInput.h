// ScriptInput: a script's lines, one at a time, from a file, standard input or a stream. A line
// has a length limit, so that input without line breaks (/dev/zero) cannot fill the memory; a
// file that cannot be read (a folder) is said so, not taken for an empty script; and a wait for
// input ends at once when a stop signal comes.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>

namespace bw::headless {

class ScriptInput {
 public:
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;

  enum class Next {
    Line,     // the next line, without its line break
    End,      // no more lines
    TooLong,  // the next line is longer than kMaxLineBytes
    Failed,   // reading failed; Error() says why
    Stopped,  // a stop signal came while waiting for input
  };

  // The script FILE, or for "-" standard input (`in` when it is not std::cin). `wake` is a
  // descriptor that becomes readable when the run is to stop, or -1. Null with *error set when
  // the file cannot be opened.
  static std::unique_ptr<ScriptInput> Open(const std::string& file, std::istream& in, int wake, std::string* error);
  ~ScriptInput();
  ScriptInput(const ScriptInput&) = delete;
  ScriptInput& operator=(const ScriptInput&) = delete;

  Next Read(std::string& line);
  const std::string& Error() const { return error_; }

 private:
  ScriptInput(int fd, bool owned, std::istream* stream, int wake) : fd_(fd), owned_(owned), stream_(stream), wake_(wake) {}
  // More bytes into buffer_; false at the end of the input or when reading failed or stopped.
  Next Fill();

  int fd_ = -1;
  bool owned_ = false;
  std::istream* stream_ = nullptr;  // read instead of fd_ when set
  int wake_ = -1;
  std::string buffer_;      // read, not yet handed out
  std::size_t scanned_ = 0;  // bytes of buffer_ known to hold no line break
  bool ended_ = false;
  std::string error_;
};

}  // namespace bw::headless

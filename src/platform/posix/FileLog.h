// The desktop's log as a file in the data folder, bounded in size: when a line would take the
// file past its limit, the file becomes "<name>.1" (the one before it goes) and a fresh file
// starts. The file is opened without following a link and only when it is a regular file, so a
// planted link or a pipe never takes the game's lines. Lines written before the file is open, or
// when it cannot be, go to the fallback stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/services/Log.h"

namespace bw::platform {

class FileLog : public ILog {
 public:
  static constexpr const char* kFileName = "brumewick.log";
  static constexpr std::uint64_t kDefaultLimit = 1024 * 1024;

  explicit FileLog(std::FILE* fallback = stderr, std::uint64_t limit = kDefaultLimit);
  ~FileLog() override;
  FileLog(const FileLog&) = delete;
  FileLog& operator=(const FileLog&) = delete;

  // Opens `path` for appending, creating it (mode 0600) when missing. False with *error (one
  // line) when it cannot be opened or is not a regular file; the lines then keep going to the
  // fallback.
  bool Open(const std::string& path, std::string* error);
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  void Info(std::string_view line) override;
  void Error(std::string_view line) override;

 private:
  void Write(std::string_view prefix, std::string_view line);
  bool Reopen(std::string* error);
  void Rotate();

  std::FILE* fallback_;
  std::uint64_t limit_;
  std::string path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::mutex mutex_;  // the planner's worker thread may log too
};

}  // namespace bw::platform

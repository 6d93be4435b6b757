// The save to a file and back in a browser: an export is a download, an import the browser's file
// picker, whose file comes back between frames.
#pragma once

#include "engine/services/FileTransfer.h"

namespace bw::platform {

class WebFileTransfer : public IFileTransfer {
 public:
  // A download named `name` ("DataH.json"), into the browser's downloads.
  TransferOutcome Export(std::string_view name, std::string_view text) override;
  // Opens the file picker; `done` gets the file the player picks (a newer Import replaces an
  // unanswered one), and nothing when they pick none.
  void Import(std::string_view name, std::function<void(const TransferOutcome&)> done) override;

  // Called by the page with the file picked: its name, its bytes, or why it could not be read.
  static void Chosen(std::string name, std::string text, std::string error);
};

}  // namespace bw::platform

// Downloads and the file picker.
#include "platform/web/WebFileTransfer.h"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(int, bw_download, (const char* name, const char* text, int length), {
  try {
    // slice copies the bytes out of the heap, so the blob doesn't depend on `text` once the call
    // has returned. The length comes with it because a string_view need not end in a zero.
    const bytes = HEAPU8.slice(text, text + length);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/json" }));
    link.download = UTF8ToString(name);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    // The click only starts the download, and the browser may still be reading from the object
    // URL, so the URL and the link stay for ten seconds before they are released.
    setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 10000);
    return 1;
  } catch (e) {
    console.error("brumewick: the download could not be started: " + e);
    return 0;
  }
});

// The picker's input is made once and kept in the page; a file too large to be a save is not read.
EM_JS(void, bw_pick_file, (int largest), {
  let input = document.getElementById("brumewick-import");
  if (!input) {
    input = document.createElement("input");
    input.type = "file";
    input.id = "brumewick-import";
    input.accept = ".json,application/json,text/plain";
    input.style.display = "none";
    document.body.appendChild(input);
    // Added only when the input is made, so repeated imports don't stack up listeners. The limit
    // is read from input.largest, which each call sets again; the parameter `largest` caught here
    // would stay that of the first call.
    input.addEventListener("change", function () {
      const file = input.files && input.files[0];
      // Cleared after the file is taken: picking the same file again would otherwise be no change,
      // and no event would come.
      input.value = "";
      if (!file) return;
      const give = function (bytes, error) {
        const put = function (s) {
          const n = lengthBytesUTF8(s) + 1;
          const p = _malloc(n);
          stringToUTF8(s, p, n);
          return p;
        };
        // The extra byte keeps the request above zero for an empty file.
        const name = put(file.name), why = put(error), data = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, data);
        // The C++ side copies the name, the bytes and the reason into strings of its own during
        // the call, so the three buffers can be freed right after it, even when it throws.
        try {
          Module._brumewick_file_chosen(name, data, bytes.length, why);
        } finally {
          _free(name);
          _free(why);
          _free(data);
        }
      };
      // Checked before the file is read, so that an oversized one never fills memory; it is
      // answered with an error and no bytes.
      if (file.size > input.largest) {
        give(new Uint8Array(0), "the file is larger than any save (" + file.size + " bytes)");
        return;
      }
      file.arrayBuffer().then(function (b) { give(new Uint8Array(b), ""); },
                              function (e) { give(new Uint8Array(0), "the file could not be read: " + e); });
    });
  }
  input.largest = largest;
  input.click();
});
// clang-format on

std::function<void(const bw::TransferOutcome&)>& Waiting() {
  // One slot for the whole page, so at most one import waits for an answer.
  static std::function<void(const bw::TransferOutcome&)> done;
  return done;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void brumewick_file_chosen(const char* name, const char* bytes, int length,
                                                           const char* error) {
  // The text is built from the length, so zero bytes inside the file don't cut it short.
  bw::platform::WebFileTransfer::Chosen(name ? name : "", std::string(bytes, static_cast<std::size_t>(length)),
                                        error ? error : "");
}

namespace bw::platform {

TransferOutcome WebFileTransfer::Export(std::string_view name, std::string_view text) {
  TransferOutcome out;
  out.where = std::string(name);
  // True means that the click went through without an exception, not that the file has reached the
  // disk.
  out.ok = bw_download(out.where.c_str(), text.data(), static_cast<int>(text.size())) != 0;
  if (!out.ok) out.error = "the browser would not start the download";
  return out;
}

void WebFileTransfer::Import(std::string_view, std::function<void(const TransferOutcome&)> done) {
  // Stored before the picker opens, so that the answer finds it.
  Waiting() = std::move(done);
  bw_pick_file(static_cast<int>(kLargestImport));
}

void WebFileTransfer::Chosen(std::string name, std::string text, std::string error) {
  // Taken out and the slot emptied before the call: `done` may start another Import, whose
  // callback would be lost if the slot were cleared afterwards. A second answer to the same import
  // finds nothing and is dropped.
  std::function<void(const TransferOutcome&)> done = std::move(Waiting());
  Waiting() = nullptr;
  if (!done) return;
  TransferOutcome in;
  in.where = std::move(name);
  in.ok = error.empty();
  in.error = std::move(error);
  if (in.ok) in.text = std::move(text);
  done(in);
}

}  // namespace bw::platform

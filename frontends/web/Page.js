// The page around the game (linked with --pre-js): the message line (in the browser's language,
// through the loader's texts), the first frame's time, the service worker that keeps the game's
// files for offline starts, the hooks the tests read, and no scrolling, zooming or selecting on
// the game's surface.
Module.brumewickPage = (function () {
  const message = document.getElementById("message");
  const loader = Module.brumewickLoader;
  let firstFrameMs = null;

  // The page stays put under the finger: no pinch zoom, no double-tap zoom, no pull to refresh,
  // no callout on a press-and-hold.
  const stop = function (e) {
    e.preventDefault();
  };
  document.addEventListener("touchmove", stop, { passive: false });
  document.addEventListener("gesturestart", stop, { passive: false });
  document.addEventListener("dblclick", stop, { passive: false });
  document.addEventListener("contextmenu", stop);
  document.addEventListener("selectstart", stop);

  // The worker is set up once the game shows: its copy of the files is then checked against what
  // the page has just fetched instead of being fetched a second time alongside it.
  let registered = false;
  function keepOffline() {
    if (registered || !("serviceWorker" in navigator) || location.protocol === "file:") return;
    registered = true;
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.error("brumewick: the offline copy could not be set up: " + e);
    });
  }

  return {
    // A message by the loader's name for it ("anotherTab", "noCanvas"), or a text as it is.
    message: function (text) {
      keepOffline();
      if (loader) loader.shown();
      if (!message) return;
      message.textContent = loader ? loader.text(text) : text;
      message.hidden = !text;
    },
    firstFrame: function () {
      firstFrameMs = performance.now();
      performance.mark("brumewick-first-frame");
      if (message) message.hidden = true;
      if (loader) loader.shown();
      keepOffline();
    },
    firstFrameMs: function () {
      return firstFrameMs;
    },
  };
})();

// What the page's tests read.
Module.brumewickState = function () {
  return JSON.parse(UTF8ToString(Module._brumewick_state()));
};

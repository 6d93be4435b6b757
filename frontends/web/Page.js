// The page around the game (linked with --pre-js): the message line, the first frame's time, the
// service worker that keeps the game's files for offline starts, the hooks the tests read, and
// no scrolling, zooming or selecting on the game's surface.
Module.brumewickPage = (function () {
  const message = document.getElementById("message");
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

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.error("brumewick: the offline copy could not be set up: " + e);
    });
  }

  return {
    message: function (text) {
      if (!message) return;
      message.textContent = text;
      message.hidden = !text;
    },
    firstFrame: function () {
      firstFrameMs = performance.now();
      performance.mark("brumewick-first-frame");
      if (message) message.hidden = true;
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

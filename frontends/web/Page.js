// The page around the game (linked with --pre-js): the message line (in the browser's language,
// through the loader's texts), the first frame's time, the service worker that keeps the game's
// files for offline starts, the hooks the tests read, and no scrolling, zooming or selecting on
// the game's surface. On a phone: the shape the game is laid out for, the card that asks to turn
// a phone held sideways upright, and the back gesture, which closes the game's top panel.
Module.brumewickPage = (function () {
  const message = document.getElementById("message");
  const loader = Module.brumewickLoader;
  let firstFrameMs = null;

  // A phone (or a small tablet): a touch screen whose shorter side is under 600 CSS px.
  function phone() {
    const touch = (window.matchMedia && matchMedia("(pointer: coarse)").matches) || navigator.maxTouchPoints > 0;
    return touch && Math.min(screen.width, screen.height) < 600;
  }

  // The language the page's own cards speak: the game's, once it has chosen one, else the browser's.
  function language() {
    try {
      const chosen = Module.brumewickState().stored.Language || "";
      if (/^ru/i.test(chosen)) return "ru";
      if (/^en/i.test(chosen)) return "en";
    } catch (e) {
      // the game has not started
    }
    return loader ? loader.language : "en";
  }
  function say(name) {
    return loader ? loader.text(name, undefined, language()) : name;
  }

  // A card over the game: a line and, when given, buttons ([name, action] each).
  function card(id, line, buttons) {
    let box = document.getElementById(id);
    if (!box) {
      box = document.createElement("div");
      box.id = id;
      box.className = "card";
      box.setAttribute("role", "dialog");
      document.body.appendChild(box);
    }
    box.textContent = "";
    const p = document.createElement("p");
    p.textContent = line;
    box.appendChild(p);
    (buttons || []).forEach(function (b) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = say(b[0]);
      button.dataset.name = b[0];
      button.addEventListener("click", function (e) {
        e.stopPropagation();
        box.hidden = true;
        b[1]();
      });
      box.appendChild(button);
    });
    box.hidden = false;
    return box;
  }

  // Held sideways, a phone shows the card instead of a game squeezed into the middle of the screen.
  function checkTurned() {
    const sideways = phone() && innerWidth > innerHeight;
    const box = document.getElementById("turn");
    if (sideways) card("turn", say("turnUpright"));
    else if (box) box.hidden = true;
  }
  window.addEventListener("resize", checkTurned);
  window.addEventListener("orientationchange", checkTurned);
  checkTurned();

  // The back gesture: the page keeps one history entry of its own while the game runs; going back
  // from it closes the game's top panel (as Escape does) and puts the entry back, and only on the
  // bare game does the gesture leave the page. The entry is made on a gesture, so that the
  // browser does not skip it.
  let armed = false;
  function arm() {
    if (armed || typeof Module._brumewick_back !== "function") return;
    armed = true;
    history.pushState({ brumewick: true }, "");
  }
  window.addEventListener("pointerup", arm, true);
  window.addEventListener("keyup", arm, true);
  window.addEventListener("popstate", function () {
    if (!armed) return;
    armed = false;
    if (Module._brumewick_back() === 1) arm();
    else history.back();
  });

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
    // The shape to lay the game out for, as height over width: a phone's upright shape, even
    // when it is held sideways at the start; elsewhere the page's own.
    shape: function () {
      const w = innerWidth, h = innerHeight;
      if (!(w > 0 && h > 0)) return 960 / 540;
      return phone() ? Math.max(w, h) / Math.min(w, h) : h / w;
    },
    card: card,
    say: say,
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

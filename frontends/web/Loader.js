// The page's loader (Dist.cmake puts it into index.html with the build's version and sizes): it
// fetches the game's three files at once, shows on a bar how much of them has come (counted as
// the browser hands over the unpacked bytes, against the files' own sizes), says clearly which
// file failed if one does, and then starts the game with what it fetched: the script, the
// WebAssembly compiled as it streams in, the packed assets. Its texts, and the page's other
// messages (Module.brumewickPage.message), are in the browser's language, Russian or English,
// since the game has not chosen one yet.
(function () {
  "use strict";
  const VERSION = "@VERSION@";
  const SIZES = { @SIZES@ };

  const TEXTS = {
    en: {
      loading: "Loading…",
      progress: "Loading… {0}%",
      starting: "Starting…",
      failed: "The game could not be loaded: {0} did not arrive. Check the connection and reload the page.",
      anotherTab: "Brumewick is open in another tab. Close this one, or close the other and reload.",
      noCanvas: "This browser cannot show the game.",
      turnUpright: "Turn your phone upright to play: Brumewick is laid out for a tall screen.",
      remindersOn: "For the reminders to reach you, this browser has to allow Brumewick's notifications.",
      remindersOffer: "Brumewick can tell you when your reactor needs you, even with this tab closed. Allow its notifications?",
      allow: "Allow",
      notNow: "Not now",
    },
    ru: {
      loading: "Загрузка…",
      progress: "Загрузка… {0}\u00A0%",
      starting: "Запуск…",
      failed: "Не удалось загрузить игру: файл {0} не получен. Проверьте соединение и обновите страницу.",
      anotherTab: "Brumewick уже открыт в другой вкладке. Закройте эту вкладку или закройте ту и обновите страницу.",
      noCanvas: "Этот браузер не может показать игру.",
      turnUpright: "Поверните телефон вертикально: Brumewick рассчитан на высокий экран.",
      remindersOn: "Чтобы напоминания доходили до вас, браузер должен разрешить Brumewick присылать уведомления.",
      remindersOffer: "Brumewick может сообщить, когда реактор ждёт вас, даже если вкладка закрыта. Разрешить уведомления?",
      allow: "Разрешить",
      notNow: "Не сейчас",
    },
  };
  // As the game reads it (WebLocale, LanguageTag): the first part of navigator.language.
  const language = /^ru(?:[-_]|$)/i.test(navigator.language || "") ? "ru" : "en";
  document.documentElement.lang = language;

  // A message by its name, with {0} filled; a text that names no message is shown as it is. In
  // `inLanguage` ("ru" or "en") when given: the game's own, once it has chosen one.
  function text(name, value, inLanguage) {
    const pattern = TEXTS[TEXTS[inLanguage] ? inLanguage : language][name];
    if (pattern === undefined) return name;
    return value === undefined ? pattern : pattern.replace("{0}", value);
  }

  const message = document.getElementById("message");
  const bar = document.createElement("div");
  bar.id = "progress";
  bar.setAttribute("role", "progressbar");
  bar.setAttribute("aria-valuemin", "0");
  bar.setAttribute("aria-valuemax", "100");
  const fill = document.createElement("div");
  bar.appendChild(fill);
  if (message) {
    message.textContent = text("loading");
    message.parentNode.insertBefore(bar, message.nextSibling);
  }

  const total = Object.keys(SIZES).reduce((sum, f) => sum + SIZES[f], 0);
  const arrived = {};
  let failed = null;
  let shown = false;  // the game's first picture is up

  function show() {
    if (failed || shown) return;
    let sum = 0;
    for (const f in arrived) sum += Math.min(arrived[f], SIZES[f]);
    const percent = Math.floor((100 * sum) / total);
    fill.style.width = percent + "%";
    bar.setAttribute("aria-valuenow", String(percent));
    if (message) message.textContent = sum < total ? text("progress", percent) : text("starting");
  }

  function fail(file, why) {
    if (failed) return;
    failed = file;
    console.error("brumewick: " + file + " could not be loaded: " + why);
    bar.hidden = true;
    if (message) {
      message.textContent = text("failed", file);
      message.hidden = false;
      message.classList.add("failed");
    }
  }

  // The file's body as it comes, counted; an error answer, or a body of another size than this
  // build's file (another build's, or a server's page in its place), is a failure.
  function fetched(file) {
    arrived[file] = 0;
    return fetch(file + "?v=" + VERSION).then(function (response) {
      if (!response.ok) throw new Error("the server answered " + response.status);
      const reader = response.body.getReader();
      return new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) {
              if (arrived[file] === SIZES[file]) controller.close();
              else controller.error(new Error(arrived[file] + " bytes came where " + SIZES[file] + " were expected"));
              return;
            }
            arrived[file] += part.value.length;
            show();
            controller.enqueue(part.value);
          });
        },
        cancel: function (why) {
          return reader.cancel(why);
        },
      });
    });
  }
  function whole(file, read) {
    return fetched(file)
      .then(function (body) {
        return read(new Response(body));
      })
      .catch(function (e) {
        fail(file, e);
        throw e;
      });
  }

  const script = whole("brumewick.js", (r) => r.text());
  const data = whole("brumewick.data", (r) => r.arrayBuffer());
  const wasm = fetched("brumewick.wasm").catch(function (e) {
    fail("brumewick.wasm", e);
    throw e;
  });

  Module.brumewickLoader = {
    text: text,
    language: language,
    progress: function () {
      let sum = 0;
      for (const f in arrived) sum += arrived[f];
      return { arrived: sum, total: total, failed: failed };
    },
    // The game's first picture is up: the bar goes.
    shown: function () {
      shown = true;
      bar.hidden = true;
    },
  };
  // The WebAssembly is compiled while it streams in.
  Module.instantiateWasm = function (imports, receive) {
    wasm
      .then(function (body) {
        return WebAssembly.instantiateStreaming(new Response(body, { headers: { "Content-Type": "application/wasm" } }), imports);
      })
      .then(
        function (result) {
          receive(result.instance, result.module);
        },
        function (e) {
          fail("brumewick.wasm", e);
        },
      );
    return {};
  };
  Module.getPreloadedPackage = function () {
    const packed = Module.brumewickLoader.data;
    Module.brumewickLoader.data = null;  // the file system has its own copy now
    return packed;
  };

  // The script runs once it and the packed assets are here, which it unpacks at its start.
  Promise.all([script, data]).then(
    function (parts) {
      Module.brumewickLoader.data = parts[1];
      show();
      const run = document.createElement("script");
      run.text = parts[0];
      document.body.appendChild(run);
    },
    function () {},
  );
})();

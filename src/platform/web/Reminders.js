// The reminders' way to the service worker (linked with --pre-js). A reminder the game schedules
// is kept in the data folder by the game itself; here it is also handed to the service worker,
// which shows it at its time, when the browser allows notifications. Permission is asked only
// when it makes sense, on a card that says why, whose button is the gesture the browser wants:
// when the player turns the reminders on in the settings, and once the first game is over (the
// first meltdown, or kFirstGameMs of play) with the reminders on. Never on the first tap. A
// refusal, or "Not now", leaves the reminders kept and listed as on the desktop.
Module.brumewickReminders = (function () {
  const waiting = [];  // scheduled before notifications were allowed
  const handed = [];   // taken by the service worker
  const kFirstGameMs = 10 * 60 * 1000;
  const offered = {};  // the reasons the card was shown for, this visit
  let asked = 0;       // times the browser was asked

  function supported() {
    return typeof Notification !== "undefined" && typeof navigator !== "undefined" && "serviceWorker" in navigator;
  }

  function hand(reminder) {
    navigator.serviceWorker.ready
      .then(function (registration) {
        const worker = registration.active;
        if (!worker) throw new Error("no active service worker");
        worker.postMessage({ type: "brumewick-reminder", reminder: reminder });
        handed.push(reminder);
        // While the page is open it tells the worker when the time has come, since a stopped
        // worker has no timer of its own.
        const wait = reminder.at - Date.now();
        if (wait > 0 && wait < 2147483647)
          setTimeout(function () {
            worker.postMessage({ type: "brumewick-due" });
          }, wait);
      })
      .catch(function (e) {
        console.error("brumewick: the reminder stays in the game's list only: " + e);
      });
  }

  function ask() {
    ++asked;
    Promise.resolve(Notification.requestPermission()).then(function (answer) {
      if (answer !== "granted") return;
      waiting.splice(0).forEach(hand);
    });
  }

  // The card with the reason ("remindersOn" or "remindersOffer"), once a visit each, while the
  // browser has not been asked.
  function offer(reason) {
    if (!supported() || Notification.permission !== "default" || offered[reason] || !Module.brumewickPage) return;
    offered[reason] = true;
    const page = Module.brumewickPage;
    page.card("permission", page.say(reason), [["allow", ask], ["notNow", function () {}]]);
  }

  // What the game shows, looked at every second through one cheap call (brumewick_reminder_flags):
  // the reminders turned on, a meltdown, or the time played in the game scene.
  let lastOn = null;
  let playedMs = 0;
  let lastLook = null;
  setInterval(function () {
    if (typeof Module._brumewick_reminder_flags !== "function") return;
    const flags = Module._brumewick_reminder_flags();
    const now = performance.now();
    if (lastLook !== null && (flags & 1) && !document.hidden) playedMs += now - lastLook;
    lastLook = now;
    if (!(flags & 1)) return;
    const on = (flags & 2) !== 0;
    if (lastOn === false && on) offer("remindersOn");
    else if (on && ((flags & 4) !== 0 || playedMs >= kFirstGameMs)) offer("remindersOffer");
    lastOn = on;
  }, 1000);

  return {
    schedule: function (reminder) {
      if (!supported()) return;
      if (Notification.permission === "granted") {
        hand(reminder);
      } else if (Notification.permission === "default") {
        waiting.push(reminder);
      }
    },
    // For the page and tests: what went to the worker and what waits for permission.
    handed: function () {
      return handed.slice();
    },
    waiting: function () {
      return waiting.slice();
    },
    asked: function () {
      return asked;
    },
  };
})();

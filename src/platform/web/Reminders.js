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

  // What the game shows, looked at every second: the reminders' setting turned on (puhGameR
  // from 1 to 0), a meltdown, or the time played.
  let lastSetting = null;
  setInterval(function () {
    if (typeof Module._brumewick_state !== "function" || !Module.brumewickState) return;
    let s;
    try {
      s = Module.brumewickState();
    } catch (e) {
      return;
    }
    if (s.scene !== "Game" || !s.stored) return;
    const setting = s.stored.puhGameR;
    if (lastSetting === 1 && setting === 0) offer("remindersOn");
    else if (setting === 0 && (s.stored.GameOver === 1 || s.gameMs >= kFirstGameMs)) offer("remindersOffer");
    lastSetting = setting;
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

// The reminders' way to the service worker (linked with --pre-js). A reminder the game schedules
// is kept in the data folder by the game itself; here it is also handed to the service worker,
// which shows it at its time, when the browser allows notifications. While permission has not
// been asked, the next tap of the player asks it (browsers only ask after a gesture); a refusal
// leaves the reminders kept and listed as on the desktop.
Module.brumewickReminders = (function () {
  const waiting = [];  // scheduled before notifications were allowed
  const handed = [];   // taken by the service worker
  let asking = false;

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

  function askOnGesture() {
    if (asking) return;
    asking = true;
    const ask = function () {
      window.removeEventListener("pointerup", ask, true);
      Notification.requestPermission().then(function (answer) {
        if (answer !== "granted") return;
        waiting.splice(0).forEach(hand);
      });
    };
    window.addEventListener("pointerup", ask, true);
  }

  return {
    schedule: function (reminder) {
      if (!supported()) return;
      if (Notification.permission === "granted") {
        hand(reminder);
      } else if (Notification.permission === "default") {
        waiting.push(reminder);
        askOnGesture();
      }
    },
    // For the page and tests: what went to the worker and what waits for permission.
    handed: function () {
      return handed.slice();
    },
    waiting: function () {
      return waiting.slice();
    },
  };
})();

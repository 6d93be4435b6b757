// The data folder in the browser, set up before main() runs (linked with --pre-js).
//
// One tab at a time plays on this site's data, as one copy of the game on a data folder: the tab
// takes the Web Lock "brumewick-data" and keeps it while it lives; a second tab finds it taken and
// reads and writes nothing. The holder mounts the data folder on IndexedDB (IDBFS) and reads the
// stored copy into it before the game starts; every save copies the folder back in one
// transaction, so the stored copy has the old or the new file, never part of one.
Module.brumewickData = (function () {
  const dataDir = "/data";
  const lockName = "brumewick-data";
  const state = { lock: 2, loadError: "", copying: false, again: false, copies: 0, failures: 0, waiters: [] };

  function takeLock() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(2);
    return new Promise(function (resolve) {
      navigator.locks
        .request(lockName, { ifAvailable: true }, function (lock) {
          if (!lock) {
            resolve(1);
            return undefined;
          }
          resolve(0);
          return new Promise(function () {});  // released when the tab goes
        })
        .catch(function (e) {
          console.error("brumewick: the tab lock could not be asked for: " + e);
          resolve(2);
        });
    });
  }

  function load() {
    return new Promise(function (resolve) {
      try {
        FS.mkdir(dataDir);
        FS.mount(IDBFS, {}, dataDir);
      } catch (e) {
        state.loadError = "the data folder could not be mounted: " + e;
        resolve();
        return;
      }
      FS.syncfs(true, function (err) {
        if (err) state.loadError = "the stored data could not be read: " + err;
        resolve();
      });
    });
  }

  function settled() {
    if (!state.copying) return Promise.resolve(state.copies);
    return new Promise(function (resolve) {
      state.waiters.push(resolve);
    });
  }

  function persist() {
    if (state.lock === 1) return;
    if (state.copying) {
      state.again = true;
      return;
    }
    state.copying = true;
    FS.syncfs(false, function (err) {
      state.copying = false;
      if (err) {
        state.failures++;
        console.error("brumewick: the data could not be stored in the browser: " + err);
      } else {
        state.copies++;
      }
      if (state.again) {
        state.again = false;
        persist();
        return;
      }
      const waiters = state.waiters.splice(0);
      waiters.forEach(function (w) {
        w(state.copies);
      });
    });
  }

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    addRunDependency("brumewick-data");
    takeLock()
      .then(function (lock) {
        state.lock = lock;
        if (lock === 2) console.warn("brumewick: this browser has no Web Locks; the data is used without a tab lock");
        return lock === 1 ? undefined : load();
      })
      .then(function () {
        removeRunDependency("brumewick-data");
      });
  });

  return {
    lockState: function () {
      return state.lock;
    },
    get loadError() {
      return state.loadError;
    },
    persist: persist,
    // Resolves once every copy asked for so far has reached the database (for the page and tests).
    settled: settled,
    stats: function () {
      return { lock: ["held", "inUse", "unavailable"][state.lock], copies: state.copies, failures: state.failures };
    },
  };
})();

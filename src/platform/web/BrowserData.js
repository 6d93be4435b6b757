// The data folder in the browser, set up before main() runs (linked with --pre-js).
//
// One tab at a time plays on this site's data, as one copy of the game on a data folder: the tab
// takes the Web Lock "brumewick-data" and keeps it while it lives; a second tab finds it taken and
// reads and writes nothing. The holder mounts the data folder on IndexedDB (IDBFS) and reads the
// stored copy into it before the game starts; every save copies the folder back in one
// transaction, so the stored copy has the old or the new file, never part of one.
//
// A browser that keeps no data for the page (no IndexedDB, a database that will not open or be
// read: a private window, storage switched off) gets the folder in memory only: the game plays on
// and tells the player, and nothing is written over what the database may hold. Each copy says
// how it went to the game (brumewick_data_stored), after the call that asked for it has returned.
Module.brumewickData = (function () {
  const dataDir = "/data";
  const lockName = "brumewick-data";
  const loadPatienceMs = 15000;  // a database that has not answered by then is not waited for
  const copyPatienceMs = 30000;  // nor a copy: it counts as failed, and the next one tries again
  const state = {
    lock: 2, keeps: true, loadError: "", loading: false, copying: false, again: false, asked: 0,
    copies: 0, failures: 0, lastError: "", persisted: null, waiters: [],
  };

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

  function databaseThere() {
    try {
      return typeof indexedDB !== "undefined" && indexedDB !== null && typeof indexedDB.open === "function";
    } catch (e) {
      return false;  // a browser may throw on the very look
    }
  }

  // IDBFS's own copy leaves its callback uncalled when a transaction aborts (a full quota) or a
  // request fails, and keeps a transaction going past a failed write. This one copies the same
  // entries in one transaction that either completes or aborts, and always answers.
  function reconcile(src, dst, callback) {
    const create = [], remove = [];
    Object.keys(src.entries).forEach(function (key) {
      const there = dst.entries[key];
      if (!there || src.entries[key].timestamp.getTime() !== there.timestamp.getTime()) create.push(key);
    });
    Object.keys(dst.entries).forEach(function (key) {
      if (!src.entries[key]) remove.push(key);
    });
    if (!create.length && !remove.length) return callback(null);
    let answered = false;
    const answer = function (err) {
      if (answered) return;
      answered = true;
      callback(err);
    };
    let transaction;
    try {
      transaction = (src.type === "remote" ? src.db : dst.db).transaction([IDBFS.DB_STORE_NAME], "readwrite");
    } catch (e) {
      return answer(e);
    }
    const fail = function (err) {
      try {
        transaction.abort();
      } catch (e) {
        // already over
      }
      answer(err);
    };
    transaction.oncomplete = function () {
      answer(null);
    };
    transaction.onabort = function () {
      answer(transaction.error || new Error("the database's transaction was aborted"));
    };
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    const toLocal = dst.type === "local";
    create.sort().forEach(function (path) {
      if (toLocal) {
        const req = store.get(path);
        req.onsuccess = function () {
          if (state.abandoned) return;  // the game started without waiting for this read
          IDBFS.storeLocalEntry(path, req.result, function (err) {
            if (err) fail(err);
          });
        };
      } else {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) return fail(err);
          try {
            store.put(entry, path);
          } catch (e) {
            fail(e);
          }
        });
      }
    });
    remove.sort().reverse().forEach(function (path) {
      if (toLocal) {
        if (state.abandoned) return;
        IDBFS.removeLocalEntry(path, function (err) {
          if (err) fail(err);
        });
      } else {
        try {
          store.delete(path);
        } catch (e) {
          fail(e);
        }
      }
    });
  }

  function inMemory(why) {
    state.keeps = false;
    state.loadError = why;
    try {
      if (!FS.analyzePath(dataDir).exists) FS.mkdir(dataDir);
    } catch (e) {
      console.error("brumewick: the data folder could not be made: " + e);
    }
  }

  function load() {
    return new Promise(function (resolve) {
      if (!databaseThere()) {
        inMemory("this browser keeps no data for the page (no IndexedDB); the game is kept in memory only");
        resolve();
        return;
      }
      let done = false;
      const finish = function (err) {
        if (done) return;
        done = true;
        if (err) inMemory("the stored data could not be read (" + err + "); the game is kept in memory only");
        resolve();
      };
      const patience = setTimeout(function () {
        state.abandoned = true;
        finish("the database did not answer");
      }, loadPatienceMs);
      try {
        FS.mkdir(dataDir);
        FS.mount(IDBFS, {}, dataDir);
        IDBFS.reconcile = reconcile;
        FS.syncfs(true, function (err) {
          clearTimeout(patience);
          finish(err);
        });
      } catch (e) {
        clearTimeout(patience);
        finish(e);
      }
    });
  }

  function settled() {
    if (!state.copying) return Promise.resolve(state.copies);
    return new Promise(function (resolve) {
      state.waiters.push(resolve);
    });
  }

  // Persistent storage, asked for once the first copy is in: the browser then keeps the data
  // under storage pressure instead of evicting it.
  function askToPersist() {
    if (state.persisted !== null || !navigator.storage || !navigator.storage.persist) return;
    state.persisted = false;
    navigator.storage
      .persist()
      .then(function (granted) {
        state.persisted = granted;
        if (!granted) console.info("brumewick: the browser may clear the stored game under storage pressure");
      })
      .catch(function (e) {
        console.error("brumewick: persistent storage could not be asked for: " + e);
      });
  }

  // Tells the game how the copy of every write numbered up to `upTo` went. Always from a task of
  // its own, so never inside the write that asked for the copy.
  function report(upTo, ok) {
    setTimeout(function () {
      if (Module._brumewick_data_stored) Module._brumewick_data_stored(upTo, ok ? 1 : 0);
    }, 0);
  }

  function persist(upTo) {
    if (state.lock === 1 || !state.keeps) return;
    if (upTo > state.asked) state.asked = upTo;
    if (state.copying) {
      state.again = true;
      return;
    }
    state.copying = true;
    const covering = state.asked;
    let answered = false;
    const copied = function (err) {
      if (answered) return;
      answered = true;
      state.copying = false;
      if (err) {
        state.failures++;
        state.lastError = String((err && err.name ? err.name + ": " : "") + (err && err.message ? err.message : err));
        console.error("brumewick: the data could not be stored in the browser: " + state.lastError);
      } else {
        state.copies++;
        askToPersist();
      }
      report(covering, !err);
      if (state.again) {
        state.again = false;
        persist(state.asked);
        return;
      }
      const waiters = state.waiters.splice(0);
      waiters.forEach(function (w) {
        w(state.copies);
      });
    };
    const patience = setTimeout(function () {
      copied(new Error("the database did not answer"));
    }, copyPatienceMs);
    try {
      FS.syncfs(false, function (err) {
        clearTimeout(patience);
        copied(err);
      });
    } catch (e) {
      clearTimeout(patience);
      copied(e);
    }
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
      .catch(function (e) {
        inMemory("the data folder could not be set up (" + e + "); the game is kept in memory only");
      })
      .then(function () {
        if (state.loadError) console.warn("brumewick: " + state.loadError);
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
    // False when the folder is in memory only: nothing the game writes outlives the page.
    keeps: function () {
      return state.keeps;
    },
    get lastError() {
      return state.lastError;
    },
    persist: persist,
    // Resolves once every copy asked for so far has reached the database (for the page and tests).
    settled: settled,
    stats: function () {
      return {
        lock: ["held", "inUse", "unavailable"][state.lock], keeps: state.keeps, copies: state.copies,
        failures: state.failures, lastError: state.lastError, persisted: state.persisted,
      };
    },
  };
})();

// What the page does with the browser's storage when it does not play along, as a player meets
// it: no database at all or one that will not open (a private window, storage switched off), a
// database that refuses writes or a full quota, and the save taken out to a file and brought back
// in from the settings. Run by `make test-web`, beside web.test.mjs.
//
// BRUMEWICK_WEB_DIST names the page's folder (default build/web/dist); BRUMEWICK_WEB_SHOTS the
// folder for the screenshots (default build/web).
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { CLASSIC_PHONE, onPage, serveAndLaunch, waitFor } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const dist = resolve(process.env.BRUMEWICK_WEB_DIST || join(root, "build/web/dist"));
const shots = resolve(process.env.BRUMEWICK_WEB_SHOTS || join(root, "build/web"));
const scratch = mkdtempSync(join(tmpdir(), "brumewick-storage-"));

// Where the controls are on the logical screen (src/app: ConsentUi.cpp, SettingsUi.cpp, HomeUi.cpp, ReactorUi.cpp).
const CONSENT_ACCEPT = [270, 580];
const FUEL_PAGE = [45, 872];
const URANIUM = [165, 464];
const SLOT_2_4 = [270, 213];  // row 2, column 4: index 22 of celsMap
const SLOT_INDEX = 22;
const SHOP_CLOSE = [510, 372];
const PAUSE = [34, 798];
const SETTINGS_OPEN = [515, 20];
const SETTINGS_RESET = [270, 462];
const CONFIRM = [382, 602]; // the question's control that goes ahead
const EXPORT_SAVE = [180, 714];
const IMPORT_SAVE = [360, 714];
const NOTICE_CLOSE = [502, 150];

const PHONE = { viewport: CLASSIC_PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: "en-US" };

let server, url, browser;

before(async () => {
  ({ server, url, browser } = await serveAndLaunch(dist));
  mkdirSync(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// A fresh profile (its own IndexedDB) with `script` run in every page before the game's own.
// `first` runs before the page is opened, with the page and a DevTools session on it.
async function visit(script, options = {}, first = null, timeout = 20000) {
  const context = await browser.newContext({ ...PHONE, acceptDownloads: true, ...options });
  if (script) await context.addInitScript(script);
  const page = await context.newPage();
  if (first) await first(page, await context.newCDPSession(page));
  const said = [];
  page.on("console", (m) => said.push(m.text()));
  page.on("pageerror", (e) => said.push(`exception: ${e}`));
  await page.goto(url);
  await page.waitForFunction(() => window.Module?.brumewickPage?.firstFrameMs() != null, null, { timeout });
  return { context, page, said };
}

const state = (p) => p.evaluate(() => window.Module.brumewickState());
const stats = (p) => p.evaluate(() => window.Module.brumewickData.stats());

async function tap(p, point) {
  const at = await onPage(p, point);
  await p.touchscreen.tap(at.x, at.y);
  await p.waitForTimeout(100);
}

// The consent answered, a uranium cell bought and placed at row 2, column 4.
async function playACell(p) {
  await tap(p, CONSENT_ACCEPT);
  await waitFor(p, (v) => v.scene === "Game", "the game scene after the consent");
  await tap(p, FUEL_PAGE);
  await tap(p, URANIUM);
  await waitFor(p, (v) => v.idCelsShop === 1, "the uranium cell picked");
  await tap(p, SLOT_2_4);
  return waitFor(p, (v) => v.celsMap[SLOT_INDEX] === 1, "the cell placed");
}

// Ways a browser keeps nothing for the page: no IndexedDB at all, an open that throws, an open
// whose request fails later, one that never answers.
const NO_DATABASE = [
  {
    name: "no IndexedDB",
    script: () => Object.defineProperty(window, "indexedDB", { get: () => undefined, configurable: true }),
  },
  {
    name: "an open that throws",
    script: () => {
      IDBFactory.prototype.open = function () {
        throw new DOMException("The user denied permission to access the database.", "SecurityError");
      };
    },
  },
  {
    name: "an open that fails later",
    script: () => {
      IDBFactory.prototype.open = function () {
        const request = { result: undefined, error: null };
        setTimeout(() => {
          request.error = new DOMException("Storage is switched off.", "UnknownError");
          if (request.onerror) request.onerror({ target: request, preventDefault() {} });
        }, 20);
        return request;
      };
    },
  },
  {
    name: "an open that never answers",
    script: () => {
      IDBFactory.prototype.open = function () {
        return { result: undefined, error: null };
      };
    },
    waits: true,  // the page waits 15 s for it, then plays without it
  },
];

for (const c of NO_DATABASE) {
  test(`${c.name}: the game plays in memory and says that the progress is not kept`, async () => {
    const { context, page, said } = await visit(c.script, {}, null, c.waits ? 25000 : 20000);
    try {
      assert.equal(await page.evaluate(() => document.getElementById("message").hidden), true, "no lasting Loading…");
      const s = await playACell(page);
      assert.equal(s.storageKept, false);
      assert.equal(s.notice, "storageNotKept");
      assert.equal(s.failedSaves, 0, "nothing was asked of a database that is not there");
      assert.equal((await stats(page)).keeps, false);
      assert.ok(said.some((t) => /kept in memory only/.test(t)), said.join("\n"));
      if (c === NO_DATABASE[0]) await page.screenshot({ path: join(shots, "web-notice-not-kept.png") });
      // The band goes when the player closes it, and the game goes on beneath it.
      await tap(page, NOTICE_CLOSE);
      await waitFor(page, (v) => v.notice === "", "the notice closed");
    } finally {
      await context.close();
    }
  });
}

test("in Russian the notice is in Russian", async () => {
  const { context, page } = await visit(NO_DATABASE[0].script, { locale: "ru-RU" });
  try {
    await tap(page, CONSENT_ACCEPT);
    const s = await waitFor(page, (v) => v.scene === "Game" && v.notice === "storageNotKept", "the notice in the game");
    assert.equal(s.stored.Language, "ru_RU");
    await page.screenshot({ path: join(shots, "web-notice-not-kept-ru.png") });
  } finally {
    await context.close();
  }
});

// Ways a working database stops taking the saves: every write refused once the game has stored
// its first, and a quota too small for the data from the start (Chromium's own
// QuotaExceededError; it weighs the quota when the page first opens the database).
const REFUSING = [
  {
    name: "a database that refuses writes",
    script: () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.brumewickRefuse) throw new DOMException("The write was refused.", "UnknownError");
        return put.apply(this, args);
      };
    },
    refuse: (p) => p.evaluate(() => { window.brumewickRefuse = true; }),
    mend: (p) => p.evaluate(() => { window.brumewickRefuse = false; }),
    close: false,
  },
  {
    name: "a full quota",
    early: true,
    refuse: async (p, cdp) => cdp.send("Storage.overrideQuotaForOrigin", { origin: new URL(url).origin, quotaSize: 1 }),
    mend: async (p, cdp) => cdp.send("Storage.overrideQuotaForOrigin", { origin: new URL(url).origin }),
    close: true,
  },
];

for (const c of REFUSING) {
  test(`${c.name}: the saves count as failed, the player is told once, and a reload keeps what was stored`, async () => {
    const { context, page } = await visit(c.script, {}, c.early ? c.refuse : null);
    const cdp = await context.newCDPSession(page);
    try {
      await playACell(page);
      if (!c.early) {
        await page.evaluate(() => window.Module.brumewickData.settled());
        const kept = await waitFor(page, (v) => v.pendingSaves === 0, "every save so far stored");
        assert.equal(kept.failedSaves, 0);
        await c.refuse(page, cdp);
      }
      await tap(page, SHOP_CLOSE);  // the reactor runs and saves every tick
      const s = await waitFor(page, (v) => v.failedSaves >= 2 && v.notice === "saveFailing", "failed saves told", 20000);
      assert.equal(s.pause, false);
      const st = await stats(page);
      assert.ok(st.failures >= 1, JSON.stringify(st));
      assert.match(st.lastError, c.script ? /refused/ : /Quota/i);
      if (c === REFUSING[1]) await page.screenshot({ path: join(shots, "web-notice-save-failing.png") });
      if (c.close) {
        // Closed, it stays closed while the failures go on: once a run.
        await tap(page, NOTICE_CLOSE);
        const later = await waitFor(page, (v) => v.failedSaves > s.failedSaves + 1, "more failed saves");
        assert.equal(later.notice, "");
      }

      // Saving works again: the band goes by itself, the failures stop, and a reload finds the
      // last save.
      await c.mend(page, cdp);
      await waitFor(page, (v) => v.notice === "" && v.pendingSaves <= 1, "saving again");
      const settledFailures = (await state(page)).failedSaves;
      await page.waitForTimeout(1500);
      assert.equal((await state(page)).failedSaves, settledFailures, "no more failures once the database takes the saves");
      await tap(page, PAUSE);
      await waitFor(page, (v) => v.pause === true, "the reactor paused");
      await page.waitForTimeout(1200);
      await page.evaluate(() => window.Module.brumewickData.settled());
      const stored = await waitFor(page, (v) => v.pendingSaves === 0, "the last save stored");
      await page.reload();
      await page.waitForFunction(() => window.Module?.brumewickPage?.firstFrameMs() != null, null, { timeout: 20000 });
      const back = await waitFor(page, (v) => v.scene === "Game", "the game after the reload");
      assert.equal(back.celsMap[SLOT_INDEX], 1);
      assert.equal(back.many, stored.many);
      assert.equal(back.energy, stored.energy);
      assert.equal(back.notice, "");
    } finally {
      await cdp.detach().catch(() => {});
      await context.close();
    }
  });
}

test("the save exported to a file and imported again brings the progress back; a broken file changes nothing", async () => {
  const { context, page } = await visit(null);
  try {
    const played = await playACell(page);
    await tap(page, SETTINGS_OPEN);
    await page.screenshot({ path: join(shots, "web-settings.png") });
    const [download] = await Promise.all([page.waitForEvent("download"), tap(page, EXPORT_SAVE)]);
    assert.equal(download.suggestedFilename(), "DataH.json");
    const file = join(scratch, "DataH.json");
    await download.saveAs(file);
    const saved = JSON.parse(readFileSync(file, "utf8"));
    assert.equal(saved.qMap[SLOT_INDEX], 1);
    assert.equal(saved.many, played.many);
    assert.equal((await waitFor(page, (v) => v.notice === "exportDone", "the export told")).notice, "exportDone");

    // The progress goes: the reset empties the grid and gives the start purse.
    await tap(page, SETTINGS_RESET);
    await tap(page, CONFIRM); // the reset asks first
    const reset = await waitFor(page, (v) => v.celsMap[SLOT_INDEX] === 0 && v.many === 10, "the progress reset");

    // A file that is not a save is refused with a word and changes nothing.
    const broken = join(scratch, "broken.json");
    writeFileSync(broken, '{"qMap": [1, 2,');
    let [chooser] = await Promise.all([page.waitForEvent("filechooser"), tap(page, IMPORT_SAVE)]);
    await chooser.setFiles(broken);
    let s = await waitFor(page, (v) => v.notice === "importRefused", "the broken file refused");
    assert.deepEqual([s.many, s.celsMap], [reset.many, reset.celsMap]);

    // The exported file brings the cell and the money back, loaded as a start loads a save.
    [chooser] = await Promise.all([page.waitForEvent("filechooser"), tap(page, IMPORT_SAVE)]);
    await chooser.setFiles(file);
    s = await waitFor(page, (v) => v.notice === "importDone" && v.celsMap[SLOT_INDEX] === 1, "the save imported");
    assert.equal(s.many, played.many);
    assert.equal(s.scene, "Game");
    await page.evaluate(() => window.Module.brumewickData.settled());
    await waitFor(page, (v) => v.pendingSaves === 0, "the imported save stored");
    // The browser was asked to keep the data once the first copy was in.
    assert.notEqual((await stats(page)).persisted, null);
    await page.reload();
    await page.waitForFunction(() => window.Module?.brumewickPage?.firstFrameMs() != null, null, { timeout: 20000 });
    s = await waitFor(page, (v) => v.scene === "Game", "the game after the reload");
    assert.equal(s.celsMap[SLOT_INDEX], 1);
    assert.equal(s.many, played.many);
  } finally {
    await context.close();
  }
});

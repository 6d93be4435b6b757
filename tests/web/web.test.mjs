// The web build in Debian's Chromium, as a player on a phone would meet it: a phone-sized
// portrait viewport with touch, the consent question answered with a tap, a cell placed, the
// reactor run, the page reloaded with the progress kept, an offline start from the service
// worker's copy, and a second tab that stays out of the data. Run by `make test-web`.
//
// BRUMEWICK_WEB_DIST names the page's folder (default build/web/dist); BRUMEWICK_WEB_SHOTS the
// folder for the screenshot and the figures (default build/web).
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serve } from "../../frontends/web/serve.mjs";
import { BROWSER_ARGS, CLASSIC_PHONE, findChromium, keepFigures, onPage, waitFor } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const built = resolve(process.env.BRUMEWICK_WEB_DIST || join(root, "build/web/dist"));
// The test serves a copy, so that it can publish a new version of the page in it.
const dist = mkdtempSync(join(tmpdir(), "brumewick-web-"));
cpSync(built, dist, { recursive: true, preserveTimestamps: true });  // compressed copies stay current
const shots = resolve(process.env.BRUMEWICK_WEB_SHOTS || join(root, "build/web"));

// Where the controls are on the logical screen (src/app: ConsentUi.cpp, SettingsUi.cpp, HomeUi.cpp, ReactorUi.cpp).
const CONSENT_ACCEPT = [270, 580];
const FUEL_PAGE = [45, 872];
const URANIUM = [165, 464];
// The centre of the slot at row 2, column 4 (index 2 * 9 + 4 of the state's celsMap). A finger lands on
// whole CSS pixels, more than a logical unit apart here, so taps aim at centres, never near edges.
const SLOT_2_4 = [270, 213];
const SLOT_INDEX = 22;
const SHOP_CLOSE = [510, 372];  // closing the shop lets the reactor run
const PAUSE = [34, 798];

const PHONE = { viewport: CLASSIC_PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: "en-US" };

let server, url, browser, context, page;
let handed = [];  // the reminders the first visit handed to the service worker
const firstVisit = [];  // [path, bytes sent] of every file a first visit fetched whole, repeats included
let counting = true;

before(async () => {
  ({ server, url } = await serve(dist, 0, "127.0.0.1", (path, file, sent) => {
    if (counting) firstVisit.push([path, sent.bytes]);
  }));
  browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: BROWSER_ARGS });
  context = await browser.newContext(PHONE);
  await context.grantPermissions(["notifications"], { origin: url.replace(/\/$/, "") });
  page = await context.newPage();
  page.on("console", (m) => {
    if (m.type() === "error") console.log(`page error: ${m.text()}`);
  });
  page.on("pageerror", (e) => console.log(`page exception: ${e}`));
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(dist, { recursive: true, force: true });
});

async function firstFrame(p) {
  await p.waitForFunction(() => window.Module?.brumewickPage?.firstFrameMs() != null, null, { timeout: 20000 });
  return p.evaluate(() => window.Module.brumewickPage.firstFrameMs());
}

const state = (p = page) => p.evaluate(() => window.Module.brumewickState());

// A tap at a point of the logical screen. It reaches the game as one press: the mouse events a
// browser makes of a touch are not a second one.
async function tap(p, point) {
  const { presses } = await state(p);
  const at = await onPage(p, point);
  await p.touchscreen.tap(at.x, at.y);
  await p.waitForTimeout(100);  // a frame or more, so the next tap is another gesture
  assert.equal((await state(p)).presses, presses + 1, `one press for the tap at ${point}`);
}

const settled = (p = page) => p.evaluate(() => window.Module.brumewickData.settled());

const figures = {};

test("a first visit: consent, a cell, a run, within the size and time budgets", async () => {
  const navigation = Date.now();
  await page.goto(url);
  figures.firstFrameColdMs = await firstFrame(page);
  figures.loadWallMs = Date.now() - navigation;
  assert.equal((await state()).scene, "LoadAd");

  // Nothing scrolls or zooms: the page is exactly the viewport.
  const layout = await page.evaluate(() => ({
    scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight,
    w: innerWidth, h: innerHeight, touchAction: getComputedStyle(document.getElementById("canvas")).touchAction,
    userSelect: getComputedStyle(document.body).userSelect,
  }));
  assert.deepEqual([layout.scrollW, layout.scrollH], [layout.w, layout.h]);
  const canvas = await page.locator("#canvas").boundingBox();
  assert.deepEqual([canvas.x, canvas.y, canvas.width, canvas.height], [0, 0, layout.w, layout.h], "the canvas fills the page");
  assert.equal(layout.touchAction, "none");
  assert.equal(layout.userSelect, "none");

  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, "web-consent.png") });
  await tap(page, CONSENT_ACCEPT);
  let s = await waitFor(page, (v) => v.scene === "Game", "the game scene after the consent");
  assert.equal(s.stored.startnpa, 1);
  const moneyBefore = s.many;
  // The reminder the game scheduled at its start reaches the worker (notifications are allowed).
  await page.waitForFunction(() => window.Module.brumewickReminders.handed().length > 0, null, { timeout: 10000 });
  handed = await page.evaluate(() => window.Module.brumewickReminders.handed());

  await tap(page, FUEL_PAGE);
  await tap(page, URANIUM);
  await waitFor(page, (v) => v.idCelsShop === 1, "the uranium cell picked");
  await tap(page, SLOT_2_4);
  s = await waitFor(page, (v) => v.celsMap[SLOT_INDEX] === 1, "the cell placed at row 2, column 4");
  assert.ok(s.many < moneyBefore, "the cell was paid for");

  await tap(page, SHOP_CLOSE);
  await waitFor(page, (v) => v.pause === false, "the reactor running");
  s = await waitFor(page, (v) => v.energy > 0, "energy from the running reactor", 10000);
  // What drawing costs while the reactor runs and its bars move.
  await page.waitForTimeout(2000);
  const a = await state();
  await page.waitForTimeout(2000);
  const b = await state();
  figures.runningFrames = b.frames - a.frames;
  figures.runningDraws = b.draws - a.draws;
  figures.runningMsPerDraw = b.draws > a.draws ? (b.drawMs - a.drawMs) / (b.draws - a.draws) : 0;
  figures.firstDrawsMs = a.drawMs;

  // The first visit's files as the server sent them (compressed where the browser takes it;
  // delivery.test.mjs holds the visit to its tighter budget).
  counting = false;
  const sent = firstVisit.reduce((sum, [, bytes]) => sum + bytes, 0);
  figures.firstVisitFiles = firstVisit.map(([path]) => path).sort();
  figures.firstVisitSentBytes = sent;
  assert.ok(sent <= 3 * 1024 * 1024, `a first visit sent ${sent} bytes, over 3 MB`);
});

test("the progress is kept across a reload", async () => {
  await tap(page, PAUSE);
  const before = await waitFor(page, (v) => v.pause === true, "the reactor paused");
  await page.waitForTimeout(1200);  // a tick that had begun has ended and saved
  const kept = await state();
  await settled();
  await page.reload();
  await firstFrame(page);
  const s = await waitFor(page, (v) => v.scene === "Game", "the game scene after the reload (consent answered)");
  assert.equal(s.celsMap[SLOT_INDEX], 1);
  assert.deepEqual(s.celsMap, kept.celsMap);
  assert.equal(s.many, kept.many);
  assert.equal(s.energy, kept.energy);
  assert.ok(before.energy > 0);
  assert.equal(s.stored.startnpa, 1);
});

test("the database holds whole files only: the save parses, no temporary file is stored", async () => {
  await settled();
  const stored = await page.evaluate(
    () =>
      new Promise((done, fail) => {
        const open = indexedDB.open("/data");
        open.onerror = () => fail(String(open.error));
        open.onsuccess = () => {
          const store = open.result.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA");
          const files = {};
          store.openCursor().onsuccess = (e) => {
            const c = e.target.result;
            if (!c) return done(files);
            if (c.value.contents) files[c.key] = new TextDecoder().decode(c.value.contents);
            c.continue();
          };
        };
      }),
  );
  const names = Object.keys(stored).sort();
  assert.ok(names.includes("/data/DataH.json"), names.join());
  assert.ok(names.includes("/data/settings.json"), names.join());
  assert.deepEqual(names.filter((n) => n.includes(".tmp")), []);
  for (const n of names) assert.doesNotThrow(() => JSON.parse(stored[n]), n);
  assert.equal(JSON.parse(stored["/data/settings.json"]).startnpa, 1);
});

test("a finger held and dragged is one pointer, pressed until it lifts", async () => {
  // Playwright's touchscreen only taps; the browser's own touch events come through DevTools.
  const cdp = await context.newCDPSession(page);
  const at = async (point) => [{ ...(await onPage(page, point)), id: 1 }];
  const touch = async (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: await points });
  const { presses } = await state();
  // On the grid's empty middle with the reactor paused: nothing here acts on a press.
  await touch("touchStart", at([270, 471]));
  await page.waitForTimeout(700);  // a press-and-hold, well past any tap
  let s = await state();
  assert.equal(s.pressed, true, "still pressed while the finger stays");
  await touch("touchMove", at([300, 521]));
  await touch("touchMove", at([330, 571]));
  s = await waitFor(page, (v) => Math.abs(v.pointer[0] - 330) < 2 && Math.abs(v.pointer[1] - 571) < 2, "the pointer following the finger");
  assert.equal(s.pressed, true);
  await touch("touchEnd", []);
  s = await waitFor(page, (v) => v.pressed === false, "the press released when the finger lifts");
  assert.equal(s.presses, presses + 1, "the whole gesture is one press");
  await cdp.detach();
});

test("a mouse click is one press as well", async () => {
  const { presses } = await state();
  const at = await onPage(page, [270, 471]);  // the grid's empty middle, the reactor paused
  await page.mouse.click(at.x, at.y);
  const s = await waitFor(page, (v) => v.presses > presses && v.pressed === false, "the click handed to the game");
  assert.equal(s.presses, presses + 1);
  assert.ok(Math.abs(s.pointer[0] - 270) < 2 && Math.abs(s.pointer[1] - 471) < 2, `the click at its place: ${s.pointer}`);
});

test("the service worker keeps the reminder the game handed it, for its time", async () => {
  assert.ok(handed.length >= 1, "the game's reminder went to the worker");
  const kept = await page.evaluate(
    () =>
      new Promise((done) => {
        navigator.serviceWorker.ready.then((r) => {
          const channel = new MessageChannel();
          channel.port1.onmessage = (e) => done(e.data);
          r.active.postMessage({ type: "brumewick-reminders" }, [channel.port2]);
        });
      }),
  );
  assert.ok(kept.reminders.some((r) => r.title === handed[0].title && r.at === handed[0].at), JSON.stringify(kept));
  assert.ok(handed[0].at > Date.now(), "the reminder is due later");
});

test("idle in the game scene, nothing is drawn", async () => {
  // The bars come to rest, and the advertisements the reload asked for have loaded (2 s).
  await page.waitForTimeout(3000);
  const a = await state();
  await page.waitForTimeout(2000);
  const b = await state();
  figures.idleFrames = b.frames - a.frames;
  figures.idleDraws = b.draws - a.draws;
  assert.ok(b.frames > a.frames, "the loop runs");
  assert.equal(b.draws - a.draws, 0, "no picture drawn while nothing moves");
});

test("offline, the game still starts from the service worker's copy", async () => {
  const kept = await state();
  await context.setOffline(true);
  try {
    await page.reload();
    figures.firstFrameOfflineMs = await firstFrame(page);
    const s = await waitFor(page, (v) => v.scene === "Game", "the game scene offline");
    assert.deepEqual(s.celsMap, kept.celsMap);
    const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
    assert.ok(controlled, "the page is served by the service worker");
  } finally {
    await context.setOffline(false);
  }
});

test("a second tab says the game is open in another tab and writes nothing", async () => {
  const kept = await state();
  const second = await context.newPage();
  try {
    await second.goto(url);
    await second.waitForFunction(() => /open in another tab/.test(document.getElementById("message")?.textContent || ""),
      null, { timeout: 20000 });
    const stats = await second.evaluate(() => window.Module.brumewickData.stats());
    assert.equal(stats.lock, "inUse");
    assert.equal(stats.copies, 0);
    assert.equal((await state(second)).scene, "");
  } finally {
    await second.close();
  }
  // The first tab still has its game, and a reload finds it unchanged.
  await settled();
  await page.reload();
  await firstFrame(page);
  const s = await waitFor(page, (v) => v.scene === "Game", "the game scene after the second tab");
  assert.deepEqual(s.celsMap, kept.celsMap);
  assert.equal(s.many, kept.many);
});

test("a new version of the page replaces the old cache", async () => {
  const cacheNames = () => page.evaluate(() => caches.keys());
  const version = readFileSync(join(dist, "version.txt"), "utf8").trim();
  assert.deepEqual(await cacheNames(), [`brumewick-${version}`]);
  // A new build: another version in the worker, another page.
  const next = `${version}-next`;
  const sw = readFileSync(join(dist, "sw.js"), "utf8");
  writeFileSync(join(dist, "sw.js"), sw.replace(`const VERSION = "${version}"`, `const VERSION = "${next}"`));
  writeFileSync(join(dist, "index.html"), readFileSync(join(dist, "index.html"), "utf8").replace("</body>", "<!-- next -->\n</body>"));
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  const end = Date.now() + 15000;
  let names = await cacheNames();
  while (Date.now() < end && names.join() !== `brumewick-${next}`) {
    await page.waitForTimeout(100);
    names = await cacheNames();
  }
  assert.deepEqual(names, [`brumewick-${next}`], "only the new version's cache is left");
  // Offline, the page comes from the new cache, and the game keeps its progress.
  const kept = await state();
  await context.setOffline(true);
  try {
    await page.reload();
    await firstFrame(page);
    assert.match(await page.content(), /<!-- next -->/);
    const s = await waitFor(page, (v) => v.scene === "Game", "the game scene from the new version");
    assert.deepEqual(s.celsMap, kept.celsMap);
  } finally {
    await context.setOffline(false);
  }
});

test("without WebGL the game is drawn in software, filling the canvas", async () => {
  const plain = await chromium.launch({ executablePath: findChromium(), headless: true, args: [...BROWSER_ARGS, "--disable-3d-apis"] });
  try {
    const p = await (await plain.newContext(PHONE)).newPage();
    const said = [];
    p.on("console", (m) => said.push(m.text()));
    await p.goto(url);
    await firstFrame(p);
    assert.ok(said.some((t) => /no WebGL/.test(t)), said.join("\n"));
    // One canvas pixel a CSS pixel, and the consent's green button where the screen puts it:
    // the picture fills the canvas, not a corner of it.
    const at = await onPage(p, [110, 560]);  // the accept button's left end, clear of its text
    const seen = await p.evaluate(([x, y]) => {
      const canvas = document.getElementById("canvas");
      const copy = document.createElement("canvas");
      copy.width = canvas.width;
      copy.height = canvas.height;
      const c = copy.getContext("2d");
      c.drawImage(canvas, 0, 0);
      return { width: canvas.width, css: canvas.clientWidth, pixel: Array.from(c.getImageData(x, y, 1, 1).data) };
    }, [Math.round(at.x), Math.round(at.y)]);
    assert.equal(seen.width, seen.css);
    const [r, g, b] = seen.pixel;
    assert.ok(g > r + 40 && g > b + 40, `the button's green at the button: ${seen.pixel}`);
    await tap(p, CONSENT_ACCEPT);
    await waitFor(p, (v) => v.scene === "Game", "the game scene after the consent");
  } finally {
    await plain.close();
  }
});

test("a screenshot of the game scene", async () => {
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, "web-game.png") });
  const warm = await browser.newContext({ viewport: CLASSIC_PHONE, isMobile: true, hasTouch: true });
  // A second visit in a fresh profile measures the first frame again, without a compile cache.
  const p = await warm.newPage();
  await p.goto(url);
  figures.firstFrameFreshProfileMs = await firstFrame(p);
  // Without leave to notify, the reminder is kept and listed only, as on the desktop.
  await tap(p, CONSENT_ACCEPT);
  const s = await waitFor(p, (v) => v.scene === "Game" && v.reminders.length > 0, "the reminder kept in the data folder");
  assert.equal(await p.evaluate(() => Notification.permission), "default");
  assert.deepEqual(await p.evaluate(() => window.Module.brumewickReminders.handed()), []);
  assert.equal(await p.evaluate(() => window.Module.brumewickReminders.waiting().length), s.reminders.length);
  await warm.close();
  keepFigures(join(shots, "web-figures.json"), figures);
  console.log(`web figures: ${JSON.stringify(figures)}`);
});

// The settings' privacy control shows the game's own page in the canvas: leafed on, then closed.
test("the privacy control shows the game's own page", async () => {
  await tap(page, [515, 20]);  // the settings
  await tap(page, [270, 622]);  // their privacy control
  await waitFor(page, (v) => v.privacyPage === 1, "the privacy page's first page");
  await page.screenshot({ path: join(shots, "web-privacy.png") });
  await tap(page, [422, 760]);  // next
  await waitFor(page, (v) => v.privacyPage === 2, "its second page");
  await tap(page, [270, 760]);  // close
  await waitFor(page, (v) => v.privacyPage === 0, "the page closed");
  await tap(page, [460, 242]);  // the settings' close
});

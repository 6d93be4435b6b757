// The page's running costs on a phone's budget, in Debian's Chromium with the processor slowed
// four times: the loop rests while nothing changes (and not at all in a hidden tab, whose game
// time catches up when it shows), the busy grid runs with its cells wearing out and the planner
// forecasting without a long task (and a forecast, in slices on the game's own thread, leaves the
// player's game as it was), and the WebAssembly memory stays as it started over an hour of play.
// Run by `make test-web`.
//
// BRUMEWICK_WEB_DIST names the page's folder (default build/web/dist); BRUMEWICK_WEB_SHOTS the
// folder for the figures (default build/web): web-figures-runtime.json.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { availableParallelism, cpus, loadavg } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serve } from "../../frontends/web/serve.mjs";
import { BROWSER_ARGS, findChromium, gameState, onPage, waitFor } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const dist = resolve(process.env.BRUMEWICK_WEB_DIST || join(root, "build/web/dist"));
const shots = resolve(process.env.BRUMEWICK_WEB_SHOTS || join(root, "build/web"));
const busyGrid = readFileSync(join(root, "bench/data/busy_grid/DataH.json"), "utf8");

// Where the controls are on the logical screen (src/app: ConsentUi.cpp, SettingsUi.cpp, HomeUi.cpp, ReactorUi.cpp).
const CONSENT_ACCEPT = [270, 580];
const PAUSE = [34, 798];  // pauses and resumes the reactor
const ONE_TICK = [94, 798];  // one tick while paused

// The goals, and what the page's loop promises.
const THROTTLE = 4;
const IDLE_BUSY_SHARE = 0.02;    // of the throttled main thread, idle in the game scene
const LONGEST_TASK_MS = 50;
const RESTING_WAKES_PER_SECOND = 5;  // once still for a while: web::FramePacer::kDeepRestWakeMs
const CONTENDED_LOAD_PER_CORE = 1.5;  // more runnable work than this a core: timings are the machine's
// With fewer cores than this, the browser's own processes (its software GL among them) share the
// page's core, so the timings below are the machine's too: recorded and said, not judged.
const FEWEST_CORES_JUDGED = 4;
// The cores this test may run on (its affinity, not the machine's count) and the runnable work a
// core: a machine too small or too busy to judge the page's own timings on.
function machine() {
  const cores = typeof availableParallelism === "function" ? availableParallelism() : cpus().length;
  const load = loadavg()[0] / cores;
  return { cores, load, contended: cores < FEWEST_CORES_JUDGED || load > CONTENDED_LOAD_PER_CORE };
}
const MEMORY_BYTES = 32 * 1024 * 1024;
const SLICE_BUDGET_MS = 4;       // planner::ForecastWorker::kSliceBudget, of the page's clock

// The width the running costs have always been measured at (390 CSS px), in the 9:16 shape where
// the game keeps its 540 x 960 screen and these tests' coordinates hold.
const PHONE = { viewport: { width: 390, height: 693 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: "en-US" };

let server, url, browser;
const figures = {};

before(async () => {
  ({ server, url } = await serve(dist, 0, "127.0.0.1"));
  browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: BROWSER_ARGS });
});

after(async () => {
  mkdirSync(shots, { recursive: true });
  writeFileSync(join(shots, "web-figures-runtime.json"), JSON.stringify(figures, null, 2) + "\n");
  console.log(`runtime figures: ${JSON.stringify(figures)}`);
  await browser?.close();
  server?.close();
});

const state = gameState;

async function tap(p, point) {
  const at = await onPage(p, point);
  await p.touchscreen.tap(at.x, at.y);
  await p.waitForTimeout(100);
}

// A fresh phone with the consent answered, in the game scene (the shop open, the reactor paused),
// its main thread slowed; with `save`, the game reloaded from that save file.
async function openGame(save) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  page.on("console", (m) => {
    if (m.type() === "error") console.log(`page error: ${m.text()}`);
  });
  page.on("pageerror", (e) => console.log(`page exception: ${e}`));
  const firstFrame = () =>
    page.waitForFunction(() => window.Module?.brumewickPage?.firstFrameMs() != null, null, { timeout: 30000 });
  await page.goto(url);
  await firstFrame();
  await tap(page, CONSENT_ACCEPT);
  await waitFor(page, (v) => v.scene === "Game", "the game scene after the consent");
  if (save) {
    await page.evaluate(() => window.Module.brumewickData.settled());
    await page.evaluate(
      (text) =>
        new Promise((done, fail) => {
          FS.writeFile("/data/DataH.json", text);
          FS.syncfs(false, (err) => (err ? fail(String(err)) : done()));
        }),
      save,
    );
    await page.reload();
    await firstFrame();
    await waitFor(page, (v) => v.scene === "Game" && v.celsMap.some((id) => id > 0), "the game from the save", 30000);
  }
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: THROTTLE });
  return { context, page, cdp };
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return Object.fromEntries(metrics.filter((m) => ["TaskDuration", "ScriptDuration", "Timestamp"].includes(m.name)).map((m) => [m.name, m.value]));
}

// The main thread's busy share over `ms` of the page's life, and the page's own counts.
async function busyOver(page, cdp, ms) {
  const a = await taskSeconds(cdp);
  const sa = await state(page);
  await page.waitForTimeout(ms);
  const b = await taskSeconds(cdp);
  const sb = await state(page);
  const seconds = b.Timestamp - a.Timestamp;
  return {
    seconds,
    busy: (b.TaskDuration - a.TaskDuration) / seconds,
    script: (b.ScriptDuration - a.ScriptDuration) / seconds,
    wakesPerSecond: (sb.wakes - sa.wakes) / seconds,
    framesPerSecond: (sb.frames - sa.frames) / seconds,
    draws: sb.draws - sa.draws,
    gameMs: sb.gameMs - sa.gameMs,
    // The page's own time per wake: the engine's frames, and looking for a change to draw.
    msPerWake: (sb.wakeMs - sa.wakeMs) / Math.max(1, sb.wakes - sa.wakes),
    frameMsPerWake: (sb.frameMs - sa.frameMs) / Math.max(1, sb.wakes - sa.wakes),
    lookMsPerWake: (sb.lookMs - sa.lookMs) / Math.max(1, sb.wakes - sa.wakes),
  };
}

const round = (v, digits = 4) => Number(v.toFixed(digits));

test("idle in the game scene the loop rests: five wakes a second once still, a sliver of a slowed thread", async () => {
  const { context, page, cdp } = await openGame();
  try {
    // The advertisements load (2 s), the bars come to rest, the loop falls quiet: ten wakes a
    // second, and two seconds later five.
    await page.waitForTimeout(7000);
    // The share is the page's own cost plus whatever the machine's load adds to it: the quietest
    // of up to five windows is the page's.
    const windows = [];
    for (let k = 0; k < 5; k++) {
      windows.push(await busyOver(page, cdp, 6000));
      if (windows[k].busy <= IDLE_BUSY_SHARE) break;
    }
    const idle = windows.reduce((a, b) => (b.busy < a.busy ? b : a));
    figures.idleBusyShareWindows = windows.map((w) => round(w.busy));
    figures.idleBusyShare = round(idle.busy);
    figures.idleScriptShare = round(idle.script);
    figures.idleWakesPerSecond = round(idle.wakesPerSecond, 2);
    figures.idleFramesPerSecond = round(idle.framesPerSecond, 2);
    figures.idleMsPerWake = round(idle.msPerWake, 3);
    figures.idleFrameMsPerWake = round(idle.frameMsPerWake, 3);
    figures.idleLookMsPerWake = round(idle.lookMsPerWake, 3);
    assert.equal(idle.draws, 0, "nothing drawn while nothing changes");
    assert.ok(idle.wakesPerSecond <= RESTING_WAKES_PER_SECOND + 1, `the loop woke ${idle.wakesPerSecond} times a second`);
    // The game's time keeps up with the clock all the same: frames of 1/60 s, caught up each wake.
    assert.ok(Math.abs(idle.framesPerSecond - 60) < 3, `${idle.framesPerSecond} game frames a second`);
    assert.ok(Math.abs(idle.gameMs - idle.seconds * 1000) < 250, `${idle.gameMs} ms of game time in ${idle.seconds} s`);
    // A machine busy with other work stretches every task the page runs; there the share is
    // recorded and said, not judged (the wakes above are judged everywhere).
    const idleMachine = machine();
    figures.idleMachineLoadPerCore = round(idleMachine.load, 2);
    figures.idleMachineCores = idleMachine.cores;
    const said = `idle, the main thread is busy ${(idle.busy * 100).toFixed(2)} % of the time`;
    if (idle.busy > IDLE_BUSY_SHARE && idleMachine.contended) {
      figures.idleBusyShareJudged = false;
      console.log(`${said}, over the goal, on ${idleMachine.cores} cores loaded ${idleMachine.load.toFixed(2)} a core: not judged`);
    } else {
      figures.idleBusyShareJudged = true;
      assert.ok(idle.busy <= IDLE_BUSY_SHARE, said);
    }

    // A tap wakes the loop at once: the press reaches the game within a few animation frames.
    const { presses } = await state(page);
    const at = await onPage(page, [270, 471]);  // the grid's empty middle
    const tapped = Date.now();
    await page.touchscreen.tap(at.x, at.y);
    await waitFor(page, (v) => v.presses === presses + 1, "the tap handed to the game", 5000);
    figures.tapToGameMs = Date.now() - tapped;
  } finally {
    await context.close();
  }
});

test("a hidden tab does not wake; shown again, its game time catches up at once", async () => {
  const { context, page, cdp } = await openGame();
  try {
    await page.waitForTimeout(3000);
    // Headless Chromium shows every tab: the page is told it is hidden as a browser tells it.
    const hide = (hidden) =>
      page.evaluate((h) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    // The game's time and the page's clock, read together.
    const both = () => page.evaluate(() => ({ now: performance.now(), ...window.Module.brumewickState() }));
    const awake = await both();
    await hide(true);
    await page.waitForTimeout(200);  // a wake already asked for may still come
    const a = await both();
    const floor = await taskSeconds(cdp);
    await page.waitForTimeout(3000);
    const b = await both();
    const floorEnd = await taskSeconds(cdp);
    // What the page costs with its loop asleep: the browser's own share, for the idle figure.
    figures.hiddenBusyShare = round((floorEnd.TaskDuration - floor.TaskDuration) / (floorEnd.Timestamp - floor.Timestamp));
    figures.hiddenWakes = b.wakes - a.wakes;
    assert.equal(b.wakes, a.wakes, "no wake while hidden");
    assert.equal(b.gameMs, a.gameMs);
    await hide(false);
    await waitFor(page, (v) => v.wakes > b.wakes, "a wake once shown", 2000);
    const c = await both();
    // The first wake once shown made up all of the hidden time: the game's time is the clock's
    // again, less at most a resting wake and a frame.
    figures.hiddenGameMsMadeUp = round(c.gameMs - b.gameMs, 1);
    const behind = c.now - c.gameMs - (awake.now - awake.gameMs);
    figures.hiddenGameMsBehindAfterShowing = round(behind, 1);
    assert.ok(Math.abs(behind) < 150, `the game is ${behind} ms further behind the clock once shown than before`);
  } finally {
    await context.close();
  }
});

test("the busy grid runs, cells wear out and the planner forecasts: no forecast makes a long task", async () => {
  const { context, page, cdp } = await openGame(busyGrid);
  try {
    await page.evaluate(() => {
      window.brumewickLongTasks = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.brumewickLongTasks.push([e.startTime, e.duration]);
      }).observe({ type: "longtask" });
    });
    await page.evaluate(() => window.Module._brumewick_forget_longest_wake());
    const before = await state(page);
    const windowFrom = await page.evaluate(() => performance.now());
    await tap(page, PAUSE);
    await waitFor(page, (v) => v.pause === false, "the reactor running");
    const run = await busyOver(page, cdp, 20000);
    const after = await state(page);
    // (An observer may still be handed the long tasks of the page's loading: those are not play.)
    const longTasks = (await page.evaluate(() => window.brumewickLongTasks)).filter(([at]) => at >= windowFrom).map(([, ms]) => ms);
    figures.busyGridForecasts = after.forecasts - before.forecasts;
    figures.busyGridSlices = after.slices - before.slices;
    figures.busyGridLongestSliceMs = round(after.longestSliceMs, 2);
    figures.busyGridMeanSliceMs = round((after.sliceMs - before.sliceMs) / Math.max(1, after.slices - before.slices), 2);
    figures.busyGridMsPerWake = round(run.msPerWake, 3);
    figures.busyGridDrawsPerSecond = round(run.draws / run.seconds, 2);
    figures.busyGridMsPerDraw = round((after.drawMs - before.drawMs) / Math.max(1, after.draws - before.draws), 2);
    figures.busyGridLongestWake = after.longestWake;
    figures.busyGridLongestStartSliceMs = round(after.longestStartSliceMs, 2);
    figures.busyGridLongestEndSliceMs = round(after.longestEndSliceMs, 2);
    figures.busyGridLongTasksMs = longTasks.map((d) => Math.round(d));
    figures.busyGridLongestTaskMs = longTasks.length ? Math.round(Math.max(...longTasks)) : 0;
    figures.busyGridBusyShare = round(run.busy);
    figures.busyGridWornOut = before.celsMap.filter((id, k) => id > 0 && after.celsMap[k] !== id).length;
    assert.ok(figures.busyGridForecasts >= 2, `${figures.busyGridForecasts} forecasts ran`);
    assert.ok(figures.busyGridWornOut > 0, "cells wore out");
    // The forecasts run in tasks of their own, never inside a frame's, each one a slice the page
    // timed itself: a few milliseconds, the start and the end of a copy's scene (each one piece)
    // the longest. Those are the forecast's share of the long tasks: none over the goal.
    assert.equal(after.longestWake.sliceMs, 0, "no slice ran inside a frame's task");
    assert.ok(after.longestSliceMs <= LONGEST_TASK_MS, `a slice of a forecast took ${after.longestSliceMs} ms`);
    assert.ok(figures.busyGridMeanSliceMs <= 3 * SLICE_BUDGET_MS, `slices of ${figures.busyGridMeanSliceMs} ms on average`);
    // A picture drawn for the first time is rasterised in the frame that shows it: the pictures a
    // slot turns into by itself (a spent cell's, an empty slot's, an atom cell's) are rasterised
    // ahead, one in a frame that draws no new picture, so that cells wearing out all at once
    // never draw several of them in one frame.
    figures.busyGridMostPicturesInAWake = after.mostPicturesInAWake;
    figures.busyGridLongestPicturesMs = round(after.longestPicturesMs, 2);
    assert.ok(after.mostPicturesInAWake <= 1, `a wake rasterised ${after.mostPicturesInAWake} pictures`);
    // The frames' own tasks: cells wearing out in one tick make one save between them, and the
    // pictures they turn into are ready, so no task passes the goal. A machine busy with other work
    // stretches every task: there the long ones are recorded and said, not judged.
    const busyMachine = machine();
    figures.busyGridMachineLoadPerCore = round(busyMachine.load, 2);
    figures.busyGridMachineCores = busyMachine.cores;
    const tasks = `frames' tasks of ${figures.busyGridLongTasksMs} ms (the longest wake: ${JSON.stringify(after.longestWake)})`;
    if (figures.busyGridLongestTaskMs > LONGEST_TASK_MS && busyMachine.contended) {
      figures.busyGridLongTasksJudged = false;
      console.log(`${tasks}, over the goal, on ${busyMachine.cores} cores loaded ${busyMachine.load.toFixed(2)} a core: not judged`);
    } else {
      figures.busyGridLongTasksJudged = true;
      assert.ok(figures.busyGridLongestTaskMs <= LONGEST_TASK_MS, tasks);
    }
  } finally {
    await context.close();
  }
});

// A forecast runs a whole game scene of its own, and the page has no threads: it runs in slices
// on the game's own thread, between the player's frames. Its copy stands on an engine of its own,
// so the player's game reads, draws and saves as it was, the copy's scene wholly apart.
test("a forecast on the game's own thread leaves the player's game as it was", async () => {
  const { context, page } = await openGame(busyGrid);
  try {
    const KEPT = ["scene", "celsMap", "hp", "many", "atommany", "energy", "maxEnergy", "tempReactor", "maxtempReactor",
                  "pause", "pausetap", "pp", "idCelsShop", "lvlupdate", "lvlBater", "textMany", "textEnergy",
                  "textTempReaktor", "textAtommany", "GameOver", "guide", "stored"];
    const kept = (v) => Object.fromEntries(KEPT.map((k) => [k, v[k]]));
    const paused = await state(page);
    assert.equal(paused.pause, true, "the reactor paused");
    // One tick by hand changes the grid, so the planner asks for a forecast of the new one.
    await tap(page, ONE_TICK);
    await waitFor(page, (v) => JSON.stringify(v.hp) !== JSON.stringify(paused.hp), "the tick by hand");
    const before = await state(page);
    const done = await waitFor(page, (v) => v.forecasts > before.forecasts, "the forecast of the ticked grid", 60000);
    assert.ok(done.slices > before.slices, "the forecast ran in slices on the game's thread");
    const after = await state(page);
    assert.deepEqual(kept(after), kept(before), "the player's game after the forecast");
    // What it saves is the player's game, not the copy's.
    const saved = JSON.parse(await page.evaluate(() => FS.readFile("/data/DataH.json", { encoding: "utf8" })));
    assert.equal(saved.many, after.many);
    assert.deepEqual(saved.qMap, after.celsMap);
  } finally {
    await context.close();
  }
});

test("an hour of the busy grid with its forecasts leaves the memory as it started", async () => {
  const { context, page, cdp } = await openGame(busyGrid);
  try {
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await tap(page, PAUSE);
    const start = await waitFor(page, (v) => v.pause === false, "the reactor running");
    figures.memoryAtStartBytes = start.memoryBytes;
    await page.evaluate(() => window.Module._brumewick_run_ahead(3600));
    const end = await waitFor(page, (v) => v.gameMs - start.gameMs >= 3600 * 1000, "an hour of game time", 240000);
    figures.memoryAfterAnHourBytes = end.memoryBytes;
    figures.hourForecasts = end.forecasts - start.forecasts;
    figures.hourGameSeconds = round((end.gameMs - start.gameMs) / 1000, 1);
    assert.ok(figures.hourForecasts >= 60, `${figures.hourForecasts} forecasts in the hour`);
    assert.equal(start.memoryBytes, MEMORY_BYTES);
    assert.equal(end.memoryBytes, MEMORY_BYTES, "the memory did not grow");
  } finally {
    await context.close();
  }
});

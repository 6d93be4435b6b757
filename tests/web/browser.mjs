// What every browser test shares: how it starts Chromium, where its figures go, how it reads the
// game and finds a point of its screen on the page.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname } from "node:path";
import { after, before } from "node:test";
import { chromium } from "playwright-core";

import { serve } from "../../frontends/web/serve.mjs";

// Chromium from PATH (or BRUMEWICK_CHROMIUM): the one Debian installs; Playwright downloads none.
export function findChromium() {
  if (process.env.BRUMEWICK_CHROMIUM) return process.env.BRUMEWICK_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (scripts/bootstrap web installs Debian's)");
}

export const BROWSER_ARGS = [
  "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
  "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
];

// The page's folder served on a free local port, and a headless Chromium to visit it.
export async function serveAndLaunch(dist) {
  const { server, url } = await serve(dist, 0, "127.0.0.1");
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: BROWSER_ARGS });
  return { server, url, browser };
}

// The same for a file of tests: served and started before its first test (its screenshot folder
// made), both stopped after its last; the object holds `url` and `browser` once they are up.
export function servedForTheseTests(dist, shots) {
  const run = {};
  before(async () => {
    Object.assign(run, await serveAndLaunch(dist));
    mkdirSync(shots, { recursive: true });
  });
  after(async () => {
    await run.browser?.close();
    run.server?.close();
  });
  return run;
}

// Adds a test's figures to build/web/web-figures.json, keeping the other tests' (under `key`,
// or beside them at the top with none).
export function keepFigures(file, figures, key = null) {
  let all = {};
  try {
    all = JSON.parse(readFileSync(file, "utf8"));
  } catch {
    // none yet, or unreadable: started afresh
  }
  if (key) all[key] = figures;
  else Object.assign(all, figures);
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, JSON.stringify(all, null, 2) + "\n");
}

// The logical screen (src/app: the scenes are laid out on it) of a 9:16 page, where the tests'
// coordinates are. A taller page lays the game out on a taller screen (phone.test.mjs).
export const LOGICAL = { width: 540, height: 960 };
// A 9:16 phone's page (480 x 853 CSS px; the logical screen stays 540 x 960).
export const CLASSIC_PHONE = { width: 480, height: 853 };

// The game's state as the page's tests read it (Module.brumewickState()).
export const gameState = (p) => p.evaluate(() => window.Module.brumewickState());

// The state once `check` holds, read every 50 ms; fails with the last one read after `timeout`.
export async function waitFor(p, check, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await gameState(p);
    if (check(last)) return last;
    await p.waitForTimeout(50);
  }
  assert.fail(`timed out waiting for ${what}; the state: ${JSON.stringify(last)}`);
}

// Where a point of the logical screen lies on the page: the screen is fitted into the canvas as
// large as it goes and centred, with borders where the shapes differ (as sdl::Viewport does).
// The screen's height is the game's (state.screen), 960 before it has started.
export async function onPage(p, [x, y]) {
  const box = await p.locator("#canvas").boundingBox();
  const shown = await gameState(p);
  const height = shown.screen ? shown.screen[1] : LOGICAL.height;
  const scale = Math.min(box.width / LOGICAL.width, box.height / height);
  const left = box.x + (box.width - LOGICAL.width * scale) / 2;
  const top = box.y + (box.height - height * scale) / 2;
  return { x: left + x * scale, y: top + y * scale };
}

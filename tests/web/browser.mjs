// What every browser test shares: how it starts Chromium, where its figures go.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname } from "node:path";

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

// What every browser test starts Chromium with.
import { execFileSync } from "node:child_process";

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

// How the page reaches a phone: what the server sends (compressed copies, cache lifetimes), what a
// first visit costs on the wire and how long its first frame takes on a slower processor, the
// loading bar and the failure message in the browser's language, and the icons an installed app
// shows. Run by `make test-web`.
//
// BRUMEWICK_WEB_DIST names the page's folder (default build/web/dist); BRUMEWICK_WEB_SHOTS the
// folder for the screenshots and the figures (default build/web; the figures go under "delivery"
// in web-figures.json).
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { cpSync, existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serve } from "../../frontends/web/serve.mjs";
import { BROWSER_ARGS, CLASSIC_PHONE, findChromium, keepFigures } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const built = resolve(process.env.BRUMEWICK_WEB_DIST || join(root, "build/web/dist"));
const dist = mkdtempSync(join(tmpdir(), "brumewick-delivery-"));
cpSync(built, dist, { recursive: true, preserveTimestamps: true });  // compressed copies stay current
const shots = resolve(process.env.BRUMEWICK_WEB_SHOTS || join(root, "build/web"));
const version = readFileSync(join(dist, "version.txt"), "utf8").trim();
const LARGE = ["brumewick.js", "brumewick.wasm", "brumewick.data"];
const FIRST_VISIT_BUDGET = 1000 * 1000;  // bytes on the wire, the worker's copy included

const phone = (locale) => ({ viewport: CLASSIC_PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale });

let server, url, browser;
let served = [];  // [path, encoding, bytes, accepted] of every answer with a body, while counting
let counting = false;
const figures = {};

before(async () => {
  ({ server, url } = await serve(dist, 0, "127.0.0.1", (path, file, sent) => {
    if (counting) served.push([path, sent.encoding, sent.bytes, sent.accepted]);
  }));
  browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: BROWSER_ARGS });
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(dist, { recursive: true, force: true });
  keepFigures(join(shots, "web-figures.json"), figures, "delivery");
  console.log(`delivery figures: ${JSON.stringify(figures)}`);
});

async function newPage(locale = "en-US") {
  const context = await browser.newContext(phone(locale));
  const page = await context.newPage();
  page.on("pageerror", (e) => console.log(`page exception: ${e}`));
  return { context, page };
}

async function firstFrame(p, timeout = 30000) {
  await p.waitForFunction(() => window.Module?.brumewickPage?.firstFrameMs() != null, null, { timeout });
  return p.evaluate(() => window.Module.brumewickPage.firstFrameMs());
}

// One request to the server as a plain client makes it: the status, the headers, the body's length.
function get(path, headers = {}) {
  return new Promise((done, fail) => {
    const r = request(new URL(path, url), { headers }, (res) => {
      let length = 0;
      res.on("data", (part) => (length += part.length));
      res.on("end", () => done({ status: res.statusCode, headers: res.headers, length }));
    });
    r.on("error", fail);
    r.end();
  });
}

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
const size = (f) => statSync(join(dist, f)).size;

test("the server sends the compressed copies, with lifetimes by version", async () => {
  const cases = [
    // path, Accept-Encoding, the encoding sent, the cache rule
    [`brumewick.wasm?v=${version}`, "gzip, deflate, br", "br", /immutable/],
    [`brumewick.wasm?v=${version}`, "gzip, deflate", "gzip", /immutable/],
    [`brumewick.wasm?v=${version}`, "", undefined, /immutable/],
    [`brumewick.wasm?v=${version}`, "br;q=0, gzip", "gzip", /immutable/],
    [`brumewick.data?v=${version}`, "br", "br", /immutable/],
    [`brumewick.js?v=${version}`, "gzip", "gzip", /immutable/],
    ["brumewick.js?v=an-older-build", "gzip", "gzip", /^no-cache$/],
    ["brumewick.js", "gzip", "gzip", /^no-cache$/],
    ["", "br", "br", /^no-cache$/],
    ["index.html", "gzip", "gzip", /^no-cache$/],
    ["sw.js", "br", "br", /^no-cache$/],
    ["manifest.webmanifest", "gzip", "gzip", /^no-cache$/],
  ];
  for (const [path, accept, encoding, cache] of cases) {
    const what = `${path || "/"} for "${accept}"`;
    const r = await get(path, accept ? { "Accept-Encoding": accept } : {});
    assert.equal(r.status, 200, what);
    assert.equal(r.headers["content-encoding"], encoding, what);
    assert.equal(r.headers.vary, "Accept-Encoding", what);
    assert.match(r.headers["cache-control"], cache, what);
    const file = (path.split("?")[0] || "index.html") + ({ br: ".br", gzip: ".gz" }[encoding] || "");
    assert.equal(r.length, size(file), `${what}: the body is ${file} as it is`);
    assert.equal(Number(r.headers["content-length"]), r.length, what);
    // Asked again with its tag, it is not sent again.
    const again = await get(path, { "Accept-Encoding": accept, "If-None-Match": r.headers.etag });
    assert.equal(again.status, 304, what);
  }
  // A picture that does not compress is sent as it is, and does not vary.
  const png = await get("icons/icon-48.png", { "Accept-Encoding": "br, gzip" });
  assert.equal(png.headers["content-encoding"], undefined);
  assert.equal(png.headers.vary, undefined);
  // Every compressed copy unpacks to its file.
  for (const f of [...LARGE, "index.html", "sw.js", "manifest.webmanifest"]) {
    const raw = readFileSync(join(dist, f));
    const { gunzipSync, brotliDecompressSync } = await import("node:zlib");
    assert.equal(sha256(gunzipSync(readFileSync(join(dist, f + ".gz")))), sha256(raw), `${f}.gz`);
    if (existsSync(join(dist, f + ".br"))) assert.equal(sha256(brotliDecompressSync(readFileSync(join(dist, f + ".br")))), sha256(raw), `${f}.br`);
  }
});

test("a first visit sends at most 1 MB, and the worker keeps the files unpacked", async () => {
  const { context, page } = await newPage();
  served = [];
  counting = true;
  await page.goto(url);
  figures.firstFrameMs = await firstFrame(page);
  // The visit ends once the worker has its copy of every file.
  const kept = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (!registration.active || registration.active.state !== "activated") await new Promise((r) => setTimeout(r, 50));
    const cache = await caches.open((await caches.keys())[0]);
    const out = {};
    for (const request of await cache.keys()) {
      const bytes = new Uint8Array(await (await cache.match(request)).arrayBuffer());
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
      out[new URL(request.url).pathname.slice(1) + new URL(request.url).search] = Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
    }
    return out;
  });
  await page.waitForTimeout(500);  // anything the browser asks for after the worker settled
  counting = false;
  await context.close();

  for (const f of LARGE) {
    assert.equal(kept[`${f}?v=${version}`], sha256(readFileSync(join(dist, f))), `the worker keeps ${f} as the file itself`);
  }
  assert.equal(kept[""], sha256(readFileSync(join(dist, "index.html"))), "the worker keeps the page");

  const total = served.reduce((sum, [, , bytes]) => sum + bytes, 0);
  figures.acceptEncoding = served.find(([path]) => path === "/brumewick.wasm")?.[3];
  figures.firstVisit = served.map(([path, encoding, bytes]) => ({ path, encoding, bytes }));
  figures.firstVisitBytes = total;
  figures.files = Object.fromEntries(
    [...LARGE, "index.html", "sw.js", "manifest.webmanifest"].map((f) => [
      f, { raw: size(f), gzip: size(f + ".gz"), brotli: existsSync(join(dist, f + ".br")) ? size(f + ".br") : null },
    ]),
  );
  for (const f of LARGE) {
    const sent = served.filter(([path]) => path === "/" + f);
    assert.equal(sent.length, 1, `${f} is sent once: ${JSON.stringify(sent)}`);
    assert.notEqual(sent[0][1], "identity", `${f} is sent compressed`);
  }
  assert.ok(total <= FIRST_VISIT_BUDGET, `a first visit sent ${total} bytes, over ${FIRST_VISIT_BUDGET}: ${JSON.stringify(figures.firstVisit)}`);
  // The same visit for a browser that takes gzip only, from the sizes of the copies it would get.
  const gzipOnly = served.reduce((sum, [path, encoding, bytes]) => {
    const f = path === "/" ? "index.html" : path.slice(1);
    return sum + (encoding === "identity" ? bytes : size(f + ".gz"));
  }, 0);
  figures.firstVisitGzipOnlyBytes = gzipOnly;
  assert.ok(gzipOnly <= FIRST_VISIT_BUDGET, `a first visit would send ${gzipOnly} bytes with gzip alone, over ${FIRST_VISIT_BUDGET}`);
});

test("the first frame with the processor four times slower", async () => {
  // Recorded, not held to a figure: a loaded test machine slows it as much as the throttle does.
  // Once from the server as it is, once over a slow mobile link (Lighthouse's "slow 4G": 150 ms,
  // 1.6 Mbit/s down).
  const links = [
    ["firstFrameCpu4xMs", null],
    ["firstFrameCpu4xSlow4gMs", { offline: false, latency: 150, downloadThroughput: (1.6e6 / 8) * 1.024, uploadThroughput: (750e3 / 8) * 1.024 }],
  ];
  for (const [figure, link] of links) {
    const { context, page } = await newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    if (link) await cdp.send("Network.emulateNetworkConditions", link);
    await page.goto(url);
    figures[figure] = await firstFrame(page, 120000);
    await context.close();
  }
});

const TEXTS = {
  "en-US": { lang: "en", progress: /^Loading… \d+%$/, failed: (f) => `could not be loaded: ${f} did not arrive.`, tab: /open in another tab/ },
  "ru-RU": { lang: "ru", progress: /^Загрузка… \d+\u00A0%$/, failed: (f) => `Не удалось загрузить игру: файл ${f} не получен.`, tab: /уже открыт в другой вкладке/ },
};

test("the loading bar shows how far the download is, in the browser's language", async () => {
  for (const [locale, want] of Object.entries(TEXTS)) {
    const { context, page } = await newPage(locale);
    const cdp = await context.newCDPSession(page);
    // A slow mobile link: about 150 kB a second.
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 40, downloadThroughput: 150 * 1024, uploadThroughput: 50 * 1024 });
    await page.goto(url, { waitUntil: "commit" });
    await page.waitForFunction(() => {
      const p = window.Module?.brumewickLoader?.progress();
      return p && p.arrived > 0.25 * p.total;
    }, null, { timeout: 60000, polling: 50 });
    const seen = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      text: document.getElementById("message").textContent,
      fill: document.querySelector("#progress > div").getBoundingClientRect().width,
      bar: document.getElementById("progress").getBoundingClientRect().width,
      progress: window.Module.brumewickLoader.progress(),
    }));
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, `web-loading-${want.lang}.png`) });
    assert.equal(seen.lang, want.lang, locale);
    assert.match(seen.text, want.progress, locale);
    const percent = Number(seen.text.match(/\d+/)[0]);
    assert.ok(percent > 0 && percent < 100, `${locale}: ${seen.text}`);
    assert.ok(seen.fill > 0.1 * seen.bar && seen.fill < seen.bar, `${locale}: the bar is partly filled: ${JSON.stringify(seen)}`);
    // At full speed the rest comes; the bar goes with the game's first picture.
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await firstFrame(page);
    assert.equal(await page.evaluate(() => document.getElementById("progress").hidden), true, locale);
    await context.close();
  }
});

test("a file that does not arrive is named, in the browser's language", async () => {
  const notFound = (route) => route.fulfill({ status: 404, body: "not found" });
  const cut = (route) => route.abort("connectionreset");
  const another = (route) => route.fulfill({ status: 200, contentType: "text/html", body: "<!doctype html><p>a page in its place</p>" });
  const failures = [
    // the browser's language, the file, how it fails, the screenshot's name
    ["en-US", "brumewick.data", notFound, "web-load-failed-en.png"],
    ["ru-RU", "brumewick.data", cut, "web-load-failed-ru.png"],
    ["en-US", "brumewick.wasm", cut, null],
    ["ru-RU", "brumewick.js", notFound, null],
    ["en-US", "brumewick.data", another, null],
    ["en-US", "brumewick.wasm", another, null],
  ];
  for (const [locale, file, failure, shot] of failures) {
    const what = `${file} in ${locale}`;
    const { context, page } = await newPage(locale);
    await page.route(`**/${file}?*`, failure);
    await page.goto(url);
    await page.waitForFunction(() => window.Module?.brumewickLoader?.progress().failed, null, { timeout: 20000 });
    const seen = await page.evaluate(() => ({
      text: document.getElementById("message").textContent,
      shown: !document.getElementById("message").hidden,
      bar: document.getElementById("progress").hidden,
      failed: window.Module.brumewickLoader.progress().failed,
    }));
    if (shot) await page.screenshot({ path: join(shots, shot) });
    assert.equal(seen.failed, file, what);
    assert.ok(seen.text.includes(TEXTS[locale].failed(file)), `${what}: ${seen.text}`);
    assert.equal(seen.shown, true, what);
    assert.equal(seen.bar, true, `${what}: the bar is gone`);
    await context.close();
  }
});

test("a second tab says so in the browser's language", async () => {
  for (const [locale, want] of Object.entries(TEXTS)) {
    const { context, page } = await newPage(locale);
    await page.goto(url);
    await firstFrame(page);
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForFunction(() => !document.getElementById("message").hidden && /\S/.test(document.getElementById("message").textContent),
      null, { timeout: 20000 });
    await second.waitForFunction(() => window.Module?.brumewickData?.stats().lock === "inUse", null, { timeout: 20000 });
    await second.waitForTimeout(200);
    const text = await second.evaluate(() => document.getElementById("message").textContent);
    assert.match(text, want.tab, locale);
    assert.equal(await second.evaluate(() => document.getElementById("progress").hidden), true, `${locale}: no bar left`);
    await context.close();
  }
});

// The icons: every one the manifest, the page and the worker name is there at its size; those the
// assets hold are theirs byte for byte, the larger ones are the same picture, and the maskable one
// keeps its picture inside the safe circle on a plain ground.
test("the installed app shows the game's icon", async () => {
  const assets = join(root, "assets");
  const manifest = JSON.parse(readFileSync(join(dist, "manifest.webmanifest"), "utf8"));
  assert.deepEqual(readFileSync(join(dist, "icons/icon-48.png")), readFileSync(join(assets, "icons/icon_48.png")));
  assert.deepEqual(readFileSync(join(dist, "icons/icon-256.png")), readFileSync(join(assets, "icons/icon_256.png")));
  assert.deepEqual(readFileSync(join(dist, "icons/icon.svg")), readFileSync(join(assets, "images/icon.svg")));
  const page_ = readFileSync(join(dist, "index.html"), "utf8");
  const sw = readFileSync(join(dist, "sw.js"), "utf8");
  const named = [
    ...manifest.icons.map((i) => [i.src, i.sizes, i.purpose || "any"]),
    ...[...page_.matchAll(/<link rel="(?:icon|apple-touch-icon)" href="([^"]+)"/g)].map((m) => [m[1], null, "page"]),
    ...[...sw.matchAll(/(?:icon|badge): "([^"]+)"/g)].map((m) => [m[1], null, "notification"]),
  ];
  assert.ok(manifest.icons.some((i) => i.sizes === "192x192"), "a 192 px icon");
  assert.ok(manifest.icons.some((i) => i.sizes === "512x512" && i.purpose === "maskable"), "a maskable 512 px icon");
  assert.ok(named.filter(([, , p]) => p === "notification").length === 2, "the notification's icon and badge");

  const { context, page } = await newPage();
  await page.goto(url + "version.txt");  // any page of the site, so the pictures can be read back
  const checked = await page.evaluate(async (icons) => {
    // The picture's pixels, drawn at side × side (its own size without one), from the square
    // [x, y, w] of it when given.
    const pixels = async (src, side, [x, y, w] = []) => {
      const image = await createImageBitmap(await (await fetch(src)).blob());
      const canvas = new OffscreenCanvas(side || image.width, side || image.height);
      const c = canvas.getContext("2d");
      if (w) c.drawImage(image, x, y, w, w, 0, 0, canvas.width, canvas.height);
      else c.drawImage(image, 0, 0, canvas.width, canvas.height);
      return { width: image.width, height: image.height, data: c.getImageData(0, 0, canvas.width, canvas.height).data };
    };
    // The mean difference of two pictures of one size, over the pixels the reference covers.
    const difference = (a, reference) => {
      let diff = 0, n = 0;
      for (let i = 0; i < a.data.length; i += 4) {
        if (reference.data[i + 3] < 255) continue;
        for (let k = 0; k < 3; k++) diff += Math.abs(a.data[i + k] - reference.data[i + k]);
        n += 3;
      }
      return diff / n;
    };
    const ground = (data, i) => Math.abs(data[i] - 0x12) + Math.abs(data[i + 1] - 0x16) + Math.abs(data[i + 2] - 0x1e) <= 6 && data[i + 3] === 255;
    const out = [];
    for (const [src, sizes, purpose] of icons) {
      const response = await fetch(src);
      const entry = { src, sizes, purpose, status: response.status, type: response.headers.get("content-type") };
      if (response.ok && !src.endsWith(".svg")) {
        const full = await pixels(src);
        entry.size = `${full.width}x${full.height}`;
        if (purpose === "maskable") {
          // Outside the safe circle only the ground; inside, the icon's picture, centred.
          const { data, width } = full;
          let outside = 0, off = 0;
          let left = width, right = -1, top = width, bottom = -1;
          for (let y = 0; y < width; y++) {
            for (let x = 0; x < width; x++) {
              const i = (y * width + x) * 4;
              if (!ground(data, i)) {
                left = Math.min(left, x), right = Math.max(right, x), top = Math.min(top, y), bottom = Math.max(bottom, y);
              }
              if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - width / 2) <= 0.4 * width) continue;
              outside++;
              if (!ground(data, i)) off++;
            }
          }
          entry.offGround = off / outside;
          entry.picture = [left, top, right + 1 - left, bottom + 1 - top];
          // Against the assets' picture where it is opaque, each cut to its own extent.
          const reference = await pixels("icons/icon-256.png");
          let from = reference.width, to = -1;
          for (let i = 0; i < reference.data.length; i += 4) {
            if (reference.data[i + 3] < 128) continue;
            const x = (i / 4) % reference.width;
            from = Math.min(from, x), to = Math.max(to, x);
          }
          entry.meanDiff = difference(await pixels(src, 256, [left, top, right + 1 - left]),
            await pixels("icons/icon-256.png", 256, [from, from, to + 1 - from]));
        } else {
          // The same picture as the assets' 256 px one, both drawn at the smaller size.
          const side = Math.min(full.width, 256);
          const scaled = await pixels(src, side);
          entry.meanDiff = difference(scaled, await pixels("icons/icon-256.png", side));
        }
      }
      out.push(entry);
    }
    return out;
  }, named);
  figures.icons = checked;
  for (const icon of checked) {
    assert.equal(icon.status, 200, `${icon.src} is there`);
    if (icon.src.endsWith(".svg")) continue;
    assert.equal(icon.type, "image/png", icon.src);
    if (icon.sizes) assert.equal(icon.size, icon.sizes, `${icon.src} is ${icon.sizes}`);
    if (icon.purpose === "maskable") {
      assert.ok(icon.offGround < 0.002, `${icon.src} keeps to the safe circle: ${icon.offGround}`);
      const [left, top, w, h] = icon.picture;
      assert.ok(Math.abs(w - h) <= 2 && Math.abs(left + w / 2 - 256) <= 2 && Math.abs(top + h / 2 - 256) <= 2, `${icon.src}: a centred square picture ${icon.picture}`);
    }
    assert.ok(icon.meanDiff < 6, `${icon.src} is the game's icon: ${icon.meanDiff} off on average`);
  }

  // A launcher's view: the icon as it is, and the maskable one under a circle and a rounded square.
  await page.setContent(`<body style="margin:0;background:#3b4a6b;font:14px sans-serif;color:#fff">
    <div style="display:flex;gap:28px;padding:32px 24px">
      ${[["icons/icon-192.png", "0"], ["icons/icon-maskable-512.png", "50%"], ["icons/icon-maskable-512.png", "22%"]]
        .map(([src, radius]) => `<div style="text-align:center"><img src="${url}${src}" style="width:96px;height:96px;border-radius:${radius};display:block">
          <div style="margin-top:8px">${manifest.short_name}</div></div>`).join("")}
    </div></body>`);
  await page.waitForFunction(() => [...document.images].every((i) => i.complete && i.naturalWidth > 0));
  await page.screenshot({ path: join(shots, "web-icons.png"), clip: { x: 0, y: 0, width: CLASSIC_PHONE.width, height: 190 } });
  await context.close();
});

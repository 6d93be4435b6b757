// The web page on tall phones (360 x 800 and 390 x 844 CSS px, touch), in both languages: the game
// is laid out on the taller logical screen the page's shape gives, its controls take a finger's
// tap near their edges, the grid stays within reach with the shop open, a phone held sideways
// gets the card that asks to turn it, the back gesture closes the top panel and leaves only from
// the bare game, and leave to notify is asked only when it makes sense, never on the first tap.
// Screenshots go to BRUMEWICK_WEB_SHOTS/phone (default build/web/phone).
import assert from "node:assert/strict";
import { dirname, join, resolve } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { gameState, onPage, servedForTheseTests, waitFor } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const dist = resolve(process.env.BRUMEWICK_WEB_DIST || join(root, "build/web/dist"));
const shots = join(resolve(process.env.BRUMEWICK_WEB_SHOTS || join(root, "build/web")), "phone");

// The phones, with the logical screen's height their shape gives (540 x height / width).
const PHONES = [
  { name: "360x800", width: 360, height: 800, logical: 1200 },
  { name: "390x844", width: 390, height: 844, logical: 1169 },
];
const LOCALES = [
  { tag: "en-US", short: "en", turn: /Turn your phone upright/, why: /reminders to reach you/ },
  { tag: "ru-RU", short: "ru", turn: /Поверните телефон/, why: /Чтобы напоминания доходили/ },
];

// Where the controls are on the tall layout (src/app/ScreenLayout.h and the builders), for a
// screen `h` tall.
const at = {
  consentAccept: (h) => [270, h / 2 + 100],
  settings: () => [504, 36],  // 66 x 66 from (471, 3)
  settingsBox: { left: 471, top: 3, right: 537, bottom: 69 },
  fuelTab: (h) => [45, h - 103],
  upgradesTab: (h) => [495, h - 103],
  // The sheet's items: 6 columns of 77 x 68, 1.5 apart, from 3.5 below the sheet's top (h - 266).
  item: (h, k) => [1.5 + 38.5 + (k % 6) * 78.5, h - 266 + 3.5 + 34 + Math.floor(k / 6) * 69.5],
  sheetClose: (h) => [540 - 1.5 - 33, h - 266 + 3.5 + 33],
  // A grid slot: 57 wide, 57 + (h - 1160) / 14 tall, from y 96, centred.
  slot: (h, i, j) => [270 - (9 * 57) / 2 + 57 * (j + 0.5), 96 + (57 + (h - 1160) / 14) * (i + 0.5)],
  // The settings panel: its base rows laid out from the screen's middle, then raised by half its file row.
  reminders: (h) => [270, h / 2 - 176 - 35],
};

const run = servedForTheseTests(dist, shots);

// A page of a phone, with the browser's permission question counted instead of asked.
async function open(phone, locale, { landscape = false } = {}) {
  const viewport = landscape ? { width: phone.height, height: phone.width } : { width: phone.width, height: phone.height };
  const context = await run.browser.newContext({ viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: locale.tag });
  await context.addInitScript(() => {
    window.__permissionAsked = 0;
    if (typeof Notification !== "undefined")
      Notification.requestPermission = function () {
        window.__permissionAsked += 1;
        return Promise.resolve("default");
      };
  });
  const page = await context.newPage();
  page.on("pageerror", (e) => console.log(`page exception: ${e}`));
  return { context, page };
}

async function firstFrame(p) {
  await p.waitForFunction(() => window.Module?.brumewickPage?.firstFrameMs() != null, null, { timeout: 20000 });
}

async function tap(p, point) {
  const { presses } = await gameState(p);
  const where = await onPage(p, point);
  await p.touchscreen.tap(where.x, where.y);
  await p.waitForTimeout(120);
  assert.equal((await gameState(p)).presses, presses + 1, `one press for the tap at ${point}`);
}

// A tap at a page point in CSS px.
async function tapCss(p, x, y) {
  await p.touchscreen.tap(x, y);
  await p.waitForTimeout(120);
}

const permissionAsked = (p) => p.evaluate(() => window.__permissionAsked);
const cardShown = (p, id) => p.evaluate((name) => {
  const card = document.getElementById(name);
  return card != null && !card.hidden && getComputedStyle(card).display !== "none";
}, id);

const panelOpen = (name) => (s) => s.openPanels.includes(name);
const panelClosed = (name) => (s) => !s.openPanels.includes(name);

for (const phone of PHONES)
  for (const locale of LOCALES) {
    test(`on a ${phone.name} phone in ${locale.tag}: the tall layout, its taps, the back gesture, no early question`, async () => {
      const { context, page } = await open(phone, locale);
      try {
        await page.goto(run.url);
        await firstFrame(page);
        const start = await gameState(page);
        assert.deepEqual(start.screen, [540, phone.logical]);
        const h = phone.logical;
        // The canvas fills the page: one logical unit is width / 540 CSS px, so a 66 unit
        // control is 44 CSS px or more.
        const box = await page.locator("#canvas").boundingBox();
        assert.ok(Math.abs(box.width - phone.width) < 1 && Math.abs(box.height - phone.height) < 1, JSON.stringify(box));
        const css = phone.width / 540;
        assert.ok(66 * css >= 44 - 0.01, `${66 * css} CSS px`);

        await page.screenshot({ path: join(shots, `consent-${phone.name}-${locale.short}.png`) });
        await tap(page, at.consentAccept(h));
        await waitFor(page, (s) => s.scene === "Game", "the game scene");
        await page.waitForTimeout(300);
        // The first tap asked nothing, and the card that would ask is not up.
        assert.equal(await permissionAsked(page), 0);
        assert.equal(await cardShown(page, "permission"), false);
        await page.screenshot({ path: join(shots, `game-${phone.name}-${locale.short}.png`) });

        // The settings' control takes a tap 3 CSS px inside its corner, as a finger lands.
        const corner = await onPage(page, [at.settingsBox.left, at.settingsBox.bottom]);
        await tapCss(page, corner.x + 3, corner.y - 3);
        await waitFor(page, panelOpen("settings"), "the settings, from near their control's corner");
        await page.screenshot({ path: join(shots, `settings-${phone.name}-${locale.short}.png`) });
        // The back gesture closes them and stays on the page.
        await page.goBack();
        await waitFor(page, panelClosed("settings"), "the settings closed by the back gesture");
        assert.equal((await gameState(page)).scene, "Game");

        // The fuel page opens as a sheet under the grid: uranium picked there goes into the
        // bottom right slot, which the shop covered on the short layout.
        await tap(page, at.fuelTab(h));
        await waitFor(page, panelOpen("shop"), "the shop");
        await tap(page, at.item(h, 1));
        await waitFor(page, (s) => s.idCelsShop === 1, "uranium picked");
        await tap(page, at.slot(h, 13, 8));
        await waitFor(page, (s) => s.celsMap[13 * 9 + 8] === 1, "uranium in slot 13,8 with the shop open");
        await page.screenshot({ path: join(shots, `shop-${phone.name}-${locale.short}.png`) });
        // Back closes the shop too; then the upgrades, over the grid.
        await page.goBack();
        await waitFor(page, panelClosed("shop"), "the shop closed by the back gesture");
        await tap(page, at.upgradesTab(h));
        await waitFor(page, panelOpen("upgrades"), "the upgrades");
        await page.screenshot({ path: join(shots, `upgrades-${phone.name}-${locale.short}.png`) });
        await page.goBack();
        await waitFor(page, panelClosed("upgrades"), "the upgrades closed by the back gesture");

        // Turning the reminders off and on again shows the card that says why leave is needed;
        // only its button asks the browser.
        await tapCss(page, corner.x + 3, corner.y - 3);
        await waitFor(page, panelOpen("settings"), "the settings");
        await tap(page, at.reminders(h));
        await waitFor(page, (s) => s.stored.puhGameR === 1, "the reminders off");
        await page.waitForTimeout(1300);
        assert.equal(await cardShown(page, "permission"), false, "turning them off asks nothing");
        await tap(page, at.reminders(h));
        await waitFor(page, (s) => s.stored.puhGameR === 0, "the reminders on");
        await page.waitForFunction(() => {
          const card = document.getElementById("permission");
          return card && !card.hidden;
        }, null, { timeout: 5000 });
        assert.match(await page.locator("#permission p").textContent(), locale.why);
        assert.equal(await permissionAsked(page), 0, "the card is up, the browser not asked yet");
        await page.screenshot({ path: join(shots, `permission-${phone.name}-${locale.short}.png`) });
        const allow = page.locator('#permission button[data-name="allow"]');
        const size = await allow.boundingBox();
        assert.ok(size.height >= 44, `the card's button is ${size.height} CSS px tall`);
        await allow.tap();
        await page.waitForFunction(() => window.__permissionAsked === 1, null, { timeout: 5000 });
        assert.equal(await cardShown(page, "permission"), false);
      } finally {
        await context.close();
      }
    });
  }

test("from the bare game the back gesture leaves the page, and from a panel it does not", async () => {
  const { context, page } = await open(PHONES[0], LOCALES[0]);
  try {
    await page.goto("about:blank");
    await page.goto(run.url);
    await firstFrame(page);
    const h = PHONES[0].logical;
    await tap(page, at.consentAccept(h));
    await waitFor(page, (s) => s.scene === "Game", "the game scene");
    await tap(page, at.settings());
    await waitFor(page, panelOpen("settings"), "the settings");
    await page.goBack();
    await waitFor(page, panelClosed("settings"), "the settings closed");
    assert.notEqual(page.url(), "about:blank");
    await page.goBack();
    await page.waitForURL("about:blank", { timeout: 5000 });
  } finally {
    await context.close();
  }
});

for (const locale of LOCALES)
  test(`a phone held sideways asks, in ${locale.tag}, to be turned upright; upright the card goes`, async () => {
    const phone = PHONES[1];
    const { context, page } = await open(phone, locale, { landscape: true });
    try {
      await page.goto(run.url);
      await firstFrame(page);
      assert.equal(await cardShown(page, "turn"), true);
      assert.match(await page.locator("#turn").textContent(), locale.turn);
      // Laid out for the phone's upright shape all the same.
      assert.deepEqual((await gameState(page)).screen, [540, phone.logical]);
      await page.screenshot({ path: join(shots, `landscape-${phone.name}-${locale.short}.png`) });
      await page.setViewportSize({ width: phone.width, height: phone.height });
      await page.waitForTimeout(200);
      assert.equal(await cardShown(page, "turn"), false);
      assert.equal(await permissionAsked(page), 0);
    } finally {
      await context.close();
    }
  });

// Plays the web build in headless Chromium and checks it against its budgets:
// the first frame of the menu soon after the page is opened, the whole
// autoplay to its last milestone with no slow frame, screenshots of the menu,
// the care level, the dress-up and the goodbye screen that are not blank, and
// the page's download size. Then a player's own session: the first touch lets
// the sound out (the page's audio runs and carries the music), a touch presses
// the music switch and the music stops, the browser's Back brings up the exit
// panel, the music stays off across a reload of the page (the setting is
// kept in the browser's storage; the switch's face is not, by design),
// mouse clicks on the switch bring the music back, and Rate, once a grown-up
// has answered the adult check on its keypad, opens the store page in a tab.
//
//   node web/check.mjs URL OUT_DIR SITE_DIR   (playwright-core on NODE_PATH, chromium on
//                                              PATH or in CHROMIUM)
// With KIDCARE_WEB_BUDGETS=report a budget missed (download, first frame,
// slowest frame) is reported and does not fail the check.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, readdirSync, mkdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");

const [url, outDir, siteDir] = process.argv.slice(2);
const budget = { downloadBytes: 6 * 1000 * 1000, firstFrameMs: 2000, frameMs: 16 };
const size = "1280x720";
const shots = { "main menu": "menu.png", "care level opened": "care-level.png",
                "dress-up: an item from every grid": "dress-up.png" };
// The screenshots looked at when the page was last changed on purpose. The
// autoplay runs on the game's own clock with a fixed seed, so a new one
// matches its reference but for the browser's rounding; one that differs
// more (a sprite missing, colours swapped, a picture torn) fails. The limit
// is a mean difference of a colour channel, 0 to 255.
const references = new URL("../docs/screens/", import.meta.url);
const referenceLimit = 3;
mkdirSync(outDir, { recursive: true });

const failures = [];
const fail = (what) => { failures.push(what); console.log("web-check: FAIL: " + what); };
const reportOnly = process.env.KIDCARE_WEB_BUDGETS === "report";
const over = (what) => (reportOnly ? console.log("web-check: over budget: " + what) : fail(what));

// What the site's own server sends (web/serve.py): the brotli copy of each
// file that has one.
let download = 0;
for (const f of readdirSync(siteDir).filter((f) => !/\.(br|gz)$/.test(f))) {
  const raw = statSync(join(siteDir, f)).size;
  const sent = existsSync(join(siteDir, f + ".br")) ? statSync(join(siteDir, f + ".br")).size : raw;
  console.log(`web-check: ${f}: ${raw} bytes, ${sent} as sent`);
  download += sent;
}
console.log(`web-check: download ${(download / 1e6).toFixed(2)} MB as sent (budget ${budget.downloadBytes / 1e6} MB)`);
if (download >= budget.downloadBytes) over("the page's download is over budget");

const executablePath = process.env.CHROMIUM ||
  execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
const browserArgs = ["--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--no-first-run", "--disable-quic", "--use-angle=swiftshader",
                     "--enable-unsafe-swiftshader"];
const browser = await chromium.launch({
  executablePath, headless: true, args: [...browserArgs, "--autoplay-policy=no-user-gesture-required"],
});

async function open(query, onLine, on = browser) {
  const page = await on.newPage({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  // Every task that held the page's thread for 50 ms or more, as the browser counts them.
  await page.addInitScript(() => {
    window.kidcareLongTasks = [];
    new PerformanceObserver((l) => {
      for (const e of l.getEntries()) window.kidcareLongTasks.push({ at: e.startTime, ms: e.duration });
    }).observe({ type: "longtask", buffered: true });
    // A screenshot's pixels, decoded by the browser itself (no image library here).
    window.kidcarePixels = async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width; c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
  });
  page.on("console", (m) => onLine(m.text()));
  // Everything the page asks for is served (a missing file shows as a 404).
  page.on("response", (r) => { if (r.status() >= 400) fail(`the page asked for ${r.url()} and got ${r.status()}`); });
  page.on("pageerror", (e) => { console.log("web-check: page error: " + e.message); fail("the page threw " + e.message); });
  await page.goto(`${url}?${query}&size=${size}${process.env.KIDCARE_WEB_SLOW_MS ? "&slow=" + process.env.KIDCARE_WEB_SLOW_MS : ""}`);
  page.kidcareQuery = query;
  return page;
}

// Counts the colours of a screenshot.
async function colours(page, png) {
  return page.evaluate(async (b64) => {
    const d = await window.kidcarePixels(b64);
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 97) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  }, png.toString("base64"));
}

// The mean difference of a colour channel of two screenshots, 0 to 255
// (255 when their sizes differ).
async function differ(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const [p, q] = [await window.kidcarePixels(a), await window.kidcarePixels(b)];
    if (p.length !== q.length) return 255;
    let sum = 0;
    for (let i = 0; i < p.length; i++) sum += Math.abs(p[i] - q[i]);
    return sum / p.length;
  }, [a.toString("base64"), b.toString("base64")]);
}

// How far a screenshot is from its reference, for the report; a failure when
// too far.
async function apart(page, png, file) {
  const reference = new URL("web_" + file.replace("-", "_"), references);
  if (!existsSync(reference)) return "";
  const d = await differ(page, png, readFileSync(reference));
  if (!(d <= referenceLimit)) fail(`the screenshot ${file} differs from the one looked at (${d.toFixed(1)})`);
  return `, ${d.toFixed(1)} apart from ${reference.pathname.split("/").pop()}`;
}

// The adult check's question, "Grown-ups: what is two thousand seven hundred
// and seventy plus eighty-three?", answered as a grown-up would: "2853".
function answer(question) {
  const ones = ["", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
                "eighteen", "nineteen"];
  const tens = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"];
  const number = (words) => {
    let total = 0, part = 0;
    for (const w of words.replace(/-/g, " ").split(/\s+/)) {
      if (w === "and") continue;
      if (w === "thousand") { total += 1000 * part; part = 0; }
      else if (w === "hundred") part *= 100;
      else if (ones.includes(w)) part += ones.indexOf(w);
      else if (tens.includes(w)) part += 10 * tens.indexOf(w);
      else return NaN;
    }
    return total + part;
  };
  const m = /^Grown-ups: what is (.+) plus (.+)\?$/.exec(question);
  return m ? String(number(m[1]) + number(m[2])) : "";
}

const waitFor = (test, ms, what) => new Promise((resolve) => {
  const t0 = Date.now();
  const tick = () => {
    if (test()) return resolve(true);
    if (Date.now() - t0 > ms) { fail("timed out waiting for " + what); return resolve(false); }
    setTimeout(tick, 50);
  };
  tick();
});

// 1. The menu's first frame, timed from the navigation.
{
  let shown = false;
  const page = await open("trace", (l) => { if (l.startsWith("trace: shown MainScene")) shown = true; if (process.env.KIDCARE_CHECK_LOG) console.log("  " + l); });
  if (await waitFor(() => shown, 30000, "the menu's first frame")) {
    const t = await page.evaluate(() => {
      const e = window.kidcareLog.find((x) => x.text.startsWith("trace: shown MainScene"));
      return e ? e.t : -1;
    });
    console.log(`web-check: first frame of the menu at ${t.toFixed(0)} ms (budget ${budget.firstFrameMs} ms)`);
    if (!(t >= 0 && t < budget.firstFrameMs)) over("the menu's first frame came late");
  }
  await page.close();
}

// 2. The autoplay, with a screenshot at two of its milestones.
{
  const lines = [];
  let done = false;
  const page = await open("autoplay", (l) => {
    lines.push(l);
    if (l.startsWith("autoplay:") || l.startsWith("page:")) console.log("  " + l);
    if (/^autoplay: (all \d+ milestones reached|FAILED)/.test(l)) done = true;
  });
  await page.exposeFunction("kidcareShot", async (name) => {
    const png = await page.screenshot({ path: join(outDir, shots[name]) });
    const n = await colours(page, png);
    console.log(`web-check: screenshot ${shots[name]} (${n} colours${await apart(page, png, shots[name])})`);
    if (n < 8) fail(`the screenshot at "${name}" is blank`);
  });
  // The test's own work at a milestone (the screenshot, counting its colours)
  // holds the page's thread too: those spans are left out of its long tasks.
  await page.evaluate((names) => {
    window.kidcareTestBusy = [];
    window.kidcareMilestone = async (name) => {
      if (!names.includes(name)) return;
      const from = performance.now();
      await window.kidcareShot(name);
      window.kidcareTestBusy.push([from, performance.now()]);
    };
  }, Object.keys(shots));
  await waitFor(() => done, 600000, "the autoplay to end");
  if (!lines.some((l) => /^autoplay: all \d+ milestones reached/.test(l))) fail("the autoplay did not reach every milestone");
  // Leaving shows the page's goodbye.
  if (await waitFor(() => lines.some((l) => l.startsWith("page: the game has ended")), 10000, "the goodbye screen")) {
    const png = await page.screenshot({ path: join(outDir, "goodbye.png") });
    const n = await colours(page, png);
    console.log(`web-check: screenshot goodbye.png (${n} colours${await apart(page, png, "goodbye.png")})`);
    if (n < 2) fail("the goodbye screen is blank");
  }
  // The page times every frame of the game's, from the browser's animation
  // frame to the game's hand-back; the browser's own long-task count backs it.
  const f = await page.evaluate(() => ({ ...window.kidcareFrames, firstAt: window.kidcareFirstFrameAt }));
  const long = await page.evaluate(() => {
    const first = window.kidcareLog.find((x) => x.text.startsWith("autoplay:"));
    const busy = (t) => window.kidcareTestBusy.some(([a, b]) => t.at < b && t.at + t.ms > a);
    const before = (t) => window.kidcareLog.filter((x) => x.t <= t.at).map((x) => x.text).filter((x) => !x.startsWith("trace: second")).pop();
    return window.kidcareLongTasks.filter((t) => first && t.at > first.t && !busy(t))
      .map((t) => ({ ...t, after: before(t) }));
  });
  console.log(`web-check: ${f.count} frames, slowest ${f.worstMs.toFixed(1)} ms (frame ${f.worstFrame}: ${f.worstParts}), ` +
              `${f.over16} over ${budget.frameMs} ms (budget: none); ${long.length} long tasks after the first milestone` +
              (long.length ? ` (longest ${Math.max(...long.map((t) => t.ms)).toFixed(0)} ms)` : ""));
  if (!(f.count > 0)) fail("the page timed no frame");
  else if (f.worstMs >= budget.frameMs) over(`a frame of the autoplay took ${f.worstMs.toFixed(1)} ms`);
  for (const t of long) console.log(`web-check: a long task of ${t.ms.toFixed(0)} ms after "${t.after}"`);
  if (long.length) over("the page's thread was held 50 ms or more during the autoplay");
  await page.close();
}

await browser.close();

// 3. A player's own session, in a browser that keeps sound off until the page
// is touched, as browsers do.
{
  const player = await chromium.launch({ executablePath, headless: true, args: browserArgs });
  const context = await player.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  const lines = [];
  const seen = (re) => lines.some((l) => re.test(l));
  const page = await open("trace", (l) => lines.push(l), context);
  // The page is read through the DevTools protocol's own evaluation, which
  // (unlike the driver's) gives the page no user activation: only the
  // touches below may let the sound out.
  const cdp = await context.newCDPSession(page);
  const read = async (expression) => {
    const r = await cdp.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    return r.result.value;
  };
  const activated = () => read("navigator.userActivation.hasBeenActive");
  // Does `act`, then waits for a line matching `re` that the game prints
  // after it; that line, or null.
  const thenLine = async (act, re, what) => {
    const from = lines.length;
    await act();
    const line = () => lines.slice(from).find((l) => re.test(l));
    return (await waitFor(() => !!line(), 5000, what)) ? line() : null;
  };
  const audioState = () => read(
    "window.Module.SDL2 && window.Module.SDL2.audioContext ? window.Module.SDL2.audioContext.state : 'none'");
  // The loudest sample the page's sound output played over `ms`.
  const loudest = async (ms) => {
    await read("window.KidcareSound && window.KidcareSound.resetStats()");
    await page.waitForTimeout(ms);
    const s = await read("window.KidcareSound ? window.KidcareSound.stats() : null");
    return s ? { blocks: s.quanta, peak: s.peak, mode: s.mode } : { blocks: 0, peak: 0, mode: "none" };
  };
  const menuShown = (n) => waitFor(() => lines.filter((l) => l.startsWith("trace: shown MainScene")).length >= n,
                                   30000, "the menu");
  // The music button and Rate, in the menu's bottom row on this screen (the
  // shipped config has no more games page, so they are the row), and
  // the adult check's keypad.
  const music = { x: 560, y: 645 };
  const rate = { x: 720, y: 645 };
  const keypad = { ok: { x: 978, y: 548 }, 0: { x: 867, y: 548 } };
  for (let d = 1; d <= 9; d++) keypad[d] = { x: 757 + 110 * ((d - 1) % 3), y: 215 + 110 * Math.floor((d - 1) / 3) };
  const clip = { x: music.x - 50, y: music.y - 50, width: 100, height: 100 };

  if (await menuShown(1)) {
    await page.waitForTimeout(500);
    const before = await audioState();
    if (await activated()) fail("the page had user activation before it was touched");
    // The first touch, on the sky: no button there.
    await page.touchscreen.tap(1100, 200);
    await page.waitForTimeout(500);
    const after = await audioState();
    const heard = await loudest(1000);
    console.log(`web-check: sound before the first touch: ${before}; after: ${after}, ` +
                `${heard.blocks} blocks handed to the browser, loudest sample ${heard.peak.toFixed(3)}`);
    if (before === "running") fail("the sound ran before the page was touched");
    if (after !== "running") fail("the first touch did not let the sound out");
    if (!(heard.blocks > 0 && heard.peak > 0.001)) fail("the page's sound output carried no sound after the first touch");

    // A touch presses the music button: music off.
    const on = await page.screenshot({ clip });
    const touched = await thenLine(() => page.touchscreen.tap(music.x, music.y), /^trace: click /,
                                   "a touch to press the music button");
    if (touched) console.log("web-check: touch: " + touched);
    await page.waitForTimeout(500);
    const off = await page.screenshot({ clip });
    if (!(await differ(page, on, off) > 4)) fail("the music button did not change when touched");
    const quiet = await loudest(1000);
    console.log(`web-check: with the music switched off the loudest sample is ${quiet.peak.toFixed(3)} ` +
                `(${quiet.blocks} blocks)`);
    if (!(quiet.blocks > 0 && quiet.peak < heard.peak / 10)) fail("the music went on after it was switched off");

    // Back, as the browser's: the exit panel.
    if (await thenLine(() => page.goBack({ waitUntil: "commit" }).catch(() => {}), /^trace: panel in view/,
                       "Back to bring up the exit panel")) {
      await page.waitForTimeout(800);
      const png = await page.screenshot({ path: join(outDir, "exit-panel.png") });
      console.log(`web-check: Back brought up the exit panel (exit-panel.png, ${await colours(page, png)} colours)`);
    }
    await page.keyboard.press("Escape");  // and away again
    await page.waitForTimeout(1500);  // the page keeps the settings as they are written

    // The music stays off across a reload.
    await page.reload();
    lines.length = 0;
    if (await menuShown(1)) {
      await page.waitForTimeout(500);
      if (await activated()) fail("the page had user activation after a reload before it was touched");
      // Woken by a touch, as a phone would be; its sparkle's sound is over
      // before the music is listened to.
      await page.touchscreen.tap(1100, 200);
      await page.waitForTimeout(1500);
      const state = await audioState();
      const later = await loudest(1000);
      console.log(`web-check: after a reload: sound ${state}, loudest sample ${later.peak.toFixed(3)} ` +
                  `(${later.blocks} blocks)`);
      if (state !== "running" || !(later.blocks > 0)) fail("the sound did not run after a reload");
      else if (!(later.peak < heard.peak / 10)) fail("the music switched off was on again after a reload");

      // A mouse presses the button as a finger does: the music comes back.
      // The switch's first press on a screen always stores "off" (it does
      // not read the setting), so it takes two.
      for (let press = 0; press < 2; press++) {
        const clicked = await thenLine(() => page.mouse.click(music.x, music.y), /^trace: click /,
                                       "a mouse click to press the music button");
        if (clicked) console.log("web-check: mouse: " + clicked);
        await page.waitForTimeout(500);
      }
      const again = await loudest(1000);
      console.log(`web-check: with the music switched on by the mouse the loudest sample is ${again.peak.toFixed(3)}`);
      if (!(again.peak > heard.peak / 2)) fail("the music did not come back when the mouse pressed its button");

      // Rate: the adult check asks its sum in words; a grown-up's answer,
      // tapped on its keypad, lets the store page out as a new tab.
      await context.route(/^https:\/\/play\.google\.com\//, (r) => r.fulfill({ body: "the store" }));
      const asked = await thenLine(() => page.touchscreen.tap(rate.x, rate.y), /^trace: adult check Grown-ups: /,
                                   "the adult check's question");
      const question = asked && asked.replace("trace: adult check ", "");
      if (question) {
        await page.waitForTimeout(800);  // the panel slides in
        const sum = answer(question);
        console.log(`web-check: the adult check asks "${question}": ${sum}`);
        const tab = context.waitForEvent("page", { timeout: 10000 }).catch(() => null);
        for (const d of sum) {
          await page.touchscreen.tap(keypad[d].x, keypad[d].y);
          await page.waitForTimeout(150);
        }
        await page.touchscreen.tap(keypad.ok.x, keypad.ok.y);
        const opened = await tab;
        const store = "https://play.google.com/store/apps/details?id=com.kidcare.game";
        if (opened) await opened.waitForURL(store, { timeout: 5000 }).catch(() => {});
        console.log(`web-check: the answer opened ${opened ? opened.url() : "nothing"}`);
        if (!seen(/^trace: adult check passed$/)) fail("the adult check did not take the grown-up's answer");
        if (!opened || opened.url() !== store) fail("the store page did not open in a new tab after the adult check");
      }
    }
  }
  await player.close();
}

console.log(failures.length ? `web-check: ${failures.length} problem(s)` : "web-check: all checks passed");
process.exit(failures.length ? 1 : 0);

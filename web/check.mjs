// Plays the web build in headless Chromium and checks it against its budgets:
// the first frame of the menu soon after the page is opened, the whole
// autoplay to its last milestone with no slow frame, screenshots of the menu
// and the care level that are not blank, and the page's download size.
//
//   node web/check.mjs URL OUT_DIR     (playwright-core on NODE_PATH, chromium on PATH
//                                       or in CHROMIUM)
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync, mkdirSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { join } from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");

const [url, outDir, siteDir] = process.argv.slice(2);
const budget = { downloadBytes: 6 * 1000 * 1000, firstFrameMs: 2000, frameMs: 16 };
const size = "1280x720";
const shots = { "main menu": "menu.png", "care level opened": "care-level.png" };
mkdirSync(outDir, { recursive: true });

const failures = [];
const fail = (what) => { failures.push(what); console.log("web-check: FAIL: " + what); };

// What a web server sends, compressed as one would (gzip at its usual level).
let download = 0;
for (const f of readdirSync(siteDir).filter((f) => /^(index\.html|kidcare(_raster)?\.(js|wasm|data)|kidcare_raster_worker\.js)$/.test(f))) {
  const raw = readFileSync(join(siteDir, f));
  const packed = gzipSync(raw, { level: 6 }).length;
  console.log(`web-check: ${f}: ${raw.length} bytes, ${packed} gzipped`);
  download += packed;
}
console.log(`web-check: download ${(download / 1e6).toFixed(2)} MB gzipped (budget ${budget.downloadBytes / 1e6} MB)`);
if (download >= budget.downloadBytes) fail("the page's download is over budget");

const executablePath = process.env.CHROMIUM ||
  execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
const browser = await chromium.launch({
  executablePath,
  headless: true,
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-first-run", "--disable-quic", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
});

async function open(query, onLine) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  // Every task that held the page's thread for 50 ms or more, as the browser counts them.
  await page.addInitScript(() => {
    window.kidcareLongTasks = [];
    new PerformanceObserver((l) => {
      for (const e of l.getEntries()) window.kidcareLongTasks.push({ at: e.startTime, ms: e.duration });
    }).observe({ type: "longtask", buffered: true });
  });
  page.on("console", (m) => onLine(m.text()));
  page.on("pageerror", (e) => { console.log("web-check: page error: " + e.message); fail("the page threw " + e.message); });
  await page.goto(`${url}?${query}&size=${size}`);
  return page;
}

// Counts the colours of a screenshot in the browser itself (no image library here).
async function colours(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width; c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 97) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  }, png.toString("base64"));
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
    if (!(t >= 0 && t < budget.firstFrameMs)) fail("the menu's first frame came late");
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
    console.log(`web-check: screenshot ${shots[name]} (${n} colours)`);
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
  // The page times every frame of the game's, from the browser's animation
  // frame to the game's hand-back; the browser's own long-task count backs it.
  const f = await page.evaluate(() => ({ ...window.kidcareFrames, firstAt: window.kidcareFirstFrameAt }));
  const long = await page.evaluate(() => {
    const first = window.kidcareLog.find((x) => x.text.startsWith("autoplay:"));
    const busy = (t) => window.kidcareTestBusy.some(([a, b]) => t.at < b && t.at + t.ms > a);
    return window.kidcareLongTasks.filter((t) => first && t.at > first.t && !busy(t));
  });
  console.log(`web-check: ${f.count} frames, slowest ${f.worstMs.toFixed(1)} ms (frame ${f.worstFrame}), ` +
              `${f.over16} over ${budget.frameMs} ms (budget: none); ${long.length} long tasks after the first milestone` +
              (long.length ? ` (longest ${Math.max(...long.map((t) => t.ms)).toFixed(0)} ms)` : ""));
  if (!(f.count > 0)) fail("the page timed no frame");
  else if (f.worstMs >= budget.frameMs) fail(`a frame of the autoplay took ${f.worstMs.toFixed(1)} ms`);
  if (long.length) fail("the page's thread was held 50 ms or more during the autoplay");
  await page.close();
}

await browser.close();
console.log(failures.length ? `web-check: ${failures.length} problem(s)` : "web-check: all checks passed");
process.exit(failures.length ? 1 : 0);

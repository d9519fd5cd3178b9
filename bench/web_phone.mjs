// The web build on an emulated phone (844x390 points, three pixels each,
// touch), measured rather than checked: what a cheap phone and a slow
// network make of it. Prints its figures; fails nothing.
//
//   node --experimental-websocket bench/web_phone.mjs SITE_DIR [load] [cpu4] [cpu6] [sound6] [offline] [--shots DIR]
//   (bash scripts/web-bench builds the site and runs them all)
// - load: "slow 4G" (1.6 Mbit/s down, 150 ms latency) from a fresh profile:
//   when the loading picture's bar first moves, the menu's first frame, and
//   the bytes on the wire before it and in all (until the service worker
//   has kept every file).
// - cpu4, cpu6: the CPU throttled 4 and 6 times, the whole ?autoplay: frames
//   over 16.7 ms and 50 ms, the slowest, the first frame.
// - sound6: the CPU throttled 6 times, 35 s of going from screen to screen
//   with the sound on: its gaps (render quanta played as silence for want of
//   samples, and fills that came after the ring had run dry).
// - offline: after one visit, the host gone: a reload's and a new tab's
//   first frame of the menu.
import { mkdirSync, writeFileSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, serve, phone } from "../web/cdp.mjs";

const argv = process.argv.slice(2);
const site = argv[0];
const shotsAt = argv.includes("--shots") ? argv[argv.indexOf("--shots") + 1] : null;
const wanted = argv.slice(1).filter((a) => !a.startsWith("--") && a !== shotsAt);
const runs = wanted.length ? wanted : ["load", "cpu4", "cpu6", "sound6", "offline"];
if (shotsAt) mkdirSync(shotsAt, { recursive: true });
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const say = (what) => console.log("web-phone: " + what);
const firstFrame = /^page: first frame of MainScene at (\d+) ms/;
const ms = (line) => (line ? Number(firstFrame.exec(line.text)[1]) : NaN);

async function load() {
  const log = join(tmpdir(), `kidcare-serve-${process.pid}.log`);
  const server = await serve(site, 0, log);
  const browser = await launch();
  const wire = [];  // [ms since navigation, bytes, url]
  let t0 = 0;
  const tab = await browser.open(null, phone, async (t) => {
    await t.send("Network.enable");
    await t.send("Network.setCacheDisabled", { cacheDisabled: false });
    await t.send("Network.emulateNetworkConditions", {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
    });
    const urls = new Map();
    t.on("Network.requestWillBeSent", (p) => { if (!t0) t0 = p.timestamp; urls.set(p.requestId, p.request.url); });
    t.on("Network.loadingFinished", (p) => wire.push([(p.timestamp - t0) * 1000, p.encodedDataLength, urls.get(p.requestId)]));
  });
  await tab.navigate(`${server.url}index.html?trace`);
  await pause(900);
  const early = await tab.read("({ moved: window.kidcareProgress ? window.kidcareProgress.movedAt : -1, " +
    "paint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime || -1, " +
    "bytes: window.kidcareProgress ? window.kidcareProgress.bytes : 0 })");
  if (shotsAt) writeFileSync(join(shotsAt, "web_loading.png"), await tab.screenshot());
  const shown = await tab.line(firstFrame, 120000);
  const at = ms(shown);
  // Then the service worker keeps every file: the rest of what a first visit costs.
  for (let i = 0; i < 240; i++) {
    if (await tab.read("!!(navigator.serviceWorker && navigator.serviceWorker.controller)")) break;
    await pause(250);
  }
  await pause(500);
  // What the server sent, workers' and the service worker's requests too.
  const shownAt = shown ? shown.at / 1000 : Infinity;
  const answers = readFileSync(log, "utf8").split("\n").map((l) => l.split(" "))
    .filter((f) => f.length === 3 && f[1] !== "!").map(([t, path, bytes]) => [Number(t), path, Number(bytes)]);
  const before = answers.filter(([t]) => t <= shownAt).reduce((n, [, , b]) => n + b, 0);
  const all = answers.reduce((n, [, , b]) => n + b, 0);
  if (!process.env.KEEP_LOG) rmSync(log, { force: true }); else say("log " + log);
  say(`slow 4G: first paint ${early.paint.toFixed(0)} ms, the bar first moved at ${early.moved.toFixed(0)} ms ` +
      `(${early.bytes} bytes in by 0.9 s); the menu's first frame at ${at} ms; on the wire ` +
      `${(before / 1e6).toFixed(2)} MB before it, ${(all / 1e6).toFixed(2)} MB in all (${answers.length} answers), as the server sent them`);
  for (const [t, b, u] of wire.sort((a, b) => b[1] - a[1]).slice(0, 6)) say(`  ${u.replace(server.url, "")}: ${b} bytes, done at ${t.toFixed(0)} ms`);
  await browser.close();
  await server.stop();
}

async function cpu(rate) {
  const server = await serve(site);
  const browser = await launch(["--autoplay-policy=no-user-gesture-required"]);
  const tab = await browser.open(null, phone, (t) => t.send("Emulation.setCPUThrottlingRate", { rate }));
  await tab.navigate(`${server.url}index.html?autoplay`);
  // The sound's counts as they stand before the game ends and closes its sound.
  let s = null;
  const end = /^autoplay: (all \d+ milestones reached|FAILED)/;
  while (!(await tab.line(end, 1000))) {
    const now = await tab.read("window.KidcareSound ? window.KidcareSound.stats() : null");
    if (now && now.mode !== "none") s = now;
  }
  const done = await tab.line(end, 0);
  const f = await tab.read("window.kidcareFrames");
  const long = tab.lines.filter((l) => /^page: frame \d+ took/.test(l.text)).length;
  say(`CPU ${rate}x: ${done ? done.text : "no end"}; ${f.count} frames, ${f.over16_7} over 16.7 ms ` +
      `(${(100 * f.over16_7 / f.count).toFixed(2)} %), ${f.over50} over 50 ms, slowest ${f.worstMs.toFixed(1)} ms ` +
      `(${f.worstParts}); first frame of the menu at ${f.firstShownAt.toFixed(0)} ms; ${long} frames printed as slow`);
  if (s) {
    say(`CPU ${rate}x sound (${s.mode}): ${s.quanta} quanta, ${s.silentQuanta} silent for want of samples ` +
        `(${(100 * s.silentQuanta / Math.max(1, s.quanta)).toFixed(3)} %); ${s.fills} fills, ${s.lateFills} late ` +
        `(${(100 * s.lateFills / Math.max(1, s.fills)).toFixed(3)} %); ring ${s.depthMs} ms ahead`);
  }
  await browser.close();
  await server.stop();
}

// The sound at CPU 6x (the autoplay plays none): a child going from screen
// to screen for 35 s, every opening of a scene a heavy frame.
async function sound(rate) {
  const server = await serve(site);
  const browser = await launch();
  const tab = await browser.open(null, phone, (t) => t.send("Emulation.setCPUThrottlingRate", { rate }));
  await tab.navigate(`${server.url}index.html?trace`);
  await tab.line(firstFrame, 60000);
  await pause(2000);
  await tab.tap(700, 90);  // the sky: the sound is let out
  await pause(1000);
  await tab.read("window.KidcareSound && window.KidcareSound.resetStats()");
  const end = Date.now() + 35000;
  const go = async (x, y, scene) => {
    const from = tab.lines.length;
    await tab.tap(x, y);
    await tab.line(new RegExp("^trace: shown " + scene), 8000, from);
    await pause(1200);
  };
  let opened = 0;
  while (Date.now() < end) {
    await go(422, 231, "girlSelection");  // Play
    await tab.tap(313, 204);              // the first girl
    await pause(800);
    await go(802, 347, "level1");         // Next: the level screen
    await go(36, 351, "girlSelection");   // Back
    await go(36, 351, "MainScene");       // Back
    opened += 4;
  }
  const s = await tab.read("window.KidcareSound ? window.KidcareSound.stats() : null");
  const f = await tab.read("window.kidcareFrames");
  say(`CPU ${rate}x sound over 35 s of play (${opened} scenes opened, ${f.over16_7} of ${f.count} frames over 16.7 ms, ` +
      `slowest ${f.worstMs.toFixed(1)} ms), ${s.mode}: ${s.quanta} quanta, ${s.silentQuanta} silent for want of samples ` +
      `(${(100 * s.silentQuanta / Math.max(1, s.quanta)).toFixed(3)} %); ${s.fills} fills, ${s.lateFills} late ` +
      `(${(100 * s.lateFills / Math.max(1, s.fills)).toFixed(3)} %); the ring ${s.depthMs} ms ahead, ` +
      `${s.latencyMs.toFixed(0)} ms of added latency`);
  await browser.close();
  await server.stop();
}

async function offline() {
  const server = await serve(site);
  const browser = await launch();
  const page = `${server.url}index.html?trace`;
  const tab = await browser.open(page, phone);
  await tab.line(firstFrame, 60000);
  for (let i = 0; i < 240; i++) {
    if (await tab.read("!!(navigator.serviceWorker && navigator.serviceWorker.controller)")) break;
    await pause(250);
  }
  await server.stop();
  await tab.navigate(page);
  const reload = ms(await tab.line(firstFrame, 30000));
  await tab.close();
  const again = await browser.open(page, phone);
  const reopen = ms(await again.line(firstFrame, 30000));
  say(`offline, the host gone, CPU 1x: reload's first frame of the menu at ${reload} ms, a new tab's at ${reopen} ms`);
  await browser.close();
}

for (const run of runs) {
  if (run === "load") await load();
  else if (/^cpu\d+$/.test(run)) await cpu(Number(run.slice(3)));
  else if (/^sound\d+$/.test(run)) await sound(Number(run.slice(5)));
  else if (run === "offline") await offline();
  else say(`unknown run ${run} (load, cpuN, offline)`);
}

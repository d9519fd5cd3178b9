// The web build as a child meets it on a phone (emulated: 844x390 points at
// three pixels each, touch only), in headless Chromium driven through the
// DevTools protocol alone, so that nothing but the touches below gives the
// page user activation:
// - the browser finds the page installable (manifest, icons);
// - before the first touch the sound is held back; the first tap both presses
//   Play and lets the music out;
// - a second finger presses a button while the first rests on the glass;
// - a tab hidden as browsers hide it (another tab in front: no animation
//   frames) falls silent, and the game's time is the same when it comes back;
// - with the host gone, a reload and a new tab both reach the menu (the
//   service worker);
// - held upright, the game shows its picture asking to turn the phone.
//
//   node --experimental-websocket web/phone_check.mjs SITE_DIR OUT_DIR
// KIDCARE_PHONE_CPU=N throttles the phone's CPU N times (a cheap phone).
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launch, serve, phone } from "./cdp.mjs";

const [site, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
const failures = [];
const fail = (what) => { failures.push(what); console.log("phone-check: FAIL: " + what); };
const say = (what) => console.log("phone-check: " + what);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const shot = async (tab, name) => writeFileSync(join(outDir, name), await tab.screenshot());

// Where things are on the 844x390 screen (measured on its screenshots).
const at = {
  play: [422, 231],         // the menu's Play button
  sky: [700, 90],           // the menu's sky: no button
  girl: [313, 204],         // the first girl's card on the character screen
  rest: [36, 351],          // a thumb resting at the edge, on that screen's Back button
};
const sound = (tab) => tab.read("window.KidcareSound ? window.KidcareSound.stats() : null");
const loudest = async (tab, ms) => {
  await tab.read("window.KidcareSound && window.KidcareSound.resetStats()");
  await pause(ms);
  return (await sound(tab)) || { peak: 0, quanta: 0, mode: "none" };
};
const audioState = (tab) =>
  tab.read("window.Module.SDL2 && window.Module.SDL2.audioContext ? window.Module.SDL2.audioContext.state : 'none'");

const cpu = Number(process.env.KIDCARE_PHONE_CPU) || 1;
const slower = (tab) => (cpu > 1 ? tab.send("Emulation.setCPUThrottlingRate", { rate: cpu }) : null);

const server = await serve(site);
const browser = await launch();
try {
  const page = `${server.url}index.html?trace`;
  const tab = await browser.open(page, phone, slower);
  if (cpu > 1) say(`the phone's CPU throttled ${cpu} times`);

  // The menu, untouched.
  const first = await tab.line(/^page: first frame of MainScene at \d+ ms/, 60000);
  if (!first) throw new Error("the menu never showed");
  say(first.text.replace(/^page: /, ""));
  await pause(2000);  // the Play button's entrance: a child looks first
  await shot(tab, "phone-menu.png");
  if (await tab.read("navigator.userActivation.hasBeenActive")) fail("the page had user activation before any touch");
  const held = await audioState(tab);
  say(`before the first touch the sound is ${held}`);
  if (held === "running") fail("the sound ran before the page was touched");

  // Installable.
  const { installabilityErrors } = await tab.send("Page.getInstallabilityErrors");
  const errors = installabilityErrors.map((e) => e.errorId).filter((e) => e !== "in-incognito");
  say(`installability errors: ${errors.length ? errors.join(", ") : "none"}`);
  if (errors.length) fail("the page is not installable: " + errors.join(", "));
  const manifest = await tab.send("Page.getAppManifest");
  if (manifest.errors.length) fail("the manifest has errors: " + manifest.errors.map((e) => e.message).join("; "));

  // The first tap presses Play and lets the music out.
  let from = tab.lines.length;
  await tab.tap(...at.play);
  const pressed = await tab.line(/^trace: click \S*Play/, 5000, from);
  const next = await tab.line(/^trace: shown girlSelection/, 10000, from);
  if (!pressed || !next) fail("the first tap did not press Play");
  const heard = await loudest(tab, 1500);
  const state = await audioState(tab);
  say(`after the first tap: ${pressed ? pressed.text.replace("trace: ", "") : "no click"}; sound ${state} ` +
      `(${heard.mode}), loudest sample ${heard.peak.toFixed(3)}; full screen ` +
      `${await tab.read("!!document.fullscreenElement")}`);
  if (state !== "running" || !(heard.peak > 0.01)) fail("the first tap did not let the music out");

  // A second finger, while the first rests on the glass.
  await pause(1500);
  await shot(tab, "phone-characters.png");
  from = tab.lines.length;
  await tab.touch("touchStart", [[...at.rest, 1]]);
  await pause(100);
  await tab.touch("touchStart", [[...at.rest, 1], [...at.girl, 2]]);
  await pause(80);
  await tab.touch("touchMove", [[...at.rest, 1]]);  // the tapping finger lifts
  await pause(300);
  await tab.touch("touchEnd", []);
  await tab.line(/^trace: click /, 3000, from);
  await pause(300);
  const clicks = tab.lines.slice(from).filter((l) => /^trace: click /.test(l.text)).map((l) => l.text.slice(13));
  say(`a second finger, the first resting on Back: ${clicks.length ? clicks.join(", ") : "nothing pressed"}`);
  if (!clicks.some((c) => !/Back/.test(c))) fail("a second finger did not press the card while the first rested");
  if (clicks.some((c) => /Back/.test(c))) fail("the resting finger pressed Back");
  await tab.line(/^trace: shown (level|dress)/, 5000, from);

  // Offline needs the service worker in charge.
  let controlled = false;
  for (let i = 0; i < 120 && !controlled; i++) {
    controlled = await tab.read("!!(navigator.serviceWorker && navigator.serviceWorker.controller)");
    if (!controlled) await pause(250);
  }
  if (!controlled) fail("no service worker took charge of the page");

  // Hidden, as a browser hides a tab: another comes to the front.
  await pause(1000);
  const playing = await loudest(tab, 1000);
  from = tab.lines.length;
  const other = await browser.open(`${server.url}kidcare_icon.svg`);
  await pause(1000);
  const hidden = await tab.read("document.visibilityState");
  const silence = await loudest(tab, 3000);
  const framesHidden = tab.lines.slice(from).filter((l) => /^trace: second/.test(l.text)).length;
  say(`hidden tab: ${hidden}, sound ${await audioState(tab)}, loudest sample over the last 3 s ` +
      `${silence.peak.toFixed(3)} (before: ${playing.peak.toFixed(3)}), game seconds ticked while hidden: ${framesHidden}`);
  if (hidden !== "hidden") fail("the other tab did not hide the game's");
  if (!(playing.peak > 0.01)) fail("no music before the tab was hidden");
  if (silence.peak !== 0) fail("the hidden tab was not silent");
  await other.close();
  await browser.activate(tab);
  const resumed = await tab.line(/^trace: resumed /, 5000, from);
  const paused = tab.lines.slice(from).find((l) => /^trace: paused /.test(l.text));
  const back = await loudest(tab, 1500);
  say(`back in front: ${paused ? paused.text.replace("trace: ", "") : "no pause"}, ` +
      `${resumed ? resumed.text.replace("trace: ", "") : "no resume"}, loudest sample ${back.peak.toFixed(3)}`);
  if (!paused || !resumed || paused.text.split(" ").pop() !== resumed.text.split(" ").pop()) {
    fail("the game's time was not the same before and after the hidden tab");
  }
  if (!(back.peak > 0.01)) fail("the music did not come back with the tab");

  // The host gone: a reload, then a new tab.
  await server.stop();
  await tab.navigate(page);
  const reloaded = await tab.line(/^page: first frame of MainScene at \d+ ms/, 20000);
  say(`offline reload: ${reloaded ? reloaded.text.replace(/^page: /, "") : "never reached the menu"}`);
  if (!reloaded) fail("an offline reload did not reach the menu");
  await tab.close();
  const reopened = await browser.open(page, phone, slower);
  const again = await reopened.line(/^page: first frame of MainScene at \d+ ms/, 20000);
  say(`offline reopen: ${again ? again.text.replace(/^page: /, "") : "never reached the menu"}`);
  if (!again) fail("an offline reopen did not reach the menu");
  await reopened.close();

  // Upright: the picture asking to turn the phone (still offline).
  const upright = await browser.open(page, { ...phone, width: phone.height, height: phone.width }, slower);
  if (!(await upright.line(/^page: first frame of /, 20000))) fail("held upright, the page showed nothing");
  await pause(1000);
  await shot(upright, "phone-portrait.png");
  await upright.close();
} catch (e) {
  fail(e.message);
} finally {
  await browser.close();
  await server.stop();
}
console.log(failures.length ? `phone-check: ${failures.length} problem(s)` : "phone-check: all checks passed");
process.exit(failures.length ? 1 : 0);

// Chromium driven through the DevTools protocol alone, as the phone check and
// the phone benchmark need it: tabs that a new tab really hides (a driver
// library keeps every page "visible"), and a page read only through
// Runtime.evaluate, which gives it no user activation.
//
//   const browser = await launch();              // chromium on PATH, or CHROMIUM
//   const tab = await browser.open(url, phone);  // emulated before the page loads
//   await tab.read("document.visibilityState");
// Node 20 needs --experimental-websocket (scripts/web-check passes it).
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, existsSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// A phone held in landscape: 844x390 points at three pixels each, touch only.
export const phone = { width: 844, height: 390, deviceScaleFactor: 3, mobile: true };

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Tab {
  constructor(browser, target, socket) {
    this.browser = browser;
    this.id = target.id;
    this.socket = socket;
    this.next = 0;
    this.waiting = new Map();
    this.handlers = new Map();
    this.lines = [];  // every console line, with when it came (Date.now())
    socket.onmessage = (m) => {
      const d = JSON.parse(m.data);
      if (d.id !== undefined && this.waiting.has(d.id)) {
        const { resolve, reject } = this.waiting.get(d.id);
        this.waiting.delete(d.id);
        if (d.error) reject(new Error(`${d.error.message} (${d.error.data || ""})`));
        else resolve(d.result);
      } else if (d.method) {
        for (const f of this.handlers.get(d.method) || []) f(d.params);
      }
    };
    this.on("Runtime.consoleAPICalled", (p) => {
      const text = p.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || "")).join(" ");
      this.lines.push({ at: Date.now(), text });
      if (this.onLine) this.onLine(text);
    });
    this.on("Runtime.exceptionThrown", (p) => {
      const text = "page error: " + (p.exceptionDetails.exception?.description || p.exceptionDetails.text);
      this.lines.push({ at: Date.now(), text });
      if (this.onLine) this.onLine(text);
    });
  }

  send(method, params = {}) {
    const id = ++this.next;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }

  on(method, f) {
    if (!this.handlers.has(method)) this.handlers.set(method, []);
    this.handlers.get(method).push(f);
  }

  // The value of an expression in the page (awaited if a promise).
  async read(expression) {
    const r = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Waits for a console line matching `re` that came after `from` (an index
  // into this.lines); the line, or null after `ms`.
  async line(re, ms, from = 0) {
    const end = Date.now() + ms;
    for (;;) {
      const found = this.lines.slice(from).find((l) => re.test(l.text));
      if (found) return found;
      if (Date.now() > end) return null;
      await pause(25);
    }
  }

  // A finger's tap at (x, y) in points, as the phone's touch screen sends it;
  // `id` tells fingers apart.
  async touch(type, points) {
    await this.send("Input.dispatchTouchEvent", {
      type, touchPoints: points.map(([x, y, id = 0]) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }
  async tap(x, y) {
    await this.touch("touchStart", [[x, y]]);
    await pause(60);
    await this.touch("touchEnd", []);
  }

  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  async navigate(url) {
    this.lines.length = 0;
    await this.send("Page.navigate", { url });
  }

  async close() {
    await fetch(`${this.browser.base}/json/close/${this.id}`).catch(() => {});
    this.socket.close();
  }
}

export async function launch(extraArgs = []) {
  const executable = process.env.CHROMIUM ||
    execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
  const profile = mkdtempSync(join(tmpdir(), "kidcare-chromium-"));
  const args = [
    "--headless", "--remote-debugging-port=0", `--user-data-dir=${profile}`,
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--no-default-browser-check", "--disable-quic",
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", ...extraArgs, "about:blank",
  ];
  // Chromium will not start as root without it; the project's users are not root.
  if (process.getuid?.() === 0) args.unshift("--no-sandbox");
  // In a group of its own: the browser's helpers go with it.
  const child = spawn(executable, args, { stdio: "ignore", detached: true });
  const portFile = join(profile, "DevToolsActivePort");
  for (let i = 0; i < 200 && !existsSync(portFile); i++) await pause(50);
  if (!existsSync(portFile)) throw new Error("chromium did not start");
  const port = readFileSync(portFile, "utf8").split("\n")[0];
  const base = `http://127.0.0.1:${port}`;
  const browser = {
    base,
    // A new tab at `url` (it comes to the front: the others are hidden),
    // emulated as `device` and enabled before it navigates.
    async open(url, device = null, before = async () => {}) {
      const target = await (await fetch(`${base}/json/new?about:blank`, { method: "PUT" })).json();
      const socket = new WebSocket(target.webSocketDebuggerUrl);
      await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
      const tab = new Tab(browser, target, socket);
      await tab.send("Runtime.enable");
      await tab.send("Page.enable");
      if (device) {
        await tab.send("Emulation.setDeviceMetricsOverride", {
          ...device, screenOrientation: device.width > device.height
            ? { type: "landscapePrimary", angle: 90 } : { type: "portraitPrimary", angle: 0 },
        });
        await tab.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
      }
      await before(tab);
      if (url) await tab.navigate(url);
      return tab;
    },
    async activate(tab) {
      await fetch(`${base}/json/activate/${tab.id}`);
    },
    async close() {
      const gone = new Promise((resolve) => { child.once("exit", resolve); setTimeout(resolve, 5000); });
      try { process.kill(-child.pid, "SIGTERM"); } catch (e) {}
      await gone;
      await pause(300);
      try { rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 }); } catch (e) {}
    },
  };
  return browser;
}

// The site's own server (web/serve.py) on a free port, so that a check can
// take it away (offline) and bring it back; `log` gets a line an answer.
export async function serve(site, port = 0, log = null) {
  if (!port) {
    port = Number(execFileSync("python3", ["-c",
      "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])"]).toString());
  }
  const script = new URL("serve.py", import.meta.url).pathname;
  const server = { port, url: `http://127.0.0.1:${port}/`, child: null };
  server.start = async () => {
    server.child = spawn("python3", [script, site, String(port), ...(log ? ["--log", log] : [])],
                         { stdio: "ignore" });
    for (let i = 0; i < 100; i++) {
      if (await fetch(server.url, { method: "HEAD" }).then((r) => r.ok, () => false)) return;
      await pause(50);
    }
    throw new Error("the site's server did not start");
  };
  server.stop = async () => {
    if (!server.child) return;
    const c = server.child;
    server.child = null;
    c.kill();
    await new Promise((resolve) => c.once("exit", resolve));
  };
  await server.start();
  return server;
}

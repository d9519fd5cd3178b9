"use strict";
// The game's sound off the page's thread. SDL plays its mix through a
// ScriptProcessorNode, whose callback runs on this thread: a frame that runs
// late (a cheap phone) comes too late for it, and the sound stutters. Once
// SDL's node is up, this moves the playing to an AudioWorklet
// (sound_worklet.js, served beside the page) that plays from a ring of
// samples on the audio thread; this thread keeps the ring topped up from SDL's
// own callback at the end of every frame and whenever the worklet asks, so a
// late frame costs nothing while the ring lasts. Without AudioWorklet the
// sound stays as SDL plays it.
//
// The page calls KidcareSound.frameEnded(Module) at the end of each frame;
// KidcareSound.stats() and resetStats() are for tests. ?soundms=N sets how
// far ahead the ring holds (for measuring; the default was measured).
(function () {
  // The ring's depth, measured on an emulated phone (CPU throttled six
  // times) through a whole recorded play-through: 47 ms (two of SDL's blocks)
  // left 0.26 % of the quanta silent on a busy machine, 70 ms (three) 0.1 %,
  // all of it in the page's first seconds, 93 ms none. Three blocks play about
  // 20 ms later than SDL's own node does (about 47 ms at the most).
  var defaultDepthMs = 70;
  var reportMs = 250;  // how often the worklet sends its counts

  var script = document.currentScript;
  var workletUrl = new URL("sound_worklet.js", script && script.src ? script.src : document.baseURI).href;
  var asked = Number(new URLSearchParams(location.search).get("soundms"));
  var depthMs = asked > 0 ? asked : defaultDepthMs;

  var mode = "none";
  var Mod = null;
  var ctx = null, loadedIn = null;   // SDL's context, and the one the worklet's code was added to
  var sdlNode = null, sdlPlay = null; // SDL's node and its handler, set aside
  var shape = null;                   // channels and block length of SDL's buffers
  var node = null;
  var rate = 0, block = 0, target = 0;
  var seq = 0;                        // blocks sent
  var heardAt = null;                 // the worklet's last word: {seq, level, frame}
  var pool = [];                      // arrays the worklet sent back
  var gen = 0;
  var fills = 0, lateFills = 0;
  var heard = { quanta: 0, silent: 0, peak: 0, delaySum: 0, delayCount: 0 };

  var say = function (text) {
    if (Mod && Mod.print) Mod.print(text); else console.log(text);
  };
  var frameNow = function () { return Math.round(ctx.currentTime * rate); };

  // Sound stays as SDL plays it, on this thread.
  var stay = function (why) {
    if (mode === "main thread") return;
    mode = "main thread";
    say("page: sound stays on the main thread: " + why);
  };

  var begin = function (sdl) {
    ctx = sdl.audioContext;
    sdlNode = sdl.audio.scriptProcessorNode;
    shape = null;
    mode = "starting";
    if (!window.isSecureContext) return stay("not a secure context");
    if (!ctx.audioWorklet || typeof AudioWorkletNode === "undefined") {
      return stay("this browser has no AudioWorklet");
    }
    // SDL's buffers say how many channels it mixes (the node does not).
    var learn = function (e) {
      this.removeEventListener("audioprocess", learn);
      shape = { channels: e.outputBuffer.numberOfChannels, length: e.outputBuffer.length };
      takeOver();
    };
    sdlNode.addEventListener("audioprocess", learn);
    if (loadedIn === ctx) return;
    var into = ctx;
    ctx.audioWorklet.addModule(workletUrl).then(function () {
      loadedIn = into;
      takeOver();
    }, function (err) {
      stay("the worklet did not load (" + (err && err.message ? err.message : err) + ")");
    });
  };

  var takeOver = function () {
    if (mode !== "starting" || loadedIn !== ctx || !shape) return;
    if (!Mod.SDL2.audio || Mod.SDL2.audio.scriptProcessorNode !== sdlNode) {
      mode = "none";  // SDL closed its sound meanwhile; the next frame looks again
      return;
    }
    rate = ctx.sampleRate;
    block = shape.length;
    target = Math.max(block, Math.round(depthMs * rate / 1000));
    try {
      node = new AudioWorkletNode(ctx, "kidcare-sound", {
        numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [shape.channels],
        processorOptions: { channels: shape.channels, blockFrames: block, targetFrames: target, reportMs: reportMs },
      });
    } catch (e) {
      return stay("the worklet would not start (" + (e && e.message ? e.message : e) + ")");
    }
    sdlPlay = sdlNode.onaudioprocess;
    sdlNode.onaudioprocess = null;
    sdlNode.disconnect();
    node.connect(ctx.destination);
    node.port.onmessage = hear;
    seq = 0;
    pool = [];
    heardAt = { seq: 0, level: 0, frame: frameNow() };
    mode = "worklet";
    say("page: sound plays from an AudioWorklet, " + Math.round(target * 1000 / rate) + " ms ahead");
    if (gen > 0) node.port.postMessage({ type: "reset", gen: gen });
    topUp();
  };

  // SDL closed or replaced its node: the worklet stops with it.
  var release = function () {
    node.port.postMessage({ type: "stop" });
    node.port.onmessage = null;
    node.disconnect();
    node = null;
    mode = "released";
  };

  // Back to SDL's own way, after SDL's callback failed on a stand-in buffer.
  var giveBack = function (why) {
    release();
    sdlNode.onaudioprocess = sdlPlay;
    sdlNode.connect(ctx.destination);
    stay(why);
  };

  // One block of SDL's mix, from SDL's own callback, on to the worklet.
  var fill = function () {
    var data = [];
    for (var c = 0; c < shape.channels; c++) data.push(pool.pop() || new Float32Array(block));
    var buffer = {
      numberOfChannels: shape.channels, length: block, sampleRate: rate, duration: block / rate,
      getChannelData: function (c) { return data[c]; },
    };
    sdlPlay.call(sdlNode, { outputBuffer: buffer, playbackTime: ctx.currentTime });
    seq++;
    fills++;
    node.port.postMessage({ type: "block", seq: seq, data: data, mixedAt: frameNow() },
                          data.map(function (a) { return a.buffer; }));
  };

  // Fills the ring up to its depth, as far as the worklet's last word and
  // the context's clock since tell.
  var topUp = function () {
    if (mode !== "worklet") return;
    var sdl = Mod.SDL2;
    if (!sdl.audio || sdl.audio.scriptProcessorNode !== sdlNode) return release();
    var queued = heardAt.level - Math.max(0, frameNow() - heardAt.frame);
    var inFlight = (seq - heardAt.seq) * block;
    var level = Math.max(0, queued) + inFlight;
    var dry = seq > 0 && queued + inFlight <= 0;
    while (level + block <= target) {
      try {
        fill();
      } catch (e) {
        return giveBack("SDL's callback failed (" + (e && e.message ? e.message : e) + ")");
      }
      if (dry) { lateFills++; dry = false; }
      level += block;
    }
  };

  var hear = function (e) {
    var m = e.data;
    if (m.type !== "state") return;
    for (var i = 0; i < m.spare.length; i++) {
      if (m.spare[i].length === block && pool.length < 16 * shape.channels) pool.push(m.spare[i]);
    }
    heardAt = m;
    if (m.gen === gen) {
      heard = { quanta: m.quanta, silent: m.silent, peak: m.peak, delaySum: m.delaySum, delayCount: m.delayCount };
    }
    if (m.low) topUp();
  };

  window.KidcareSound = {
    frameEnded: function (Module) {
      Mod = Module;
      var sdl = Module.SDL2;
      if (mode === "worklet") {
        // After the game's hand-back: SDL's callback is not called from
        // inside the game's own frame.
        Promise.resolve().then(topUp);
        return;
      }
      if (mode !== "none" && mode !== "released") return;
      if (sdl && sdl.audioContext && sdl.audio && sdl.audio.scriptProcessorNode) begin(sdl);
    },
    // For tests. latencyMs: how much later than SDL's own node the mix is
    // heard, measured (or, before anything is measured, the most it can be).
    stats: function () {
      var sp = block / rate * 1000;
      var latencyMs = heard.delayCount ? heard.delaySum / heard.delayCount / rate * 1000 - sp
                                       : (target - block) / rate * 1000;
      return {
        mode: mode === "starting" ? "none" : mode === "released" ? "worklet" : mode,
        quanta: heard.quanta, silentQuanta: heard.silent, fills: fills, lateFills: lateFills,
        peak: heard.peak, depthMs: target ? target / rate * 1000 : depthMs,
        latencyMs: target ? latencyMs : 0,
      };
    },
    resetStats: function () {
      gen++;
      fills = lateFills = 0;
      heard = { quanta: 0, silent: 0, peak: 0, delaySum: 0, delayCount: 0 };
      if (node) node.port.postMessage({ type: "reset", gen: gen });
    },
  };
})();

// Functions of the page that the game calls (src/platform/sdl/browser_page.cpp
// and browser_sprites.cpp).
mergeInto(LibraryManager.library, {
  // SDL's own code for the browser calls these two, which emscripten adds
  // only to builds of its own copy of SDL.
  kc_game_ended__deps: ["$autoResumeAudioContext", "$dynCall"],
  kc_game_ended: function (code) {
    if (Module["onGameEnded"]) Module["onGameEnded"](code);
  },

  // Asking the browser whether a framebuffer is complete waits for its GPU
  // process to catch up with everything drawn so far (a round trip of
  // milliseconds, tens of them on a busy machine), and SDL asks each time it
  // draws into a texture: the masks, every frame of a care level. A
  // framebuffer found complete with a texture stays so while that texture is
  // attached and not deleted (SDL makes its targets once, in a fixed
  // format), so the answer is kept on the framebuffer for that texture.
  kc_gl_keep_complete_framebuffers__deps: ["$GL"],
  kc_gl_keep_complete_framebuffers: function () {
    var gl = typeof GLctx !== "undefined" ? GLctx : null;
    if (!gl || gl.kcKeepsComplete) return;
    gl.kcKeepsComplete = true;
    var bound = null, check = gl.checkFramebufferStatus, attach = gl.framebufferTexture2D;
    var bind = gl.bindFramebuffer, drop = gl.deleteTexture, dropFb = gl.deleteFramebuffer;
    gl.bindFramebuffer = function (target, fb) {
      if (target === gl.FRAMEBUFFER) bound = fb;
      return bind.call(gl, target, fb);
    };
    gl.framebufferTexture2D = function (target, attachment, textarget, texture, level) {
      if (bound && attachment === gl.COLOR_ATTACHMENT0) {
        bound.kcAttached = level === 0 && textarget === gl.TEXTURE_2D ? texture : null;
      }
      return attach.call(gl, target, attachment, textarget, texture, level);
    };
    gl.checkFramebufferStatus = function (target) {
      var fb = target === gl.FRAMEBUFFER ? bound : null;
      if (fb && fb.kcAttached && fb.kcComplete === fb.kcAttached && !fb.kcAttached.kcDeleted)
        return gl.FRAMEBUFFER_COMPLETE;
      var status = check.call(gl, target);
      if (fb) fb.kcComplete = status === gl.FRAMEBUFFER_COMPLETE ? fb.kcAttached : null;
      return status;
    };
    gl.deleteTexture = function (texture) {
      if (texture) texture.kcDeleted = true;
      return drop.call(gl, texture);
    };
    gl.deleteFramebuffer = function (fb) {
      if (fb === bound) bound = null;
      return dropFb.call(gl, fb);
    };
  },

  // The sprites' rasterisers: workers running the same SDL_image as the game
  // (web/raster_worker.cpp), one picture each at a time. Pictures the scene
  // being opened waits for go first; the rest in the order asked.
  $kcRaster: {
    pool: null,
    queue: [],
    done: [],
    jobs: {},
    last: 0,
    broken: false,
    start: function () {
      var R = kcRaster;
      R.pool = [];
      var n = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 2) - 1));
      // The rasteriser's code is fetched and compiled once, here, and handed
      // to every worker: each fetching its own would send it over the
      // network once a worker, all at the same time, before the first frame.
      var code = typeof WebAssembly.compileStreaming === "function"
          ? WebAssembly.compileStreaming(fetch("kidcare_raster.wasm"))
          : fetch("kidcare_raster.wasm").then(function (r) { return r.arrayBuffer(); })
                .then(function (b) { return WebAssembly.compile(b); });
      for (var i = 0; i < n; i++) {
        try {
          var w = new Worker("kidcare_raster_worker.js");
        } catch (e) {
          R.broken = true;
          return;
        }
        (function (worker) {
          code.then(function (m) { worker.postMessage({ code: m }); },
                    function () { worker.postMessage({ code: null }); });
        })(w);
        w.busy = 0;
        w.onmessage = function (e) {
          var m = e.data, job = R.jobs[m.id];
          this.busy = 0;
          if (job) {
            job.result = m;
            R.done.push(m.id);
          }
          R.pump();
        };
        w.onerror = function () { R.broken = true; };
        R.pool.push(w);
      }
    },
    pump: function () {
      var R = kcRaster;
      for (var i = 0; i < R.pool.length && R.queue.length; i++) {
        var w = R.pool[i];
        if (w.busy) continue;
        var k = 0;
        for (var j = 0; j < R.queue.length; j++) {
          if (R.jobs[R.queue[j]].urgent) { k = j; break; }
        }
        var id = R.queue.splice(k, 1)[0], job = R.jobs[id];
        w.busy = id;
        w.postMessage({ id: id, text: job.text, width: job.width, height: job.height },
                      [job.text.buffer]);
        job.text = null;
      }
    }
  },

  // The workers start with the page, so that they are ready by the first frame.
  $kcRaster__postset: "if (typeof Worker !== 'undefined') kcRaster.start();",
  kc_raster_available__deps: ["$kcRaster"],
  kc_raster_available: function () {
    if (!kcRaster.pool && typeof Worker !== "undefined") kcRaster.start();
    return kcRaster.pool && kcRaster.pool.length && !kcRaster.broken ? 1 : 0;
  },
  kc_raster_start__deps: ["$kcRaster"],
  kc_raster_start: function (text, length, width, height, urgent) {
    var R = kcRaster, id = ++R.last;
    R.jobs[id] = { text: HEAPU8.slice(text, text + length), width: width, height: height,
                   urgent: urgent, result: null };
    R.queue.push(id);
    R.pump();
    return id;
  },
  kc_raster_urge__deps: ["$kcRaster"],
  kc_raster_urge: function (id) {
    if (kcRaster.jobs[id]) kcRaster.jobs[id].urgent = 1;
  },
  // A finished job, or 0: its size, pitch and pixel format into info[0..3]
  // (width 0 when it failed).
  kc_raster_finished__deps: ["$kcRaster"],
  kc_raster_finished: function (info) {
    var R = kcRaster;
    while (R.done.length) {
      var id = R.done.shift(), job = R.jobs[id];
      if (!job) continue;
      var r = job.result;
      HEAP32[(info >> 2) + 0] = r.pixels ? r.width : 0;
      HEAP32[(info >> 2) + 1] = r.pixels ? r.height : 0;
      HEAP32[(info >> 2) + 2] = r.pixels ? r.pitch : 0;
      HEAP32[(info >> 2) + 3] = r.pixels ? r.format : 0;
      return id;
    }
    return 0;
  },
  // Copies a finished job's pixels (rows of `pitch` bytes) to `to` and forgets it.
  kc_raster_take__deps: ["$kcRaster"],
  kc_raster_take: function (id, to, pitch, error, errorSize) {
    var job = kcRaster.jobs[id];
    delete kcRaster.jobs[id];
    if (!job || !job.result) return;
    var r = job.result;
    if (!r.pixels) {
      stringToUTF8(r.error || "cannot be rasterised", error, errorSize);
      return;
    }
    var from = new Uint8Array(r.pixels), row = Math.min(pitch, r.pitch);
    if (pitch === r.pitch) {
      HEAPU8.set(from.subarray(0, r.pitch * r.height), to);
    } else {
      for (var y = 0; y < r.height; y++)
        HEAPU8.set(from.subarray(y * r.pitch, y * r.pitch + row), to + y * pitch);
    }
  },
  // Uploads rows [first, first + rows) of a finished job's pixels, 4 bytes
  // each and rows without padding, to the texture bound now, leaving them
  // with the job: a large picture goes from the worker's memory to the
  // texture a band at a time, never copied whole into the game's.
  kc_raster_upload_rows__deps: ["$kcRaster", "$GL"],
  kc_raster_upload_rows: function (id, first, rows) {
    var job = kcRaster.jobs[id], r = job && job.result;
    if (!r || !r.pixels || r.pitch !== r.width * 4 || first < 0 || first + rows > r.height)
      return 0;
    GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, 0, first, r.width, rows, GLctx.RGBA,
                        GLctx.UNSIGNED_BYTE, new Uint8Array(r.pixels, first * r.pitch,
                                                            rows * r.pitch));
    return 1;
  },
  kc_raster_drop__deps: ["$kcRaster"],
  kc_raster_drop: function (id) {
    var R = kcRaster, i = R.queue.indexOf(id);
    if (i >= 0) R.queue.splice(i, 1);
    delete R.jobs[id];
  },
});

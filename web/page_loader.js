// The loading picture and the downloads behind it. The page asks for the
// game's three large files at once, as soon as it is parsed; the bar moves
// with their bytes as they arrive; the game's code is compiled while it
// downloads (streaming); the game starts once all three are in. A download
// that fails says so, with a button to try again. (web/make_site.py writes
// this into the page itself, so that nothing waits for another request.)
(function () {
  "use strict";
  var Module = window.Module;
  var sizes = /*@SIZES@*/{};  // each file's bytes, as they arrive (not as sent)
  var total = 0;
  Object.keys(sizes).forEach(function (k) { total += sizes[k]; });
  var got = {};
  // Read by tests: bytes in, and when the bar first moved.
  var progress = window.kidcareProgress = { bytes: 0, total: total, updates: 0, movedAt: -1 };
  var loading = document.getElementById("loading");
  var fill = loading.querySelector("#bar div");

  var show = function () {
    var bytes = 0;
    Object.keys(got).forEach(function (k) { bytes += got[k]; });
    progress.bytes = bytes;
    progress.updates++;
    if (progress.movedAt < 0 && bytes > 0) progress.movedAt = performance.now();
    var part = total > 0 ? Math.min(1, bytes / total) : 0;
    fill.style.transform = "scaleX(" + Math.max(0.03, part).toFixed(3) + ")";
    loading.setAttribute("aria-valuenow", String(Math.round(part * 100)));
  };

  var failed = function (error) {
    console.error("page: the game could not be loaded: " + error);
    loading.querySelector("p").textContent =
        "The game could not be loaded. Check the connection and try again.";
    loading.querySelector("p").style.display = "block";
    loading.querySelector("button").style.display = "block";
    document.getElementById("bar").style.display = "none";
  };

  // The response again, its bytes counted as they are read.
  var counted = function (name, response) {
    if (!response.ok) throw new Error(name + ": " + response.status + " " + response.statusText);
    if (!response.body || typeof ReadableStream === "undefined") {
      got[name] = sizes[name] || 0;
      show();
      return response;
    }
    var reader = response.body.getReader();
    var stream = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (r) {
          if (r.done) {
            controller.close();
            return;
          }
          got[name] = (got[name] || 0) + r.value.byteLength;
          show();
          controller.enqueue(r.value);
        });
      }
    });
    return new Response(stream, { headers: response.headers });
  };
  // A new build that the service worker holds ready takes over before any of
  // the game's files is asked for, and the page starts again from it: never
  // half of one build and half of another (web/service_worker.js).
  var settled = function () {
    var workers = navigator.serviceWorker;
    if (!workers || !workers.getRegistration || !window.isSecureContext) return Promise.resolve();
    return workers.getRegistration().then(function (reg) {
      if (!reg || !reg.waiting || !reg.active) return;
      workers.addEventListener("controllerchange", function () {
        if (!Module.calledRun) location.reload();
      });
      reg.waiting.postMessage("take over");
      // Should it not take over, this build plays on.
      return new Promise(function (resolve) { setTimeout(resolve, 3000); });
    }, function () {});
  };
  var start = settled();
  var download = function (name) {
    return start.then(function () { return fetch(name); })
        .then(function (r) { return counted(name, r); });
  };

  var compiled = download("kidcare.wasm").then(function (r) {
    var streams = typeof WebAssembly.compileStreaming === "function" &&
        /^application\/wasm\b/.test(r.headers.get("Content-Type") || "");
    return streams ? WebAssembly.compileStreaming(r)
                   : r.arrayBuffer().then(function (b) { return WebAssembly.compile(b); });
  });
  var content = download("kidcare.data").then(function (r) { return r.arrayBuffer(); });
  var code = download("kidcare.js").then(function (r) { return r.text(); });

  Module.instantiateWasm = function (imports, receive) {
    compiled.then(function (m) {
      return WebAssembly.instantiate(m, imports).then(function (instance) {
        receive(instance, m);
      });
    }).catch(failed);
    return {};
  };
  Promise.all([content, code]).then(function (loaded) {
    var data = loaded[0];
    // The content package asks for its file at once, as it starts.
    Module.getPreloadedPackage = function () {
      var d = data;
      data = null;
      return d;
    };
    var script = document.createElement("script");
    script.text = loaded[1] + "\n//# sourceURL=kidcare.js";
    document.body.appendChild(script);
  }).catch(failed);
  compiled.catch(failed);
})();

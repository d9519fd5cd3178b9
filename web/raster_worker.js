// A worker of the page's sprite rasteriser (raster_worker.cpp, built as
// kidcare_raster.js): first gets the rasteriser's compiled code from the page
// ({code}: one download for every worker; null, and it fetches its own),
// then {id, text, width, height}, and answers each with the picture's pixels
// (moved, not copied) or an error.
"use strict";
importScripts("kidcare_raster.js");
var ready = null, waiting = [];
onmessage = function (e) {
  var m = e.data;
  if ("code" in m) {
    if (ready) return;
    var code = m.code;
    ready = KidcareRaster(code ? {
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(code, imports).then(function (instance) { receive(instance, code); });
        return {};
      }
    } : {});
    waiting.forEach(draw);
    waiting = [];
  } else if (ready) {
    draw(m);
  } else {
    waiting.push(m);  // the code comes first, always (null when the page has none)
  }
};
function draw(m) {
  ready.then(function (M) {
    var text = M._malloc(m.text.length);
    M.HEAPU8.set(m.text, text);
    var s = M._kc_raster(text, m.text.length, m.width, m.height);
    M._free(text);
    if (!s) {
      postMessage({ id: m.id, error: M.UTF8ToString(M._kc_raster_error()) });
      return;
    }
    var w = M._kc_raster_width(s), h = M._kc_raster_height(s), pitch = M._kc_raster_pitch(s);
    var at = M._kc_raster_pixels(s);
    var pixels = M.HEAPU8.slice(at, at + pitch * h).buffer;
    var format = M._kc_raster_format(s) >>> 0;
    M._kc_raster_free(s);
    postMessage({ id: m.id, width: w, height: h, pitch: pitch, format: format, pixels: pixels },
                [pixels]);
  });
}

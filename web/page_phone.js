// What the page does for a phone: the first touch lets the sound out and, on
// a touch screen, asks for the full screen turned landscape (silently done
// without where the browser will not); a page put in the background falls
// silent at once and the game holds its time, and both come back together.
// Registers the service worker (web/service_worker.js) once the game runs.
(function () {
  "use strict";
  var Module = window.Module;
  var audio = function () { return Module.SDL2 && Module.SDL2.audioContext; };

  // Browsers keep sound off until the player touches the page.
  var silencedByPage = false;  // suspended because the page went away
  var wake = function () {
    var ctx = audio();
    if (ctx && ctx.state === "suspended" && !document.hidden) ctx.resume();
  };

  // Full screen and landscape, once, on the first touch that a browser
  // counts as the player's (a touch's end; a press does not count).
  var asked = false;
  var touchScreen = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
  var wholeScreen = function () {
    if (asked || !touchScreen) return;
    asked = true;
    var page = document.documentElement;
    var lock = function () {
      if (screen.orientation && screen.orientation.lock) {
        return screen.orientation.lock("landscape").catch(function () {});
      }
    };
    if (document.fullscreenElement || !page.requestFullscreen) return;
    try {
      page.requestFullscreen({ navigationUI: "hide" }).then(lock, function () {});
    } catch (e) {}
  };

  ["pointerdown", "pointerup", "touchend", "keydown", "mousedown"].forEach(function (type) {
    window.addEventListener(type, wake, true);
  });
  ["pointerup", "touchend"].forEach(function (type) {
    window.addEventListener(type, wholeScreen, true);
  });

  // Hidden (another tab, the home screen, a locked phone), put away or frozen:
  // the sound stops now, not at the game's next frame, which a hidden page
  // does not get. The game itself holds its time across the gap.
  var away = function () {
    if (Module.onHidden) Module.onHidden();
    var ctx = audio();
    if (ctx && ctx.state === "running") {
      silencedByPage = true;
      ctx.suspend();
    }
  };
  var back = function () {
    if (document.hidden) return;
    var ctx = audio();
    if (ctx && silencedByPage && ctx.state === "suspended") ctx.resume();
    silencedByPage = false;
  };
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) away();
    else back();
  });
  window.addEventListener("pagehide", away);
  window.addEventListener("pageshow", back);
  document.addEventListener("freeze", away);
  document.addEventListener("resume", back);

  // Offline play (web/service_worker.js). Registering, and a first visit's
  // download of every file, wait until the game is up, so that they never
  // compete with the game's own loading.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    var register = function () {
      navigator.serviceWorker.register("sw.js").then(function () {
        window.kidcareOffline = { registered: true };
      }, function (e) {
        console.error("page: no offline play: " + e);
      });
    };
    window.addEventListener("load", function () {
      var wait = setInterval(function () {
        if (window.kidcareFrames && window.kidcareFrames.firstShownAt >= 0) {
          clearInterval(wait);
          register();
        }
      }, 250);
    });
  }
})();

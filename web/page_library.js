// Functions of the page that the game calls (src/platform/sdl/browser_page.cpp).
mergeInto(LibraryManager.library, {
  // SDL's own code for the browser calls these two, which emscripten adds
  // only to builds of its own copy of SDL.
  kc_game_ended__deps: ["$autoResumeAudioContext", "$dynCall"],
  kc_game_ended: function (code) {
    if (Module["onGameEnded"]) Module["onGameEnded"](code);
  },
});

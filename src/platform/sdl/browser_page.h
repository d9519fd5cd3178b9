#pragma once
// The page around the game in a web browser. The game's loops run as they do
// on the desktop; between two frames they hand the thread back to the browser
// (the build unwinds and resumes them), which draws, plays sound and delivers
// input. On the desktop none of this is built.

#ifdef __EMSCRIPTEN__

#include <string>

namespace kc::browser {

// Gives the thread to the browser until its next animation frame.
void waitForNextFrame();
// Milliseconds since the page started, as the browser's own clock reads them.
double now();
// Tells the page that a milestone of the autoplay was reached, and waits
// while the page does something with it (a test taking a screenshot).
void milestone(const std::string& name);
// Tells the page that a scene was drawn for the first time (the first one
// takes the loading picture away).
void sceneShown(const std::string& scene);
// Tells the page that the game has ended (the player chose to leave).
void gameEnded(int exitCode);
// Lets the page answer SDL's question whether a framebuffer it drew into
// before is complete without waiting for the browser's GPU process.
void keepCompleteFramebuffers();
// Marks the end of a named part of this frame: the page prints where the
// time of a slow frame went (`name` must outlive the call).
void mark(const char* name);

}  // namespace kc::browser

#endif

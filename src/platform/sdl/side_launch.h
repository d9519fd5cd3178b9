#pragma once
// How sprites are rasterised beside the game: on a thread of their own, but
// in a browser page, which has the one thread only, when they are collected.

#include <future>

namespace kc {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kSideLaunch = std::launch::deferred;
#else
inline constexpr std::launch kSideLaunch = std::launch::async;
#endif

}  // namespace kc

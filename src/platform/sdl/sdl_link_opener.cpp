/*
 * Hands the address to SDL and logs SDL's own error text when that fails.
 */
#include "platform/sdl/sdl_link_opener.h"

#include <SDL.h>

namespace kc {

bool openLinkWithSdl(const std::string& url, const Log& log) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  log.warning("open link: the system could not open " + url + " (" + SDL_GetError() + ")");
  return false;
}

}  // namespace kc

#include "platform/sdl/sdl_link_opener.h"

#include <SDL.h>

#include "platform/app/log.h"

namespace kc {

bool openLinkWithSdl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  logWarning("open link: the system could not open " + url + " (" + SDL_GetError() + ")");
  return false;
}

}  // namespace kc

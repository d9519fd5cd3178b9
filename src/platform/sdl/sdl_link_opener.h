#pragma once
// Opens a link with the system's handler through SDL: a browser or the store
// on the desktop, an intent on a phone. SDL passes the address as one argument
// to the desktop's opener (never through a shell) and reaps what it starts.

#include <string>

#include "platform/app/log.h"

namespace kc {

// Returns false, and logs why to `log`, when the system could not open it.
bool openLinkWithSdl(const std::string& url, const Log& log);

}  // namespace kc

// Links the game's library and asks it one question: that is all an
// embedding needs to prove.
#include <cstdio>

#include "app/command_line.h"

int main() {
  std::printf("embedded: the game's window may have up to %llu pixels\n",
              static_cast<unsigned long long>(kc::kMostWindowPixels));
  return 0;
}

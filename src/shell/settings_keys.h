#pragma once
// The three integers the game keeps in the player's settings.

namespace kc {

inline constexpr const char* kGirlSelectedKey = "girlSelected";
inline constexpr const char* kLevelSelectedKey = "levelSelected";
// 1: the player switched the music off; anything else (or absent): music on.
inline constexpr const char* kBgSoundKey = "bgsound";
inline constexpr int kMusicOff = 1;
inline constexpr int kMusicOn = 0;

}  // namespace kc

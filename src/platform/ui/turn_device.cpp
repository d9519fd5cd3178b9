#include "platform/ui/turn_device.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/sprite_asset.h"

namespace kc {

namespace {
constexpr const char* kPicture = "turn_device.svg";
constexpr float kShare = 0.8f;  // of the screen's narrower side
}  // namespace

void drawTurnDevicePicture(Vec2 screen, SpriteCatalog& sprites, DrawList& list) {
  list.items.clear();
  list.screen = screen;
  // One world unit is one pixel, centred on the screen.
  list.cameraCenter = {};
  list.viewHeight = list.screen.y > 0 ? list.screen.y : 1.0f;
  list.background = {0.965f, 0.933f, 1.0f, 1.0f};
  std::string error;
  SpriteRef picture = sprites.get(kPicture, error);
  if (!picture) return;  // a plain screen still says nothing is cut off
  const float side = kShare * std::min(list.screen.x, list.screen.y);
  const float half = side * 0.5f;
  DrawItem& item = list.items.emplace_back();
  item.kind = DrawKind::Sprite;
  item.sprite = picture;
  item.corners[0] = {-half, -half};
  item.corners[1] = {half, -half};
  item.corners[2] = {half, half};
  item.corners[3] = {-half, half};
  item.pixelWidth = item.pixelHeight = static_cast<int>(std::lround(side));
}

}  // namespace kc

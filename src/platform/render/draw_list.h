#pragma once
// What one frame draws, built from the scene after the frame, in world units,
// then turned into pixels by a backend (the window, or nothing when headless).
// Items are drawn in the order they appear in `items` (already sorted).

#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/sprite_asset.h"

namespace kc {

enum class DrawKind {
  Sprite,     // a textured quad
  Rect,       // a plain coloured quad (no sprite)
  Text,       // a line of text
  MaskBegin,  // following MaskedSprite items are cut by the masks listed before MaskEnd
  Mask,       // a mask sprite (alpha only)
  MaskEnd,
};

struct DrawItem {
  DrawKind kind = DrawKind::Sprite;
  SpriteRef sprite = nullptr;
  // The quad's four corners in world units: bottom-left, bottom-right, top-right, top-left.
  // Text items: the line is centred in the quad (which may have zero width) and
  // stands upright along bottom-left -> top-left; its letters are textHeight tall.
  Vec2 corners[4];
  // Texture coordinates of the corners' rectangle (0..1; fill amounts shrink u1).
  // v0 is the image's top row: bottom-left is (u0, v1), top-right is (u1, v0).
  // u0 > u1 draws the image mirrored.
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  Color color{};
  // The pixel size the sprite is drawn at, so SVGs are rasterised sharp
  // (0: the backend measures the quad).
  int pixelWidth = 0, pixelHeight = 0;
  // Text items.
  std::string text;
  float textHeight = 0;  // world units (pixelHeight holds the same in screen pixels)
  Color outline{};
  float outlineWidth = 0;  // fraction of the text height; 0: no outline
  // Masked sprites, and the MaskBegin of their group: 1 visible inside the
  // masks, 2 visible outside.
  int maskInteraction = 0;
};

struct DrawList {
  Vec2 cameraCenter{};
  float viewHeight = 10.8f;
  Color background{0.95f, 0.93f, 1.0f, 1.0f};
  Vec2 screen{1920, 1080};  // the screen, in pixels, that the items' pixel sizes are for
  std::vector<DrawItem> items;
  // Last frame's text buffers, for this frame's text items to take, so that
  // drawing the same text every frame allocates nothing.
  std::vector<std::string> spareText;
  void clear() { items.clear(); }
  // Pixels per world unit on a screen `pixelHeight` pixels tall.
  float pixelsPerUnit(float pixelHeight) const {
    return pixelHeight / (viewHeight > 0 ? viewHeight : 10.8f);
  }
};

}  // namespace kc

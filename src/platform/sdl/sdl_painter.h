#pragma once
// Draws a draw list with an SDL renderer: sprite and plain quads through
// SDL_RenderGeometry (so rotation and fill amounts come for free), text lines,
// and mask groups.
//
// A mask group is drawn into a transparent layer the size of the screen; the
// masks are drawn into a second layer, which then cuts the first (outside:
// what a mask covers goes; inside: what no mask covers goes), and the layer is
// laid over the screen. Layers hold premultiplied colour (blending onto a
// transparent target produces it), so the cut scales colour with alpha and the
// layer is laid over with ONE, ONE_MINUS_SRC_ALPHA: soft mask edges and
// half-transparent sprites keep their true colour.
// Renderers without render targets or custom blend modes (the software one)
// draw masked sprites uncut. The software renderer also maps textured
// triangles that cross the screen's edge wrongly (SDL 2.26), so there
// rectangular quads go through SDL_RenderCopyEx instead.

#include <memory>
#include <string>
#include <vector>

#include "platform/app/content_file.h"
#include "platform/app/log.h"
#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace kc {

class SdlTextureCache;
class SdlTextCache;

class SdlPainter {
 public:
  // The font is read through `open` (empty: from the disk).
  // What goes wrong is told to `log`, which must outlive the painter.
  SdlPainter(SDL_Renderer* renderer, const std::string& contentDir, const Log& log,
             const ContentOpener& open = {});
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // Clears the screen with the list's background and draws every item (no present).
  void draw(const DrawList& list);

  // Has the driver set up now, between frames, the states a frame may draw
  // with that the first one did not: plain rectangles, textures of each
  // format and shape, and the mask layers (made for the screen's size) with
  // their blend modes. A software GL driver compiles each state the first time
  // it is drawn with, on this thread: 4-7 ms, 20 ms for the layers at 2560x1600.
  // Draws nothing that shows.
  void prepareStates();

  bool masksSupported() const { return masksSupported_; }
  SdlTextureCache& textures() { return *textures_; }
  SdlTextCache& texts() { return *texts_; }
  // Draws text with `texts` (one made before the renderer, which has rendered
  // the first frame's lines ahead) instead of its own.
  void takeTexts(std::unique_ptr<SdlTextCache> texts);

 private:
  struct View {
    float centerX = 0, centerY = 0, pixelsPerUnit = 100, halfWidth = 0, halfHeight = 0;
    float x(Vec2 w) const { return (w.x - centerX) * pixelsPerUnit + halfWidth; }
    float y(Vec2 w) const { return halfHeight - (w.y - centerY) * pixelsPerUnit; }
  };
  void drawItem(const DrawItem& item);
  void drawQuad(const Vec2 corners[4], float u0, float v0, float u1, float v1, Color color,
                SDL_Texture* texture);
  void drawText(const DrawItem& item);
  SDL_Texture* spriteTexture(const DrawItem& item);
  // Draws the group that starts at items[begin] (a MaskBegin); returns the index after its MaskEnd.
  std::size_t drawMaskGroup(const DrawList& list, std::size_t begin);
  bool ensureLayers(int w, int h);
  bool copyRectangle(const SDL_Vertex v[4], SDL_Texture* texture, Color color);
  void probeMaskSupport();

  SDL_Renderer* renderer_;
  const Log& log_;
  std::unique_ptr<SdlTextureCache> textures_;
  std::unique_ptr<SdlTextCache> texts_;
  View view_;
  bool masksSupported_ = false;
  bool softwareQuads_ = false;
  SDL_Texture* layer_ = nullptr;
  SDL_Texture* maskLayer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  // The mask group last drawn into layer_, and the view then: a group that has
  // not changed since is laid over again as it is, sparing the switches of
  // render target (a software GL driver spends about 0.1 ms of this thread on each).
  bool sameAsLayer(const DrawList& list, std::size_t begin, std::size_t after) const;
  std::vector<DrawItem> layerGroup_;
  View layerView_;
  bool layerHolds_ = false;
};

}  // namespace kc

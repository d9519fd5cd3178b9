// How the house ads look: a banner strip with a small "Ad" badge, and a full
// screen interstitial with a round close button. The creatives fill their
// place at any screen shape (cut to it rather than banded). Without creatives,
// plain colour and a caption stand in for the picture. Nothing but the close
// button looks like something to press: the player is a small child, and no
// grown-up is asked before anything would lead out of the game.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ads/house_ad_layout.h"
#include "platform/ads/house_ad_sdk.h"
#include "platform/ads/house_ad_state.h"
#include "platform/ads/screen_painter.h"
#include "platform/render/view.h"

namespace kc {
namespace {

constexpr Color kBannerBack{0.99f, 0.95f, 0.80f, 1};
constexpr Color kPosterBack{0.85f, 0.93f, 1.00f, 1};
constexpr Color kBadge{1.00f, 0.80f, 0.30f, 1};
constexpr Color kInk{0.30f, 0.25f, 0.40f, 1};
constexpr Color kWhite{1, 1, 1, 1};

void badge(ScreenPainter& p, float x, float top, float height) {
  ScreenRect r{x, top - height, height * 1.6f, height};
  p.rect(r, kBadge);
  p.text(r, "Ad", height * 0.7f, kInk);
}

void drawBanner(ScreenPainter& p, const ScreenRect& r, SpriteRef creative) {
  p.rect(r, kBannerBack);
  if (creative)
    p.sprite(coverBox(creative->worldSize(), r), creative);
  else
    p.text(r, "More fun games for little ones!", r.height * 0.4f, kInk);
  float b = std::max(r.height * 0.34f, 14.0f);
  badge(p, r.x + b * 0.25f, r.y + r.height - b * 0.25f, b);
}

void drawInterstitial(ScreenPainter& p, Vec2 screen, SpriteRef creative) {
  ScreenRect all{0, 0, screen.x, screen.y};
  p.rect(all, kPosterBack);
  if (creative) {
    p.sprite(coverBox(creative->worldSize(), all), creative);
  } else {
    // Soft stripes and a line of text, so it still reads as an advertisement.
    float band = screen.y / 6.0f;
    const Color stripes[] = {{1.0f, 0.85f, 0.90f, 1}, {0.85f, 1.0f, 0.88f, 1}};
    for (int i = 0; i < 3; ++i)
      p.rect({0, band * static_cast<float>(2 * i), screen.x, band}, stripes[i % 2]);
    p.text(all, "More fun games!", screen.y * 0.09f, kInk);
  }
  float shortSide = std::min(screen.x, screen.y);
  float b = std::max(shortSide * 0.045f, 18.0f);
  badge(p, b * 0.5f, screen.y - b * 0.5f, b);

  CloseButton x = closeButton(screen);
  p.disc(x.centre, x.radius, kInk);
  p.disc(x.centre, x.radius * 0.86f, kWhite);
  p.bar(x.centre, x.radius * 1.05f, x.radius * 0.2f, 45, kInk);
  p.bar(x.centre, x.radius * 1.05f, x.radius * 0.2f, -45, kInk);
}

}  // namespace

void HouseAdSdk::appendOverlay(const View& view, DrawList& list) {
  const Camera* camera = view.mainCamera();
  if (!camera) return;
  Vec2 screen = view.screenSize();
  ScreenPainter p(list, *camera, screen);
  state_->anyVisibleBanner([&](const HouseAdSlot& slot) {
    drawBanner(p, bannerRect(slot.size, slot.position, screen), slot.creative());
    return false;
  });
  if (state_->showing) drawInterstitial(p, screen, state_->showingCreative);
}

void HouseAdSdk::appendPreviews(const View& view, DrawList& list) {
  const Camera* camera = view.mainCamera();
  if (!camera) return;
  const Vec2 screen = view.screenSize();
  ScreenPainter p(list, *camera, screen);
  std::vector<ScreenRect> strips;
  for (const std::weak_ptr<HouseAdSlot>& banner : state_->banners)
    if (std::shared_ptr<HouseAdSlot> slot = banner.lock())
      strips.push_back(bannerRect(slot->size, slot->position, screen));
  if (strips.empty()) strips.push_back(bannerRect(AdSize::smartBanner(), AdPosition::Top, screen));
  CreativeShelf& shelf = state_->shelf;
  for (int i = 0, n = shelf.count("banner_"); i < n; ++i)
    if (SpriteRef c = shelf.pick("banner_", i))
      for (const ScreenRect& r : strips) p.sprite(coverBox(c->worldSize(), r), c);
  const ScreenRect all{0, 0, screen.x, screen.y};
  for (int i = 0, n = shelf.count("interstitial_"); i < n; ++i)
    if (SpriteRef c = shelf.pick("interstitial_", i)) p.sprite(coverBox(c->worldSize(), all), c);
}

}  // namespace kc

/*
 * Finds sound clips by name, reading a clip's length on first request and keeping the clip, so a
 * name gives the same pointer for as long as the catalog lives; sound fields in scene files go
 * through the same lookup.
 */
#include "platform/audio/sound_catalog.h"

#include "platform/app/assets.h"
#include "platform/scene/scene_graph.h"

namespace kc {

SoundClipRef SoundCatalog::get(const std::string& name, std::string& error) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.get();
  auto file = assets_.resolve("sounds", name);
  if (!file.ok()) {
    error = file.error;
    return nullptr;
  }
  float seconds = readLength(file.path, error, assets_.opener());
  // Nothing is stored on failure, so the next request tries the file again.
  if (seconds < 0) return nullptr;
  auto clip = std::make_unique<SoundClip>();
  clip->name = name;
  clip->path = file.path;
  clip->seconds = seconds;
  SoundClipRef ref = clip.get();
  clips_[name] = std::move(clip);
  return ref;
}

void FieldCodec<SoundClipRef>::read(const Json& j, SoundClipRef& v, LoadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) c.fail("expected a sound file name (relative to content/sounds) or null");
  std::string error;
  v = c.scene().service<SoundCatalog>().get(j.get<std::string>(), error);
  if (!v) c.fail(error);
}

}  // namespace kc

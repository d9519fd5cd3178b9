#include "app/game_components.h"
#include "level/level3.h"
#include "level/level3_drag_tool.h"
#include "level/sounds_managerr.h"
#include "platform/scene/registry.h"

namespace kc {

void registerLevelComponents(Registry& registry) {
  registry.add<level3>("level3");
  registry.add<level3DragTool>("level3DragTool");
  registry.add<SoundsManagerr>("SoundsManagerr");
}

}  // namespace kc

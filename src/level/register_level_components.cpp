/*
 * Adds two component types to the registry under the exact names scene files must use.
 */
#include "level/level3.h"
#include "level/level3_drag_tool.h"
#include "level/level_components.h"
#include "platform/scene/registry.h"

namespace kc {

void registerLevelComponents(Registry& registry) {
  registry.add<level3>("level3");
  registry.add<level3DragTool>("level3DragTool");
}

}  // namespace kc

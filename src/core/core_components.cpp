#include "core/core_components.h"

#include "core/bootstrapper.h"
#include "core/events/event_manager.h"
#include "core/level_file_manager.h"
#include "engine/scene/component_registry.h"

namespace Vantoro::Core {

void RegisterCoreComponents(Engine::ComponentRegistry& registry) {
    registry.Register<EventManager>("EventManager");
    registry.Register<Bootstrapper>("Bootstrapper");
    registry.Register<LevelFileManager>("LevelFileManager");
}

}  // namespace Vantoro::Core

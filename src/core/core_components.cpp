#include "core/core_components.h"

#include "core/bootstrapper.h"
#include "core/events/event_manager.h"
#include "core/level_file_manager.h"
#include "engine/scene/component_registry.h"
#include "save/save_game_manager.h"

namespace Vantoro::Core {

void RegisterCoreComponents(Engine::ComponentRegistry& registry) {
    registry.Register<EventManager>("EventManager");
    registry.Register<Bootstrapper>("Bootstrapper");
    registry.Register<LevelFileManager>("LevelFileManager");
    registry.Register<Save::SaveGameManager>("SaveGameManager");
}

}  // namespace Vantoro::Core

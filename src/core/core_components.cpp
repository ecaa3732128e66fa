#include "core/core_components.h"

#include "core/bootstrapper.h"
#include "core/events/event_manager.h"
#include "core/level_file_manager.h"
#include "core/pools/destroy_in_time.h"
#include "core/pools/disable_all_scripts.h"
#include "core/pools/disable_in_time.h"
#include "core/pools/on_visible_activator.h"
#include "core/pools/pool_list.h"
#include "core/pools/pools.h"
#include "engine/audio/audio_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/register_render_components.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_components.h"
#include "frontend/frontend_components.h"
#include "save/save_game_manager.h"

namespace Vantoro::Core {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterPhysicsComponents(registry);
    Engine::RegisterRenderComponents(registry);
    Engine::RegisterUiComponents(registry);
    Engine::RegisterAudioComponents(registry);
    registry.Register<EventManager>("EventManager");
    registry.Register<Bootstrapper>("Bootstrapper");
    registry.Register<LevelFileManager>("LevelFileManager");
    registry.Register<Save::SaveGameManager>("SaveGameManager");
    registry.Register<Pools>("Pools");
    registry.Register<PoolList>("PoolList");
    registry.Register<DisableInTime>("DisableInTime");
    registry.Register<DestroyInTime>("DestroyInTime");
    registry.Register<OnVisibleActivator>("OnVisibleActivator");
    registry.Register<DisableAllScripts>("DisableAllScripts");
    Frontend::RegisterFrontendComponents(registry);
}

}  // namespace Vantoro::Core

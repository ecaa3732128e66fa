#include "core/core_components.h"

#include "core/bootstrapper.h"
#include "core/catalogue_sheet.h"
#include "core/events/event_manager.h"
#include "core/game_templates.h"
#include "core/game_templates_storage.h"
#include "core/level.h"
#include "core/level_file_manager.h"
#include "engine/audio/audio_components.h"
#include "engine/physics/physics_components.h"
#include "engine/procedural/register_procedural_components.h"
#include "engine/render/register_render_components.h"
#include "engine/assets/component_registry.h"
#include "engine/ui/ui_components.h"
#include "frontend/frontend_components.h"
#include "objects/objects_components.h"
#include "save/save_game_manager.h"

namespace Vantoro::Core {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterPhysicsComponents(registry);
    Engine::RegisterRenderComponents(registry);
    Engine::RegisterProceduralComponents(registry);
    Engine::RegisterUiComponents(registry);
    Engine::RegisterAudioComponents(registry);
    registry.Register<EventManager>("EventManager");
    registry.Register<Bootstrapper>("Bootstrapper");
    registry.Register<LevelFileManager>("LevelFileManager");
    registry.Register<Save::SaveGameManager>("SaveGameManager");
    Frontend::RegisterFrontendComponents(registry);
    Objects::RegisterObjectComponents(registry);
    registry.Register<GameTemplates>("GameTemplates");
    registry.Register<GameTemplatesStorage>("GameTemplatesStorage");
    registry.Register<Level>("Level");
    registry.Register<CatalogueSheet>("CatalogueSheet");
}

}  // namespace Vantoro::Core

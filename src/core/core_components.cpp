/*
 * Binds component classes to the text names that scene and template data use for them, by filling
 * the registry the caller passes in. The engine's helpers run first, then the animator and the
 * game's own types, some registered here one by one and others through helpers of the frontend,
 * bike, object, platform and rider modules. No state is kept here, so the registry must be filled
 * before a scene or template that names one of these types is built.
 */
#include "core/core_components.h"

#include "bike/rider/rider_components.h"
#include "bike/bike_components.h"
#include "core/bootstrapper.h"
#include "core/catalogue_sheet.h"
#include "core/events/event_manager.h"
#include "core/game_templates.h"
#include "core/game_templates_storage.h"
#include "core/level.h"
#include "core/hud/drive_button.h"
#include "core/hud/footer_ui.h"
#include "core/hud/in_game_header_ui.h"
#include "core/hud/in_game_ui.h"
#include "core/hud/pause_ui.h"
#include "core/hud/stunt_text_ui.h"
#include "core/hud/user_controls_ui.h"
#include "core/level_file_manager.h"
#include "core/session/checkpoint.h"
#include "core/session/finish.h"
#include "core/session/in_game_controller.h"
#include "core/session/star.h"
#include "core/pools/destroy_in_time.h"
#include "core/pools/disable_all_scripts.h"
#include "core/pools/disable_in_time.h"
#include "core/pools/on_visible_activator.h"
#include "core/pools/pool_list.h"
#include "core/pools/pools.h"
#include "core/pools/replay_on_enable.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_components.h"
#include "engine/physics/physics_components.h"
#include "engine/procedural/register_procedural_components.h"
#include "engine/render/register_render_components.h"
#include "engine/assets/component_registry.h"
#include "engine/ui/ui_components.h"
#include "frontend/frontend_components.h"
#include "objects/objects_components.h"
#include "objects/platform/register_platform_components.h"
#include "save/legacy_popup_ui.h"
#include "save/save_game_manager.h"

namespace Vantoro::Core {

// Each Register call pairs a class, the template argument, with a string literal. Data refers to
// the literal, so a class can be renamed without touching scenes as long as its literal stays,
// while a changed literal cuts off the files that use the old one. A new component needs its
// header included above and one line here, or a line in its module's helper.
void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterPhysicsComponents(registry);
    Engine::RegisterRenderComponents(registry);
    Engine::RegisterProceduralComponents(registry);
    Engine::RegisterUiComponents(registry);
    Engine::RegisterAudioComponents(registry);
    // This is an engine type, but it is registered by itself and not through one of the engine
    // helpers above.
    registry.Register<Engine::Animator>("Animator");
    registry.Register<EventManager>("EventManager");
    registry.Register<Bootstrapper>("Bootstrapper");
    registry.Register<LevelFileManager>("LevelFileManager");
    registry.Register<Save::SaveGameManager>("SaveGameManager");
    registry.Register<Save::LegacyPopupUI>("LegacyPopupUI");
    registry.Register<InGameUI>("InGameUI");
    registry.Register<InGameHeaderUI>("InGameHeaderUI");
    registry.Register<UserControlsUI>("UserControlsUI");
    registry.Register<PauseUI>("PauseUI");
    registry.Register<FooterUI>("FooterUI");
    registry.Register<StuntTextUI>("StuntTextUI");
    registry.Register<DriveButton>("DriveButton");
    registry.Register<Pools>("Pools");
    registry.Register<PoolList>("PoolList");
    registry.Register<DisableInTime>("DisableInTime");
    registry.Register<DestroyInTime>("DestroyInTime");
    registry.Register<OnVisibleActivator>("OnVisibleActivator");
    registry.Register<DisableAllScripts>("DisableAllScripts");
    registry.Register<ReplayOnEnable>("ReplayOnEnable");
    Frontend::RegisterFrontendComponents(registry);
    Gameplay::Bike::RegisterBikeComponents(registry);
    Objects::RegisterObjectComponents(registry);
    // The literal equals what the class's TypeName returns, as it does for EventManager,
    // GameTemplatesStorage, CatalogueSheet and DriveButton. Change both together.
    registry.Register<GameTemplates>("GameTemplates");
    registry.Register<GameTemplatesStorage>("GameTemplatesStorage");
    registry.Register<Level>("Level");
    registry.Register<CatalogueSheet>("CatalogueSheet");
    registry.Register<InGameController>("InGameController");
    registry.Register<Checkpoint>("Checkpoint");
    registry.Register<Finish>("Finish");
    registry.Register<Star>("Star");
    Objects::RegisterPlatformComponents(registry);
    Gameplay::Rider::RegisterRiderComponents(registry);
}

}  // namespace Vantoro::Core

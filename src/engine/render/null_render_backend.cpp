/*
 * Adds each UI list's command count to the total BeginFrame resets.
 */
#include "engine/render/null_render_backend.h"

#include "engine/render/ui_draw_list.h"

namespace Vantoro::Engine {

void NullRenderBackend::DrawUi(const UiDrawList& list) { uiCommands_ += list.commands().size(); }

}  // namespace Vantoro::Engine

/*
 * Binds each interface component class to the string that names it; it only fills the registry it
 * is handed and keeps no state.
 */
#include "engine/ui/ui_components.h"

#include "engine/assets/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/default_behaviour_ui.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_trigger.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"

namespace Vantoro::Engine {

// These strings are what assets refer to, so changing one breaks the assets that use it. Text,
// Toggle and TextInput return the same strings from TypeName(), and the two should stay equal.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<RectMask>("RectMask");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<Slider>("Slider");
    registry.Register<ScrollView>("ScrollView");
    registry.Register<TextInput>("TextInput");
    registry.Register<PointerTrigger>("PointerTrigger");
    registry.Register<DefaultBehaviourUI>("DefaultBehaviourUI");
}

}  // namespace Vantoro::Engine

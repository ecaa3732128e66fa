/*
 * Builds the level title from the SceneToScene hand-over or the editor's file name, and slides the
 * bar in through SlidingPanelUI. Setup stores the editor flag and Show reads it to switch the edit
 * button, so Setup has to run first for the button to match the run.
 */
#include "core/hud/in_game_header_ui.h"

#include "core/hud/hud_texts.h"
#include "core/scene_to_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace Vantoro::Core {

void InGameHeaderUI::DeclareFields(Engine::FieldList<InGameHeaderUI>& f) {
    f.Include(&SlidingPanelUI::DeclareFields);
    f.Field("levelName", &InGameHeaderUI::levelName, "Text showing the level's title");
    f.Field("editBtn", &InGameHeaderUI::editBtn, "Button back to the editor, shown in a test run");
}

std::string InGameHeaderUI::Title(bool fromEditor, const std::string& editorFileName, Progression::LevelType type,
                                  int packId, int levelId) {
    using Progression::LevelType;
    // A test run takes its title from the editor alone; the level type and ids are not looked at,
    // and an unnamed file falls back to the word "Editor".
    if (fromEditor) return editorFileName.empty() ? HudTexts::Translate("Editor") : editorFileName;
    switch (type) {
        case LevelType::Campaign:
            // The level counts from one for the player while the pack keeps its stored number:
            // levelId 2 in packId 0 gives "Level 3, pack 0".
            return HudTexts::Translate("Level") + " " + std::to_string(levelId + 1) + ", " + HudTexts::Translate("pack") +
                   std::to_string(packId);
        case LevelType::Challenge: return HudTexts::Translate("Challenge") + " " + std::to_string(levelId + 1);
        case LevelType::UserCreated: return HudTexts::Translate("UserLevel");
        default: return "--------";
    }
}

void InGameHeaderUI::Setup(bool fromEditor, const std::string& editorFileName) {
    useEditor = fromEditor;
    if (auto* text = levelName.get())
        text->SetText(Title(fromEditor, editorFileName, SceneToScene::levelType, SceneToScene::packId, SceneToScene::levelId));
}

void InGameHeaderUI::Show(bool animated) {
    if (auto* button = editBtn.get()) button->SetActive(useEditor);
    SlidingPanelUI::Show(animated);
}

}  // namespace Vantoro::Core

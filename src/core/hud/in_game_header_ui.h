#pragma once
// The riding screen's top bar: the level's title and, in an editor test run, the edit button.
// Hidden, it waits above the screen by its own height.
#include <string>

#include "core/hud/sliding_panel_ui.h"
#include "progression/level_type.h"

namespace Vantoro::Engine {
class Text;
}

namespace Vantoro::Core {

class InGameHeaderUI : public SlidingPanelUI {
public:
    std::string_view TypeName() const override { return "InGameHeaderUI"; }
    static void DeclareFields(Engine::FieldList<InGameHeaderUI>& f);

    // The title for the hand-over's level, or for the editor's level when run from the editor.
    void Setup(bool fromEditor, const std::string& editorFileName);
    void Show(bool animated) override;

    // "Level 3, pack 0", "Challenge 2", "UserLevel", the editor's file name, or "--------".
    static std::string Title(bool fromEditor, const std::string& editorFileName, Progression::LevelType type,
                             int packId, int levelId);

    Engine::Ref<Engine::Text> levelName;
    Engine::Ref<Engine::SceneObject> editBtn;
    bool useEditor = false;

protected:
    Engine::Vec2 HiddenPosition(Engine::Vec2 shown, Engine::Vec2 size) const override {
        return shown + Engine::Vec2(0.0f, size.y);
    }
};

}  // namespace Vantoro::Core

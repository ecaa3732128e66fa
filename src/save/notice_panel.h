#pragma once
// The small panel the save game shows the player: a dimmed screen, a warm card with a title, a
// few lines of text and an OK button. Built from the engine's widgets on its own canvas above
// every other, so it reads the same over any scene.
#include <functional>
#include <string>

namespace Vantoro::Engine {
class Engine;
class SceneObject;
class Text;
}  // namespace Vantoro::Engine

namespace Vantoro::Save {

class NoticePanel {
public:
    static constexpr int SORTING_ORDER = 1000;

    struct Parts {
        Engine::SceneObject* root = nullptr;
        Engine::Text* body = nullptr;
    };
    // Under `parent` (its canvas object); OK calls `onOk`.
    static Parts Build(Engine::Engine& engine, Engine::SceneObject& parent, const std::string& title,
                       std::function<void()> onOk);
};

}  // namespace Vantoro::Save

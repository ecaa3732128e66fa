#pragma once
// The riding screen: the run timer, the level title, the drive buttons for either hand, the
// restart button after a crash, the pause panel, the flip notices and the pause and finish
// footer. The play session drives it through the operations below; the panels slide in and out.
#include <string>

#include "core/state/play_session_state.h"
#include "engine/assets/component_fields.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "progression/level_result.h"

namespace Vantoro::Engine {
class RectTransform;
class Text;
}  // namespace Vantoro::Engine

namespace Vantoro::Core {

class FooterUI;
class InGameHeaderUI;
class PauseUI;
class StuntTextUI;
class UserControlsUI;

class InGameUI : public Engine::Component {
public:
    static constexpr float TIMER_GROWN_SCALE = 1.5f;
    static constexpr float TIMER_ANIMATION_TIME = 0.5f;
    // 0 (or missing): the right-handed layout; any other value: the left-handed one.
    static constexpr const char* HAND_PREF = "LeftOrRight";
    static constexpr const char* RIGHT_HANDED = "ControlButtons/RightHanded";
    static constexpr const char* LEFT_HANDED = "ControlButtons/LeftHanded";
    static constexpr const char* RESTART_BUTTON = "RestartButton";

    std::string_view TypeName() const override { return "InGameUI"; }
    static void DeclareFields(Engine::FieldList<InGameUI>& f);

    void Setup(GameState gameState, bool fromEditor, const std::string& editorFileName = {});
    void SetupBikeUIControls();
    void Pause();
    void Resume();
    void LevelFinish(const Progression::LevelResult& result);
    void ProcessDouble(const Progression::LevelResult& result);
    void Hide(bool animated);
    void UpdateTimer(float timer);
    void AnimateTimer();
    void ProcessFrontFlip(int count, float timeDelta);
    void ProcessBackFlip(int count, float timeDelta);
    void SetCheckpointButtonActive(bool active);
    void ToggleActive();
    void ToggleContolsActive();

    // The panels, found among the children. The currency header and the finish screen are
    // shown and hidden as a whole when the scene has them.
    Engine::Ref<Engine::SceneObject> header;
    Engine::Ref<InGameHeaderUI> inGameHeader;
    Engine::Ref<FooterUI> footer;
    Engine::Ref<UserControlsUI> controls;
    Engine::Ref<PauseUI> pause;
    Engine::Ref<Engine::SceneObject> finish;
    Engine::Ref<StuntTextUI> frontflipText, backflipText, timeStuntText;
    Engine::Ref<Engine::RectTransform> timerTransform;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::SceneObject> toCheckpointButton;
    bool isTest = false;

protected:
    void Awake() override;

private:
    void ShowDriving(bool animated);
    static int StoredHand();
    void SetObjectActive(const Engine::Ref<Engine::SceneObject>& object, bool active);
    static std::string FlipTime(float timeDelta);
};

}  // namespace Vantoro::Core

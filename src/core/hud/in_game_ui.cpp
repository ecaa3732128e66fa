/*
 * Moves the riding screen between driving, pause and finish by switching its panels as a group.
 * Awake looks the panels up among the children, Setup puts them in their hidden places, and Pause,
 * Resume, LevelFinish and Hide then change what is seen. References are checked before use, so a
 * scene may leave a panel out. SetupBikeUIControls picks the layout for one hand and, with it, the
 * restart button that SetCheckpointButtonActive switches later.
 */
#include "core/hud/in_game_ui.h"

#include "core/hud/footer_ui.h"
#include "core/hud/in_game_header_ui.h"
#include "core/hud/pause_ui.h"
#include "core/hud/stunt_text_ui.h"
#include "core/hud/user_controls_ui.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "frontend/string_util.h"

namespace Vantoro::Core {

void InGameUI::DeclareFields(Engine::FieldList<InGameUI>& f) {
    f.Field("header", &InGameUI::header, "The currency header, shown in pause and at the finish");
    f.Field("finish", &InGameUI::finish, "The finish screen");
    f.Field("frontflipText", &InGameUI::frontflipText, "Front-flip notice");
    f.Field("backflipText", &InGameUI::backflipText, "Back-flip notice");
    f.Field("timeStuntText", &InGameUI::timeStuntText, "Notice of the time a flip took off");
    f.Field("timerText", &InGameUI::timerText, "The run timer's text");
}

void InGameUI::Awake() {
    auto& root = sceneObject();
    inGameHeader = root.GetComponentInChildren<InGameHeaderUI>(true);
    footer = root.GetComponentInChildren<FooterUI>(true);
    controls = root.GetComponentInChildren<UserControlsUI>(true);
    pause = root.GetComponentInChildren<PauseUI>(true);
    // Without a timer text timerTransform stays null, and AnimateTimer then returns at once.
    if (auto* text = timerText.get()) timerTransform = &Engine::RectTransform::Ensure(text->sceneObject());
}

void InGameUI::SetObjectActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}

void InGameUI::Setup(GameState gameState, bool fromEditor, const std::string& editorFileName) {
    SetObjectActive(header, false);
    SetObjectActive(finish, false);
    // The panels jump to their hidden places here, so that ShowDriving below slides the controls
    // and the title in from outside the screen.
    if (auto* f = footer.get()) f->Hide(false);
    if (auto* c = controls.get()) c->Hide(false);
    if (auto* h = inGameHeader.get()) {
        h->Hide(false);
        h->Setup(fromEditor, editorFileName);
    }
    if (auto* p = pause.get()) p->Hide(false);
    isTest = fromEditor;
    // No age prompt stands in front of the game, so the buttons come in at once.
    if (gameState == GameState::Game) ShowDriving(true);
}

void InGameUI::ShowDriving(bool animated) {
    if (auto* c = controls.get()) c->Show(animated);
    if (auto* h = inGameHeader.get()) h->Show(animated);
}

int InGameUI::StoredHand() {
    if (!Engine::Prefs::HasInstance()) return 0;
    auto& prefs = Engine::Prefs::Instance();
    // The default is written back when the key is missing, so after the first call the preference
    // exists for other readers too.
    if (!prefs.HasKey(HAND_PREF)) prefs.SetInt(HAND_PREF, 0);
    return prefs.GetInt(HAND_PREF, 0);
}

void InGameUI::SetupBikeUIControls() {
    // Just 0 means right-handed; a stored 1, or a stray value such as -1, selects the left-handed
    // layout.
    const bool rightHanded = StoredHand() == 0;
    auto* chosen = transform().Find(rightHanded ? RIGHT_HANDED : LEFT_HANDED);
    if (auto* other = transform().Find(rightHanded ? LEFT_HANDED : RIGHT_HANDED)) other->sceneObject().SetActive(false);
    // Forgotten before the new lookup: if the layout or its restart button is missing,
    // SetCheckpointButtonActive does nothing instead of switching a button of the layout used
    // before.
    toCheckpointButton = nullptr;
    if (!chosen) {
        Engine::Log::Error("InGameUI::SetupBikeUIControls", "no {} layout", rightHanded ? RIGHT_HANDED : LEFT_HANDED);
        return;
    }
    chosen->sceneObject().SetActive(true);
    if (auto* restart = chosen->Find(RESTART_BUTTON)) {
        toCheckpointButton = &restart->sceneObject();
        // The restart button starts switched off and appears when SetCheckpointButtonActive(true)
        // is called.
        restart->sceneObject().SetActive(false);
    }
}

void InGameUI::Pause() {
    SetObjectActive(header, true);
    if (auto* h = inGameHeader.get()) h->Hide(true);
    // A null result selects the pause footer. Its slide waits SHOW_DELAY (0.25 s), the same time
    // the controls below need to leave the bottom of the screen.
    if (auto* f = footer.get()) f->Show(true, nullptr);
    if (auto* c = controls.get()) c->Hide(true);
    if (auto* p = pause.get()) p->Show(true);
}

void InGameUI::Resume() {
    SetObjectActive(header, false);
    if (auto* f = footer.get()) f->Hide(true);
    ShowDriving(true);
    if (auto* p = pause.get()) p->Hide(true);
    // The finish screen is switched off here as well, so driving can also be resumed from the
    // finish state.
    SetObjectActive(finish, false);
}

void InGameUI::LevelFinish(const Progression::LevelResult& result) {
    SetObjectActive(header, true);
    if (auto* h = inGameHeader.get()) h->Hide(true);
    if (auto* f = footer.get()) f->Show(false, &result);
    if (auto* c = controls.get()) c->Hide(true);
    SetObjectActive(finish, true);
}

void InGameUI::ProcessDouble(const Progression::LevelResult& result) {
    // Showing the footer again with the changed result refreshes its buttons and texts; the other
    // panels stay as LevelFinish left them.
    if (auto* f = footer.get()) f->Show(false, &result);
}

void InGameUI::Hide(bool animated) {
    SetObjectActive(header, false);
    if (auto* f = footer.get()) f->Hide(animated);
    if (auto* c = controls.get()) c->Hide(animated);
    if (auto* h = inGameHeader.get()) h->Hide(animated);
    if (auto* p = pause.get()) p->Hide(animated);
    SetObjectActive(finish, false);
}

void InGameUI::UpdateTimer(float timer) {
    if (auto* text = timerText.get()) text->SetText(Frontend::StringUtil::GetTimerPublic(timer));
}

void InGameUI::AnimateTimer() {
    auto* rect = timerTransform.get();
    if (!rect) return;
    // A call during a running animation starts it afresh: the old tween is stopped and the scale
    // set back to 1, otherwise growth would begin from a half-grown size.
    Engine::Tweener::Of(engine()).KillTarget(*rect);
    rect->SetScale(Engine::Vec2(1.0f));
    // Grows from 1 to 1.5 in 0.5 s, then shrinks back in another 0.5 s, so one pulse lasts a
    // second. The transform is looked up again on completion because it may be gone by then.
    Engine::UiTweens::Scale(*rect, Engine::Vec2(TIMER_GROWN_SCALE), TIMER_ANIMATION_TIME).OnComplete([this] {
        if (auto* r = timerTransform.get()) Engine::UiTweens::Scale(*r, Engine::Vec2(1.0f), TIMER_ANIMATION_TIME);
    });
}

std::string InGameUI::FlipTime(float timeDelta) { return Frontend::StringUtil::FloatToString(timeDelta, 1); }

void InGameUI::ProcessFrontFlip(int count, float timeDelta) {
    // The value is joined straight to the notice's own words, so it brings its own space:
    // "Backflip" and a count of 2 give "Backflip x2".
    if (auto* notice = frontflipText.get()) notice->Show(" x" + std::to_string(count));
    if (auto* notice = timeStuntText.get()) notice->Show(" " + FlipTime(timeDelta));
}

void InGameUI::ProcessBackFlip(int count, float timeDelta) {
    if (auto* notice = backflipText.get()) notice->Show(" x" + std::to_string(count));
    // Front and back flips share this one time notice; a second flip soon after the first replaces
    // its text and restarts its display time.
    if (auto* notice = timeStuntText.get()) notice->Show(" " + FlipTime(timeDelta));
}

void InGameUI::SetCheckpointButtonActive(bool active) { SetObjectActive(toCheckpointButton, active); }

void InGameUI::ToggleActive() { sceneObject().SetActive(!sceneObject().activeSelf()); }

void InGameUI::ToggleContolsActive() {
    if (auto* c = controls.get()) c->sceneObject().SetActive(!c->sceneObject().activeSelf());
}

}  // namespace Vantoro::Core

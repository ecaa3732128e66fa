/*
 * Watches the preferences store on every update and puts up a notice once a save has failed. The
 * flag that stops the polling is never cleared, so later failures add no second notice from this
 * component.
 */
#include "save/save_failure_notice_ui.h"

#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/engine.h"
#include "engine/ui/text.h"
#include "save/notice_panel.h"

namespace Vantoro::Save {

std::string SaveFailureNoticeUI::NoticeText(const std::string& reason) {
    return "The game could not write your save:\n" + reason +
           "\n\nYour progress is kept while the game runs and the next save tries again. "
           "Free some disk space or check the data folder.";
}

void SaveFailureNoticeUI::Update() {
    if (shown_ || !Engine::Prefs::HasInstance()) return;
    const Engine::Prefs& prefs = Engine::Prefs::Instance();
    if (prefs.failedSaves() > 0) Show(prefs.lastSaveError());
}

void SaveFailureNoticeUI::Show(const std::string& reason) {
    shown_ = true;
    Engine::Log::Warning("SaveFailureNoticeUI::Show", "telling the player that their save could not be written");
    // The panel gets a child object of its own, so hiding it leaves this component's object
    // active.
    Engine::SceneObject& root = engine().CreateChild("SaveFailureNotice", transform());
    panel_ = Engine::Ref<Engine::SceneObject>(&root);
    NoticePanel::Parts parts =
        NoticePanel::Build(engine(), root, "Progress not saved", [self = Engine::Ref<SaveFailureNoticeUI>(this)] {
            if (self) self->Hide();
        });
    parts.body->SetText(NoticeText(reason));
}

void SaveFailureNoticeUI::Hide() {
    // Hide is public and may be called before there is a panel, hence the test.
    if (panel_) panel_->SetActive(false);
}

}  // namespace Vantoro::Save

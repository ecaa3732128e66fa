/*
 * Builds a notice from the migration's report and closes it on OK. The panel sits on the
 * component's own scene object, so Hide switches that whole object off.
 */
#include "save/legacy_popup_ui.h"

#include "engine/scene/engine.h"
#include "engine/ui/text.h"
#include "save/notice_panel.h"
#include "save/save_game_manager.h"

namespace Vantoro::Save {
namespace {

// For bikes 1 and 2 this gives "bikes. len: 2" and, on the next line, "items: 1, 2, "; the
// separator follows the last number too.
std::string NumberList(const char* heading, const std::vector<int>& numbers) {
    std::string text = std::string(heading) + std::to_string(numbers.size()) + "\nitems: ";
    for (int number : numbers) text += std::to_string(number) + ", ";
    return text + "\n";
}

}  // namespace

std::string LegacyPopupUI::ReportText(const LegacySaveVO& legacy) {
    return std::string("legacy is active: ") + (legacy.isActive ? "True" : "False") + "\n" +
           "stars: " + std::to_string(legacy.stars) + "\n" + NumberList("bikes. len: ", legacy.bikes) +
           NumberList("helmets. len: ", legacy.helmets);
}

void LegacyPopupUI::Start() {
    const SaveGameManager* manager = SaveGameManager::Instance();
    // Without a save game manager the report shows the defaults: not active, no stars and empty
    // lists.
    const LegacySaveVO legacy = manager ? manager->game().legacy() : LegacySaveVO{};
    NoticePanel::Parts panel =
        NoticePanel::Build(engine(), sceneObject(), "Welcome back!", [self = Engine::Ref<LegacyPopupUI>(this)] {
            if (self) self->Hide();
        });
    panel.body->SetText(ReportText(legacy));
}

void LegacyPopupUI::Hide() { sceneObject().SetActive(false); }

}  // namespace Vantoro::Save

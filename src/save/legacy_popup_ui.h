#pragma once
// Tells the player, once, what was carried over from the game's earliest version: shown when it
// starts (the save game creates it after a migration), hidden by its OK button.
#include <string>

#include "engine/scene/component.h"
#include "save/legacy_save_vo.h"

namespace Vantoro::Engine {
class Text;
}

namespace Vantoro::Save {

class LegacyPopupUI : public Engine::Component {
public:
    std::string_view TypeName() const override { return "LegacyPopupUI"; }

    // The report's lines, each ending with a line break.
    static std::string ReportText(const LegacySaveVO& legacy);
    void Hide();

protected:
    void Start() override;
};

}  // namespace Vantoro::Save

#include "core/hud/hud_texts.h"

#include <map>

namespace Vantoro::Core {

std::string HudTexts::Translate(const std::string& key) {
    // "pack" carries its space: the title joins it straight to the pack's number.
    static const std::map<std::string, std::string> ENGLISH = {
        {"Editor", "Editor"}, {"Level", "Level"},         {"pack", "pack "},   {"Challenge", "Challenge"},
        {"UserLevel", "User level"}, {"Resume", "Resume"}, {"Next", "Next"},
    };
    auto it = ENGLISH.find(key);
    return it == ENGLISH.end() ? key : it->second;
}

}  // namespace Vantoro::Core

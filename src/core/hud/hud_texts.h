#pragma once
// The words of the riding screen by text key. The game has no language tables yet: a key is shown
// in English, and a key without an entry is shown as it is, so a missing word is visible rather
// than blank.
#include <string>

namespace Vantoro::Core {

class HudTexts {
public:
    static std::string Translate(const std::string& key);
};

}  // namespace Vantoro::Core

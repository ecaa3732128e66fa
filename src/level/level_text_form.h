#pragma once
// The JSON text form of a level record ("export-text" / "import-text"). The settings tables are
// not part of it: export folds them into the record's `data` texts, and import brings the
// objects back without settings.
#include <string>
#include <string_view>

#include "level/level_class.h"

namespace Vantoro::Level {

class LevelTextForm {
public:
    // Replaces `level.data` with the folded settings texts (the record keeps them) and returns
    // the compact JSON text.
    static std::string Export(LevelClass& level);
    // Throws LevelFormatError when the text is not a level record.
    static LevelClass Import(std::string_view text);
    // The texts `Export` puts into `data`: "_<index>" then key and value text of each setting.
    static std::vector<std::string> FoldSettings(const std::vector<LevelObject>& objects);
    // Text bytes as UTF-8: a UTF-8 byte-order mark is dropped, UTF-16 text with one is converted.
    static std::string DecodeText(std::string_view bytes);
};

}  // namespace Vantoro::Level

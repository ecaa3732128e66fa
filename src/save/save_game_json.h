#pragma once
// The save record's text form under the preferences key "gamesave": two-space indented JSON,
// fields in record order, enumerations as integers, slot names and decimal uids as map keys,
// null for absent lists and records.
#include <optional>
#include <string>
#include <string_view>

#include "save/save_game_data_vo.h"

namespace Vantoro::Save {

class SaveGameJson {
public:
    static std::string Write(const SaveGameDataVO& data);
    // None when the text is not JSON or does not have the record's shape; `error` says why.
    static std::optional<SaveGameDataVO> Read(std::string_view text, std::string& error);
};

}  // namespace Vantoro::Save

#pragma once
// The player record file's content: what the client keeps of the game server's answers. Stored
// as the class "LevelFileManager+d" with its "files" and "session" records; the field names are
// the stored member names.
#include <cstdint>
#include <string>
#include <vector>

namespace Vantoro::Level {

struct PlayerRecord {
    struct LevelFile {
        std::string level_name;
        std::string level_ID;
        std::string file_link;
        std::string votes_now;
        std::int32_t id = 0;
        std::string created;
        std::string author_id;
        std::string filename;
        float vote = 0.0f;
        std::int32_t vote_qty = 0;
        std::string filelink;
        float bestTime = 0.0f;
        bool operator==(const LevelFile&) const = default;
    };
    struct Session {
        std::string key;
        bool operator==(const Session&) const = default;
    };

    std::int32_t reserved = 0;  // always 0
    std::int32_t uid = 0;
    std::string pass;
    std::int32_t u = 0;
    std::string tkn;
    std::string sid;
    std::int32_t pages = 0;
    std::int32_t page = 0;
    std::int32_t limit = 0;
    std::int32_t count = 0;
    std::vector<LevelFile> files;
    std::vector<LevelFile> loadedUserLevels;
    Session session;
};

}  // namespace Vantoro::Level

/*
 * Converts a level to JSON text and back, leaving out the settings tables of its objects. Export
 * first folds each listed object's table into a string of level.data, then builds the JSON and
 * strips the tables; Import parses, strips them the same way and rebuilds the record. DecodeText
 * turns raw bytes into UTF-8 according to their byte order mark.
 */
#include "level/level_text_form.h"

#include <nlohmann/json.hpp>

#include "level/json_numbers.h"
#include "level/level_dump_json.h"
#include "level/level_format_error.h"

namespace Vantoro::Level {

using nlohmann::json;

namespace {

// The text form carries no settings tables.
void DropSettings(json& object) {
    // A value that is null, say, is left alone, since erasing by key throws on anything but an
    // object.
    if (!object.is_object()) return;
    object.erase("data");
    object.erase("dataVersion");
}

void DropAllSettings(json& level) {
    if (auto objects = level.find("levelObjects"); objects != level.end() && objects->is_array()) {
        for (auto& object : *objects) DropSettings(object);
    }
    if (auto finish = level.find("finish"); finish != level.end()) DropSettings(*finish);
}

std::string SettingText(const SettingsValue& value) {
    struct Visitor {
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(float v) const { return JsonNumbers::ShortestText(v); }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        // Vectors and integer arrays give just a fixed type name, so their contents do not reach
        // the text.
        std::string operator()(const MyVector&) const { return "Level+MyVector"; }
        std::string operator()(const std::vector<std::int32_t>&) const { return "System.Int32[]"; }
    };
    return std::visit(Visitor{}, value);
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        char32_t unit = bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const auto c0 = static_cast<unsigned char>(bytes[i + 2]);
            const auto c1 = static_cast<unsigned char>(bytes[i + 3]);
            const char32_t low = bigEndian ? (c0 << 8 | c1) : (c1 << 8 | c0);
            if (low >= 0xDC00 && low < 0xE000) {
                // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step
                // skips the second half.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, unit);
    }
    return out;
}

}  // namespace

// The number is the object's place in the list, counting those without a table: if only objects 0
// and 2 have one, the strings start with _0 and _2.
std::vector<std::string> LevelTextForm::FoldSettings(const std::vector<LevelObject>& objects) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i].data) continue;
        std::string text = "_" + std::to_string(i);
        for (const auto& [key, value] : objects[i].data->entries()) text += key + SettingText(value);
        texts.push_back(std::move(text));
    }
    return texts;
}

std::string LevelTextForm::Export(LevelClass& level) {
    // This replaces level.data in the caller's record, and must come before ToJson so the folded
    // strings are in the output.
    level.data = FoldSettings(level.levelObjects);
    json text = LevelDumpJson::ToJson(level);
    DropAllSettings(text);
    // Invalid UTF-8 is replaced by the U+FFFD character; by default dump would throw.
    return text.dump(-1, ' ', false, json::error_handler_t::replace);
}

LevelClass LevelTextForm::Import(std::string_view text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& error) {
        throw LevelFormatError(std::string("the text is not JSON: ") + error.what());
    }
    // Settings in the incoming text are dropped, not read.
    DropAllSettings(root);
    return LevelDumpJson::FromJson(root);
}

std::string LevelTextForm::DecodeText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
    // Without a mark the bytes are returned as they are.
    return std::string(bytes);
}

}  // namespace Vantoro::Level

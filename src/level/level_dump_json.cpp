/*
 * Converts a level record to JSON and back. ToJson walks the record through ObjectJson and
 * SettingJson and tags each setting with its type, because a bare JSON number could be a Single or
 * an Int32. FromJson walks the document through Fields, which carries the path of the value being
 * read, so a LevelFormatError can name the exact place. Both directions share the text forms for
 * floats that JSON cannot hold, so FloatJson and FloatFrom have to change together. Null and
 * missing are told apart where the record does so, as with names and settings tables.
 */
#include "level/level_dump_json.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "level/json_numbers.h"
#include "level/level_format_error.h"

namespace Vantoro::Level {

using nlohmann::json;

namespace {

// JSON has no infinities or NaN; they are written as texts that read back to the same bits. A NaN
// other than the usual quiet one keeps its bits in hex.
constexpr const char* POSITIVE_INFINITY = "Infinity";
constexpr const char* NEGATIVE_INFINITY = "-Infinity";
constexpr const char* QUIET_NAN = "NaN";
constexpr const char* NAN_BITS_PREFIX = "NaN:0x";
constexpr std::uint32_t QUIET_NAN_BITS = 0x7FC00000u;

// Finite values become numbers, the rest become one of the texts above. A NaN with bits 0x7FC00001
// is written as "NaN:0x7FC00001", while 0x7FC00000 is just "NaN".
json FloatJson(float value) {
    if (std::isfinite(value)) return JsonNumbers::ForJson(value);
    if (std::isinf(value)) return value > 0 ? POSITIVE_INFINITY : NEGATIVE_INFINITY;
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Compares bits because a NaN is unequal even to itself.
    if (bits == QUIET_NAN_BITS) return QUIET_NAN;
    char text[24];
    // The prefix takes 6 characters, the digits 8 and the end mark 1, so 15 of the 24 are used.
    // The padding to eight digits is what FloatFrom's length test expects.
    std::snprintf(text, sizeof(text), "%s%08X", NAN_BITS_PREFIX, bits);
    return text;
}

// The float a JSON value stands for, or none when it stands for no float.
std::optional<float> FloatFrom(const json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        const auto single = static_cast<float>(number);
        // A finite number such as 1e39 has no finite float; refusing it keeps a mistyped value
        // from turning into infinity.
        if (std::isfinite(number) && !std::isfinite(single)) return std::nullopt;
        return single;
    }
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    if (text == POSITIVE_INFINITY) return std::numeric_limits<float>::infinity();
    if (text == NEGATIVE_INFINITY) return -std::numeric_limits<float>::infinity();
    if (text == QUIET_NAN) return std::bit_cast<float>(QUIET_NAN_BITS);
    // Six characters of prefix and eight digits make 14; a shorter or longer text is refused.
    if (text.rfind(NAN_BITS_PREFIX, 0) != 0 || text.size() != 14) return std::nullopt;
    std::uint32_t bits = 0;
    for (std::size_t i = 6; i < text.size(); ++i) {
        const char c = text[i];
        // Only upper-case digits count, which is how FloatJson prints them; any other character
        // gives -1 and refuses the text.
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        // Each digit pushes the earlier ones up four bits, so eight digits fill the 32 bits
        // exactly and none is lost.
        bits = (bits << 4) | static_cast<std::uint32_t>(digit);
    }
    const float nan = std::bit_cast<float>(bits);
    // The hex form is for NaNs alone: "NaN:0x3F800000" holds the bits of 1.0 and is refused, as
    // that value has to be written as a number.
    if (!std::isnan(nan)) return std::nullopt;
    return nan;
}

// The Int32 a JSON value stands for, or none for anything else (a float, a text, a number
// outside the range).
std::optional<std::int32_t> Int32From(const json& value) {
    // Unsigned numbers are tested first because the library counts them as integers too, and
    // reading one above the Int64 range as Int64 would wrap. 2147483647 passes here and 2147483648
    // does not.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(number);
    }
    // A number written as 3.0 is a float to the library and is refused here, even though its value
    // is whole.
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(number);
}

constexpr const char* NOT_AN_INT32 = "must be an integer in the Int32 range";
constexpr const char* NOT_A_SINGLE =
    "must be a number in the Single range, or \"Infinity\", \"-Infinity\", \"NaN\" or \"NaN:0x\" and eight hex digits";

// An absent vector is written as null, which Fields::Vector reads back as absent.
json VectorJson(const std::optional<MyVector>& v) {
    if (!v) return nullptr;
    return {{"x", FloatJson(v->x)}, {"y", FloatJson(v->y)}, {"z", FloatJson(v->z)}};
}

json QuaternionJson(const std::optional<MyQuaternion>& q) {
    if (!q) return nullptr;
    return {{"x", FloatJson(q->x)}, {"y", FloatJson(q->y)}, {"z", FloatJson(q->z)}, {"w", FloatJson(q->w)}};
}

// The visitor picks the JSON form by the alternative the value holds. The name written as "type"
// has to be one that SettingFrom tests for, or the entry cannot be read back.
json SettingJson(const std::string& key, const SettingsValue& value) {
    struct Visitor {
        json operator()(bool v) const { return v; }
        json operator()(float v) const { return FloatJson(v); }
        json operator()(std::int32_t v) const { return v; }
        json operator()(const MyVector& v) const { return VectorJson(v); }
        json operator()(const std::vector<std::int32_t>& v) const { return v; }
    };
    return {{"key", key}, {"type", SettingsTable::KindName(value)}, {"value", std::visit(Visitor{}, value)}};
}

// An object without a settings table gets a null "data" and no "dataVersion"; an object with an
// empty table gets [] and its version, so the two stay distinct.
json ObjectJson(const LevelObject& o) {
    json object = {{"uid", o.uid}, {"name", o.nullName ? json(nullptr) : json(o.name)}, {"pos", VectorJson(o.pos)}, {"rot", QuaternionJson(o.rot)},
                   {"rotY", FloatJson(o.rotY)}, {"gravity", o.gravity},
                   {"type", static_cast<std::int32_t>(o.type)}, {"layer", static_cast<std::int32_t>(o.layer)},
                   {"data", nullptr}};
    if (o.data) {
        // Has to start as an array: a default json is null, and an empty table would then read
        // back as no table.
        json entries = json::array();
        for (const auto& [key, value] : o.data->entries()) entries.push_back(SettingJson(key, value));
        object["data"] = entries;
        object["dataVersion"] = o.data->version();
    }
    return object;
}

// Reads fields with the path of each one, so an authoring mistake is named precisely.
class Fields {
public:
    // Keeps a reference to the JSON value, not a copy, so the document has to outlive this reader.
    // Anything but an object is refused at once, which lets the lookups below rely on having one.
    Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) Fail(path_, "is not an object");
    }

    [[noreturn]] static void Fail(const std::string& path, const std::string& problem) {
        throw LevelFormatError(path + " " + problem);
    }

    // Treats a missing key and a null one alike, as "not given". Callers that need the difference
    // use IsNull, or look the key up themselves as Float does.
    const json* Optional(const char* key) const {
        auto found = object_.find(key);
        return found == object_.end() || found->is_null() ? nullptr : &*found;
    }
    std::string PathOf(const char* key) const { return path_ + "." + key; }
    bool IsNull(const char* key) const {
        auto found = object_.find(key);
        return found != object_.end() && found->is_null();
    }

    // Gives the fallback for a missing or null key. The library's own type error is turned into a
    // LevelFormatError with the path, for example "level.finish.gravity has the wrong type".
    template <typename T>
    T Get(const char* key, T fallback) const {
        const json* value = Optional(key);
        if (!value) return fallback;
        try {
            return value->get<T>();
        } catch (const json::exception&) {
            Fail(PathOf(key), "has the wrong type");
        }
    }
    // Goes through Int32From rather than Get, because the library's conversion would cut a
    // fraction off or wrap a large number without an error.
    std::int32_t Int(const char* key, std::int32_t fallback) const {
        const json* value = Optional(key);
        if (!value) return fallback;
        const auto number = Int32From(*value);
        if (!number) Fail(PathOf(key), NOT_AN_INT32);
        return *number;
    }
    float Float(const char* key) const {
        // A missing component is 0; a null one is refused, since older dumps wrote NaN as null.
        auto present = object_.find(key);
        if (present == object_.end()) return 0.0f;
        const json* value = &*present;
        const auto number = FloatFrom(*value);
        if (!number) Fail(PathOf(key), NOT_A_SINGLE);
        return *number;
    }
    // Missing or null gives none; anything else has to be an object. {"x": 1} reads as (1, 0, 0).
    std::optional<MyVector> Vector(const char* key) const {
        const json* value = Optional(key);
        if (!value) return std::nullopt;
        Fields v(*value, PathOf(key));
        return MyVector(v.Float("x"), v.Float("y"), v.Float("z"));
    }
    // A missing w is 0 like the other components, so {} gives four zeros and not the identity
    // rotation.
    std::optional<MyQuaternion> Quaternion(const char* key) const {
        const json* value = Optional(key);
        if (!value) return std::nullopt;
        Fields q(*value, PathOf(key));
        return MyQuaternion(q.Float("x"), q.Float("y"), q.Float("z"), q.Float("w"));
    }

private:
    const json& object_;
    std::string path_;
};

// The "type" text decides how the value is read; it is not inferred from the JSON. A known type
// whose value does not fit, or an unknown type, either fails in its own branch or falls through to
// the last line, which lists the accepted types.
SettingsValue SettingFrom(const json& entry, const std::string& path) {
    Fields fields(entry, path);
    const std::string type = fields.Get<std::string>("type", "");
    const json* value = fields.Optional("value");
    // Null counts as no value here, so the branches below can use the pointer freely.
    if (!value) Fields::Fail(path, "has no value");
    if (type == "Boolean" && value->is_boolean()) return value->get<bool>();
    if (type == "Single") {
        const auto number = FloatFrom(*value);
        if (!number) Fields::Fail(path + ".value", NOT_A_SINGLE);
        return *number;
    }
    if (type == "Int32") {
        const auto number = Int32From(*value);
        if (!number) Fields::Fail(path + ".value", NOT_AN_INT32);
        return *number;
    }
    // The value is known to be present, so Vector returns a vector or throws; it cannot return
    // none here.
    if (type == "MyVector") return *fields.Vector("value");
    if (type == "Int32[]" && value->is_array()) {
        std::vector<std::int32_t> ids;
        for (std::size_t i = 0; i < value->size(); ++i) {
            const auto id = Int32From((*value)[i]);
            // The index goes into the path, so a bad third id reads as "….value[2]".
            if (!id) Fields::Fail(path + ".value[" + std::to_string(i) + "]", NOT_AN_INT32);
            ids.push_back(*id);
        }
        return ids;
    }
    Fields::Fail(path, "has type \"" + type + "\" and a value that does not fit it (types: Boolean, Single, Int32, MyVector, Int32[])");
}

LevelObject ObjectFrom(const json& o, const std::string& path) {
    Fields fields(o, path);
    LevelObject object;
    // An object without a uid gets -1.
    object.uid = fields.Int("uid", -1);
    object.name = fields.Get<std::string>("name", "");
    // Get has already turned a null name into "", so the null is recorded separately for
    // ObjectJson to write again.
    object.nullName = fields.IsNull("name");
    object.pos = fields.Vector("pos");
    object.rot = fields.Quaternion("rot");
    object.rotY = fields.Float("rotY");
    object.gravity = fields.Get<bool>("gravity", false);
    object.type = static_cast<ObjectType>(fields.Int("type", 0));
    object.layer = static_cast<LevelObjectLayer>(fields.Int("layer", 0));
    // A missing or null "data" leaves the object without a table, whereas [] gives it an empty
    // one.
    if (const json* data = fields.Optional("data")) {
        if (!data->is_array()) Fields::Fail(fields.PathOf("data"), "must be a list of settings");
        SettingsTable table;
        for (std::size_t i = 0; i < data->size(); ++i) {
            const std::string entryPath = fields.PathOf("data") + "[" + std::to_string(i) + "]";
            const std::string key = Fields((*data)[i], entryPath).Get<std::string>("key", "");
            // Checked before Set, so a repeat is reported instead of one value being dropped
            // unnoticed. An entry without a key has the key "", so a second such entry is reported
            // as a repeat.
            if (table.Has(key)) Fields::Fail(entryPath, "repeats the key \"" + key + "\"");
            table.Set(key, SettingFrom((*data)[i], entryPath));
        }
        // Comes after the entries: the fallback is the version the table has once they are in, and
        // a given "dataVersion" must not be altered by later insertions.
        table.setVersion(fields.Int("dataVersion", table.version()));
        object.data = std::move(table);
    }
    return object;
}

}  // namespace

json LevelDumpJson::ToJson(const LevelClass& level) {
    json objects = json::array();
    for (const auto& object : level.levelObjects) objects.push_back(ObjectJson(object));
    // Keys are matched by name in FromJson, and the library sorts them in its output, so their
    // order here has no effect. A key renamed here has to be renamed there too, or its value
    // silently becomes the fallback.
    return {{"name", level.nullName ? json(nullptr) : json(level.name)},
            {"levelLocation", static_cast<std::int32_t>(level.levelLocation)},
            {"levelObjects", objects},
            {"data", level.data},
            {"bikePos", VectorJson(level.bikePos)},
            {"bikeRot", QuaternionJson(level.bikeRot)},
            {"finishPos", VectorJson(level.finishPos)},
            {"finishRot", QuaternionJson(level.finishRot)},
            {"finishHided", level.finishHided},
            {"editorCameraPos", VectorJson(level.editorCameraPos)},
            {"finish", level.finish ? ObjectJson(*level.finish) : json(nullptr)}};
}

// Fields that are missing or null take a default, so a short hand-written document is enough; a
// value of the wrong kind throws. Paths in messages start with "level".
LevelClass LevelDumpJson::FromJson(const json& document) {
    Fields fields(document, "level");
    LevelClass level;
    level.name = fields.Get<std::string>("name", "");
    level.nullName = fields.IsNull("name");
    level.levelLocation = static_cast<LevelLocation>(fields.Int("levelLocation", 0));
    if (const json* objects = fields.Optional("levelObjects")) {
        if (!objects->is_array()) Fields::Fail(fields.PathOf("levelObjects"), "must be a list");
        for (std::size_t i = 0; i < objects->size(); ++i) {
            // The index is part of the path, so a fault in the first object is reported under
            // "level.levelObjects[0]".
            level.levelObjects.push_back(ObjectFrom((*objects)[i], fields.PathOf("levelObjects") + "[" + std::to_string(i) + "]"));
        }
    }
    level.data = fields.Get<std::vector<std::string>>("data", {});
    level.bikePos = fields.Vector("bikePos");
    level.bikeRot = fields.Quaternion("bikeRot");
    level.finishPos = fields.Vector("finishPos");
    level.finishRot = fields.Quaternion("finishRot");
    level.finishHided = fields.Get<bool>("finishHided", false);
    level.editorCameraPos = fields.Vector("editorCameraPos");
    if (const json* finish = fields.Optional("finish")) level.finish = ObjectFrom(*finish, fields.PathOf("finish"));
    return level;
}

}  // namespace Vantoro::Level

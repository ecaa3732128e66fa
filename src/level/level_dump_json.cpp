#include "level/level_dump_json.h"

#include <string>

#include "level/json_numbers.h"
#include "level/level_format_error.h"

namespace Vantoro::Level {

using nlohmann::json;

namespace {

json VectorJson(const std::optional<MyVector>& v) {
    if (!v) return nullptr;
    return {{"x", JsonNumbers::ForJson(v->x)}, {"y", JsonNumbers::ForJson(v->y)}, {"z", JsonNumbers::ForJson(v->z)}};
}

json QuaternionJson(const std::optional<MyQuaternion>& q) {
    if (!q) return nullptr;
    return {{"x", JsonNumbers::ForJson(q->x)}, {"y", JsonNumbers::ForJson(q->y)},
            {"z", JsonNumbers::ForJson(q->z)}, {"w", JsonNumbers::ForJson(q->w)}};
}

json SettingJson(const std::string& key, const SettingsValue& value) {
    struct Visitor {
        json operator()(bool v) const { return v; }
        json operator()(float v) const { return JsonNumbers::ForJson(v); }
        json operator()(std::int32_t v) const { return v; }
        json operator()(const MyVector& v) const { return VectorJson(v); }
        json operator()(const std::vector<std::int32_t>& v) const { return v; }
    };
    return {{"key", key}, {"type", SettingsTable::KindName(value)}, {"value", std::visit(Visitor{}, value)}};
}

json ObjectJson(const LevelObject& o) {
    json object = {{"uid", o.uid}, {"name", o.name}, {"pos", VectorJson(o.pos)}, {"rot", QuaternionJson(o.rot)},
                   {"rotY", JsonNumbers::ForJson(o.rotY)}, {"gravity", o.gravity},
                   {"type", static_cast<std::int32_t>(o.type)}, {"layer", static_cast<std::int32_t>(o.layer)},
                   {"data", nullptr}};
    if (o.data) {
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
    Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) Fail(path_, "is not an object");
    }

    [[noreturn]] static void Fail(const std::string& path, const std::string& problem) {
        throw LevelFormatError(path + " " + problem);
    }

    const json* Optional(const char* key) const {
        auto found = object_.find(key);
        return found == object_.end() || found->is_null() ? nullptr : &*found;
    }
    std::string PathOf(const char* key) const { return path_ + "." + key; }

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
    std::int32_t Int(const char* key, std::int32_t fallback) const {
        const json* value = Optional(key);
        if (value && !value->is_number_integer()) Fail(PathOf(key), "must be an integer");
        return Get<std::int32_t>(key, fallback);
    }
    float Float(const char* key) const {
        const json* value = Optional(key);
        if (value && !value->is_number()) Fail(PathOf(key), "must be a number");
        return static_cast<float>(Get<double>(key, 0.0));
    }
    std::optional<MyVector> Vector(const char* key) const {
        const json* value = Optional(key);
        if (!value) return std::nullopt;
        Fields v(*value, PathOf(key));
        return MyVector(v.Float("x"), v.Float("y"), v.Float("z"));
    }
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

SettingsValue SettingFrom(const json& entry, const std::string& path) {
    Fields fields(entry, path);
    const std::string type = fields.Get<std::string>("type", "");
    const json* value = fields.Optional("value");
    if (!value) Fields::Fail(path, "has no value");
    if (type == "Boolean" && value->is_boolean()) return value->get<bool>();
    if (type == "Single" && value->is_number()) return static_cast<float>(value->get<double>());
    if (type == "Int32" && value->is_number_integer()) return value->get<std::int32_t>();
    if (type == "MyVector") return *fields.Vector("value");
    if (type == "Int32[]" && value->is_array()) {
        std::vector<std::int32_t> ids;
        for (const auto& id : *value) {
            if (!id.is_number_integer()) Fields::Fail(path, "holds an id that is not an integer");
            ids.push_back(id.get<std::int32_t>());
        }
        return ids;
    }
    Fields::Fail(path, "has type \"" + type + "\" and a value that does not fit it (types: Boolean, Single, Int32, MyVector, Int32[])");
}

LevelObject ObjectFrom(const json& o, const std::string& path) {
    Fields fields(o, path);
    LevelObject object;
    object.uid = fields.Int("uid", -1);
    object.name = fields.Get<std::string>("name", "");
    object.pos = fields.Vector("pos");
    object.rot = fields.Quaternion("rot");
    object.rotY = fields.Float("rotY");
    object.gravity = fields.Get<bool>("gravity", false);
    object.type = static_cast<ObjectType>(fields.Int("type", 0));
    object.layer = static_cast<LevelObjectLayer>(fields.Int("layer", 0));
    if (const json* data = fields.Optional("data")) {
        if (!data->is_array()) Fields::Fail(fields.PathOf("data"), "must be a list of settings");
        SettingsTable table;
        for (std::size_t i = 0; i < data->size(); ++i) {
            const std::string entryPath = fields.PathOf("data") + "[" + std::to_string(i) + "]";
            const std::string key = Fields((*data)[i], entryPath).Get<std::string>("key", "");
            if (table.Has(key)) Fields::Fail(entryPath, "repeats the key \"" + key + "\"");
            table.Set(key, SettingFrom((*data)[i], entryPath));
        }
        table.setVersion(fields.Int("dataVersion", table.version()));
        object.data = std::move(table);
    }
    return object;
}

}  // namespace

json LevelDumpJson::ToJson(const LevelClass& level) {
    json objects = json::array();
    for (const auto& object : level.levelObjects) objects.push_back(ObjectJson(object));
    return {{"name", level.name},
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

LevelClass LevelDumpJson::FromJson(const json& document) {
    Fields fields(document, "level");
    LevelClass level;
    level.name = fields.Get<std::string>("name", "");
    level.levelLocation = static_cast<LevelLocation>(fields.Int("levelLocation", 0));
    if (const json* objects = fields.Optional("levelObjects")) {
        if (!objects->is_array()) Fields::Fail(fields.PathOf("levelObjects"), "must be a list");
        for (std::size_t i = 0; i < objects->size(); ++i) {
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

#include "level/level_graph_reader.h"

#include <string>

#include "level/level_format_error.h"
#include "level/stored_type_names.h"

namespace Vantoro::Level {

using namespace Nrbf;
using Names = StoredTypeNames;

namespace {

class GraphMapper {
public:
    explicit GraphMapper(const Graph& graph) : graph_(graph) {}

    LevelClass Level() {
        const Nrbf::Object* root = graph_.Root();
        const auto* rootClass = root ? std::get_if<ClassObject>(root) : nullptr;
        if (!rootClass || rootClass->layout->name != Names::LEVEL_CLASS) {
            throw LevelFormatError("the payload's root is " + Describe(root) + ", not a level record");
        }
        const ClassObject& level = *rootClass;
        LevelClass record;
        record.name = Text(level, "name");
        record.levelLocation = static_cast<LevelLocation>(Enumeration(level, "levelLocation", Names::LEVEL_LOCATION));
        for (const Value* item : ListItems(level, "levelObjects")) {
            record.levelObjects.push_back(ObjectRecord(Class(*item, Names::LEVEL_OBJECT, "a level object"), "levelObjects"));
        }
        for (const Value* item : ListItems(level, "data")) record.data.push_back(TextValue(*item, "data"));
        record.bikePos = Vector(level, "bikePos");
        record.bikeRot = Quaternion(level, "bikeRot");
        record.finishPos = Vector(level, "finishPos");
        record.finishRot = Quaternion(level, "finishRot");
        record.finishHided = Primitive<bool>(level, "finishHided");
        record.editorCameraPos = Vector(level, "editorCameraPos");
        if (const ClassObject* finish = OptionalClass(Member(level, "finish"), Names::LEVEL_OBJECT, "finish")) {
            record.finish = ObjectRecord(*finish, "finish");
        }
        return record;
    }

private:
    std::string Describe(const Nrbf::Object* object) const {
        if (!object) return "missing";
        if (const auto* c = std::get_if<ClassObject>(object)) return "a " + c->layout->name;
        if (std::holds_alternative<ArrayObject>(*object)) return "an array";
        return "a text";
    }

    const Value& Member(const ClassObject& object, std::string_view name) const {
        const Value* value = object.Member(name);
        if (!value) throw LevelFormatError(object.layout->name + " has no member " + std::string(name));
        return *value;
    }

    template <typename T>
    T Primitive(const ClassObject& object, std::string_view name) const {
        const Value& value = Member(object, name);
        if (const T* typed = std::get_if<T>(&value)) return *typed;
        throw LevelFormatError(object.layout->name + "." + std::string(name) + " holds " +
                               std::string(PrimitiveTypeName(PrimitiveTypeOf(value))));
    }

    std::string TextValue(const Value& value, std::string_view where) const {
        if (std::holds_alternative<Null>(value)) return {};
        if (const std::string* text = graph_.StringAt(value)) return *text;
        throw LevelFormatError(std::string(where) + " holds something other than a text");
    }

    std::string Text(const ClassObject& object, std::string_view name) const {
        return TextValue(Member(object, name), object.layout->name + "." + std::string(name));
    }

    // Null for an empty member; a LevelFormatError for an object of another class.
    const ClassObject* OptionalClass(const Value& value, std::string_view className, std::string_view where) const {
        if (std::holds_alternative<Null>(value)) return nullptr;
        const ClassObject* object = graph_.ClassAt(value);
        if (!object || object->layout->name != className) {
            throw LevelFormatError(std::string(where) + " is " + Describe(Find(value)) + ", not a " + std::string(className));
        }
        return object;
    }

    const ClassObject& Class(const Value& value, std::string_view className, std::string_view where) const {
        const ClassObject* object = OptionalClass(value, className, where);
        if (!object) throw LevelFormatError(std::string(where) + " is empty");
        return *object;
    }

    const Nrbf::Object* Find(const Value& value) const {
        const auto* reference = std::get_if<Reference>(&value);
        return reference ? graph_.Find(reference->id) : nullptr;
    }

    std::int32_t Enumeration(const ClassObject& object, std::string_view name, std::string_view className) const {
        const Value& value = Member(object, name);
        if (const auto* raw = std::get_if<std::int32_t>(&value)) return *raw;
        return Primitive<std::int32_t>(Class(value, className, object.layout->name + "." + std::string(name)), Names::ENUM_VALUE);
    }

    float Single(const ClassObject& object, std::string_view name) const { return Primitive<float>(object, name); }

    std::optional<MyVector> Vector(const ClassObject& object, std::string_view name) const {
        return VectorValue(Member(object, name), object.layout->name + "." + std::string(name));
    }

    std::optional<MyVector> VectorValue(const Value& value, const std::string& where) const {
        const ClassObject* vector = OptionalClass(value, Names::MY_VECTOR, where);
        if (!vector) return std::nullopt;
        return MyVector(Single(*vector, "x"), Single(*vector, "y"), Single(*vector, "z"));
    }

    std::optional<MyQuaternion> Quaternion(const ClassObject& object, std::string_view name) const {
        const ClassObject* rotation = OptionalClass(Member(object, name), Names::MY_QUATERNION, object.layout->name + "." + std::string(name));
        if (!rotation) return std::nullopt;
        return MyQuaternion(Single(*rotation, "x"), Single(*rotation, "y"), Single(*rotation, "z"), Single(*rotation, "w"));
    }

    // The first `_size` slots of a list's items array; an empty member is an empty list.
    std::vector<const Value*> ListItems(const ClassObject& owner, std::string_view name) const {
        const Value& value = Member(owner, name);
        std::vector<const Value*> items;
        if (std::holds_alternative<Null>(value)) return items;
        const std::string where = owner.layout->name + "." + std::string(name);
        const ClassObject* list = graph_.ClassAt(value);
        if (!list) throw LevelFormatError(where + " is not a list");
        const std::int32_t size = Primitive<std::int32_t>(*list, "_size");
        const ArrayObject* array = graph_.ArrayAt(Member(*list, "_items"));
        if (!array || array->IsByteArray()) throw LevelFormatError(where + "._items is not an array of objects");
        if (size < 0 || static_cast<std::size_t>(size) > array->elements.size()) {
            throw LevelFormatError(where + " claims " + std::to_string(size) + " elements but holds " +
                                   std::to_string(array->elements.size()) + " slots");
        }
        for (std::int32_t i = 0; i < size; ++i) items.push_back(&array->elements[i]);
        return items;
    }

    LevelObject ObjectRecord(const ClassObject& object, std::string_view where) const {
        LevelObject record;
        record.uid = Primitive<std::int32_t>(object, "uid");
        record.name = Text(object, "name");
        record.pos = Vector(object, "pos");
        record.rot = Quaternion(object, "rot");
        record.rotY = Single(object, "rotY");
        record.gravity = Primitive<bool>(object, "gravity");
        record.type = static_cast<ObjectType>(Enumeration(object, "type", Names::OBJECT_TYPE));
        record.layer = static_cast<LevelObjectLayer>(Enumeration(object, "layer", Names::LEVEL_OBJECT_LAYER));
        record.data = Settings(Member(object, "data"), std::string(where) + " \"" + record.name + "\" data");
        return record;
    }

    std::optional<SettingsTable> Settings(const Value& value, const std::string& where) const {
        const ClassObject* table = OptionalClass(value, Names::HASHTABLE, where);
        if (!table) return std::nullopt;
        const ArrayObject* keys = graph_.ArrayAt(Member(*table, "Keys"));
        const ArrayObject* values = graph_.ArrayAt(Member(*table, "Values"));
        if (!keys || !values || keys->IsByteArray() || values->IsByteArray() || keys->elements.size() != values->elements.size()) {
            throw LevelFormatError(where + ": keys and values are not two object arrays of equal length");
        }
        SettingsTable settings;
        for (std::size_t i = 0; i < keys->elements.size(); ++i) {
            const std::string* key = graph_.StringAt(keys->elements[i]);
            if (!key) throw LevelFormatError(where + ": key " + std::to_string(i) + " is not a text");
            settings.Set(*key, SettingValue(values->elements[i], where + " \"" + *key + "\""));
        }
        settings.setVersion(Primitive<std::int32_t>(*table, "Version"));
        return settings;
    }

    SettingsValue SettingValue(const Value& value, const std::string& where) const {
        if (const auto* v = std::get_if<bool>(&value)) return *v;
        if (const auto* v = std::get_if<float>(&value)) return *v;
        if (const auto* v = std::get_if<std::int32_t>(&value)) return *v;
        if (const ArrayObject* array = graph_.ArrayAt(value)) return IdArray(*array, where);
        if (auto vector = VectorValue(value, where)) return *vector;
        throw LevelFormatError(where + " holds an empty value");
    }

    std::vector<std::int32_t> IdArray(const ArrayObject& array, const std::string& where) const {
        if (array.element.kind != BinaryType::Primitive || array.element.primitive != PrimitiveType::Int32) {
            throw LevelFormatError(where + " holds an array that is not of Int32");
        }
        std::vector<std::int32_t> ids;
        ids.reserve(array.elements.size());
        for (const Value& element : array.elements) ids.push_back(std::get<std::int32_t>(element));
        return ids;
    }

    const Graph& graph_;
};

}  // namespace

LevelClass LevelGraphReader::ReadLevel(const Graph& graph) { return GraphMapper(graph).Level(); }

}  // namespace Vantoro::Level

/*
 * Builds a level record from a decoded object graph. The mapper starts at the graph's root,
 * fetches members by name, follows references through the graph and checks the class name or
 * primitive type of what it finds before copying it into the record. The first mismatch throws a
 * LevelFormatError that says where it sits, so no partly filled record is returned. The lookups
 * share a small cache of member positions, which depends on the graph and the name texts staying
 * in place during the read.
 */
#include "level/level_graph_reader.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "level/level_format_error.h"
#include "level/stored_type_names.h"

namespace Vantoro::Level {

using namespace Nrbf;
using Names = StoredTypeNames;

namespace {

// Where in the record a value sits, kept as pieces and joined only for an error message: a
// level has hundreds of thousands of places and almost never an error.
class Place {
public:
    // Stores views, not copies, so each text passed here or to Then has to outlive the Place. The
    // first part fills slot 0, which is why the count starts at 1.
    Place(std::string_view first) { parts_[0] = first; }
    // Returns an extended copy, so one place can serve as the start of several. Parts past the
    // eighth are dropped, which only shortens a message. The longest chain here has seven: four
    // for an object's settings and three for the key in its quotes.
    Place Then(std::string_view part) const {
        Place next = *this;
        if (count_ < parts_.size()) next.parts_[next.count_++] = part;
        return next;
    }
    std::string str() const {
        std::string text;
        for (std::size_t i = 0; i < count_; ++i) text += parts_[i];
        return text;
    }

private:
    std::array<std::string_view, 8> parts_{};
    std::size_t count_ = 1;
};

class GraphMapper {
public:
    // Keeps a reference to the graph, which has to outlive the mapper.
    explicit GraphMapper(const Graph& graph) : graph_(graph) {}

    LevelClass Level() {
        const Nrbf::Object* root = graph_.Root();
        const auto* rootClass = root ? std::get_if<ClassObject>(root) : nullptr;
        // A missing root, an array, a text and an object of another class all end here, and
        // Describe says which it was.
        if (!rootClass || rootClass->layout->name != Names::LEVEL_CLASS) {
            throw LevelFormatError("the payload's root is " + Describe(root) + ", not a level record");
        }
        const ClassObject& level = *rootClass;
        LevelClass record;
        record.name = Text(level, "name");
        // Text returns "" for a null name as well as for an empty one, so the null has to be asked
        // for separately.
        record.nullName = std::holds_alternative<Null>(Member(level, "name"));
        record.levelLocation = static_cast<LevelLocation>(Enumeration(level, "levelLocation", Names::LEVEL_LOCATION));
        const auto objects = ListItems(level, "levelObjects");
        record.levelObjects.reserve(objects.size());
        for (const Value& item : objects) {
            // Class, not OptionalClass: a null among the counted items is an error rather than a
            // skipped object.
            record.levelObjects.push_back(ObjectRecord(Class(item, Names::LEVEL_OBJECT, Place("a level object")), "levelObjects"));
        }
        // A null text in this list becomes "".
        for (const Value& item : ListItems(level, "data")) record.data.push_back(TextValue(item, Place("data")));
        record.bikePos = Vector(level, "bikePos");
        record.bikeRot = Quaternion(level, "bikeRot");
        record.finishPos = Vector(level, "finishPos");
        record.finishRot = Quaternion(level, "finishRot");
        record.finishHided = Primitive<bool>(level, "finishHided");
        record.editorCameraPos = Vector(level, "editorCameraPos");
        // A null finish leaves record.finish empty; an object of another class throws.
        if (const ClassObject* finish = OptionalClass(Member(level, "finish"), Names::LEVEL_OBJECT, Place("finish"))) {
            record.finish = ObjectRecord(*finish, "finish");
        }
        return record;
    }

private:
    // Only used for messages. What is neither a class object nor an array is called a text.
    std::string Describe(const Nrbf::Object* object) const {
        if (!object) return "missing";
        if (const auto* c = std::get_if<ClassObject>(object)) return "a " + c->layout->name;
        if (std::holds_alternative<ArrayObject>(*object)) return "an array";
        return "a text";
    }

    // Gives "Class.member". It is called even when nothing is wrong, which is cheap because no
    // string is joined until str().
    static Place MemberPlace(const ClassObject& object, std::string_view name) {
        return Place(object.layout->name).Then(".").Then(name);
    }

    // Members are looked up by the same few names on the same few class descriptions hundreds of
    // thousands of times, so where each name sits in each description is remembered (by the
    // addresses of the description and of the name, which are fixed while the graph is read).
    const Value& Member(const ClassObject& object, std::string_view name) const {
        const ClassLayout* layout = object.layout.get();
        // The key only picks one of the 64 slots. Two members that land in the same slot push each
        // other out, which costs a fresh search but cannot give a wrong member, since the full
        // identity is compared next.
        const auto key = reinterpret_cast<std::uintptr_t>(layout) ^ (reinterpret_cast<std::uintptr_t>(name.data()) * 31);
        KnownMember& known = knownMembers_[(key >> 4) % knownMembers_.size()];
        // The name is compared by address and length, not by its characters. Callers therefore
        // have to pass literals or other constants: the buffer of a temporary string could be
        // reused for a different name and match a stale entry.
        if (known.layout == layout && known.name == name.data() && known.nameSize == name.size() &&
            known.index < object.values.size()) {
            return object.values[known.index];
        }
        const Value* value = object.Member(name);
        if (!value) throw LevelFormatError(object.layout->name + " has no member " + std::string(name));
        // The distance from the start of the values is the index, so a member found in the third
        // value is stored as 2. This relies on object.Member returning a pointer into `values`.
        known = KnownMember{layout, name.data(), name.size(), static_cast<std::size_t>(value - object.values.data())};
        return *value;
    }

    // The stored type has to be exactly T; nothing is converted, so an Int32 where a float is
    // expected throws.
    template <typename T>
    T Primitive(const ClassObject& object, std::string_view name) const {
        const Value& value = Member(object, name);
        if (const T* typed = std::get_if<T>(&value)) return *typed;
        throw LevelFormatError(MemberPlace(object, name).str() + " holds " + std::string(PrimitiveTypeName(PrimitiveTypeOf(value))));
    }

    // Null reads as "", so a caller that cares about the difference has to test for Null itself.
    std::string TextValue(const Value& value, const Place& where) const {
        if (std::holds_alternative<Null>(value)) return {};
        if (const std::string* text = graph_.StringAt(value)) return *text;
        throw LevelFormatError(where.str() + " holds something other than a text");
    }

    std::string Text(const ClassObject& object, std::string_view name) const {
        return TextValue(Member(object, name), MemberPlace(object, name));
    }

    // Null for an empty member; a LevelFormatError for an object of another class.
    const ClassObject* OptionalClass(const Value& value, std::string_view className, const Place& where) const {
        if (std::holds_alternative<Null>(value)) return nullptr;
        const ClassObject* object = graph_.ClassAt(value);
        if (!object || object->layout->name != className) {
            // Find gives nothing for a value that is not a reference, so a primitive in this place
            // is described as "missing".
            throw LevelFormatError(where.str() + " is " + Describe(Find(value)) + ", not a " + std::string(className));
        }
        return object;
    }

    // Like OptionalClass, but null is an error too, which is why it can return a reference.
    const ClassObject& Class(const Value& value, std::string_view className, const Place& where) const {
        const ClassObject* object = OptionalClass(value, className, where);
        if (!object) throw LevelFormatError(where.str() + " is empty");
        return *object;
    }

    const Nrbf::Object* Find(const Value& value) const {
        const auto* reference = std::get_if<Reference>(&value);
        return reference ? graph_.Find(reference->id) : nullptr;
    }

    // An enumeration is accepted in two shapes: a bare Int32, or an object of the enumeration's
    // class that holds the number in a member. The number is not compared with the named values.
    std::int32_t Enumeration(const ClassObject& object, std::string_view name, std::string_view className) const {
        const Value& value = Member(object, name);
        if (const auto* raw = std::get_if<std::int32_t>(&value)) return *raw;
        return Primitive<std::int32_t>(Class(value, className, MemberPlace(object, name)), Names::ENUM_VALUE);
    }

    float Single(const ClassObject& object, std::string_view name) const { return Primitive<float>(object, name); }

    std::optional<MyVector> Vector(const ClassObject& object, std::string_view name) const {
        return VectorValue(Member(object, name), MemberPlace(object, name));
    }

    // Separate from Vector because a setting's value sits in an array and has no member name to
    // look up.
    std::optional<MyVector> VectorValue(const Value& value, const Place& where) const {
        const ClassObject* vector = OptionalClass(value, Names::MY_VECTOR, where);
        if (!vector) return std::nullopt;
        return MyVector(Single(*vector, "x"), Single(*vector, "y"), Single(*vector, "z"));
    }

    // Null gives none, while a present rotation needs all four components, each stored as a float.
    std::optional<MyQuaternion> Quaternion(const ClassObject& object, std::string_view name) const {
        const ClassObject* rotation = OptionalClass(Member(object, name), Names::MY_QUATERNION, MemberPlace(object, name));
        if (!rotation) return std::nullopt;
        return MyQuaternion(Single(*rotation, "x"), Single(*rotation, "y"), Single(*rotation, "z"), Single(*rotation, "w"));
    }

    // The first `_size` slots of a list's items array; an empty member is an empty list.
    std::span<const Value> ListItems(const ClassObject& owner, std::string_view name) const {
        const Value& value = Member(owner, name);
        if (std::holds_alternative<Null>(value)) return {};
        const Place where = MemberPlace(owner, name);
        // The list's class name is not checked; having `_size` and `_items` of the right kinds is
        // enough.
        const ClassObject* list = graph_.ClassAt(value);
        if (!list) throw LevelFormatError(where.str() + " is not a list");
        const std::int32_t size = Primitive<std::int32_t>(*list, "_size");
        const ArrayObject* array = graph_.ArrayAt(Member(*list, "_items"));
        if (!array || array->IsByteArray()) throw LevelFormatError(where.str() + "._items is not an array of objects");
        // The array may be longer than the list, since a list keeps spare slots: `_size` 3 with 4
        // slots yields the first three. A negative size, or one beyond the slots, would make
        // first() read outside the array, so it is refused.
        if (size < 0 || static_cast<std::size_t>(size) > array->elements.size()) {
            throw LevelFormatError(where.str() + " claims " + std::to_string(size) + " elements but holds " +
                                   std::to_string(array->elements.size()) + " slots");
        }
        // A view into the graph's own array, not a copy; it is valid as long as the graph is.
        return std::span<const Value>(array->elements).first(static_cast<std::size_t>(size));
    }

    // `where` only labels messages, with the list or member the object came from.
    LevelObject ObjectRecord(const ClassObject& object, std::string_view where) const {
        LevelObject record;
        record.uid = Primitive<std::int32_t>(object, "uid");
        record.name = Text(object, "name");
        record.nullName = std::holds_alternative<Null>(Member(object, "name"));
        record.pos = Vector(object, "pos");
        record.rot = Quaternion(object, "rot");
        record.rotY = Single(object, "rotY");
        record.gravity = Primitive<bool>(object, "gravity");
        record.type = static_cast<ObjectType>(Enumeration(object, "type", Names::OBJECT_TYPE));
        record.layer = static_cast<LevelObjectLayer>(Enumeration(object, "layer", Names::LEVEL_OBJECT_LAYER));
        // The place holds a view of record.name, so the name has to be read before this line and
        // stay unchanged during the call. For a finish named "flag" the place reads: finish "flag"
        // data.
        record.data = Settings(Member(object, "data"), Place(where).Then(" \"").Then(record.name).Then("\" data"));
        return record;
    }

    // The table is stored as two arrays in which key i belongs to value i, hence the demand for
    // equal lengths. A null value means the object has no table, which differs from a table with
    // no entries.
    std::optional<SettingsTable> Settings(const Value& value, const Place& where) const {
        const ClassObject* table = OptionalClass(value, Names::HASHTABLE, where);
        if (!table) return std::nullopt;
        const ArrayObject* keys = graph_.ArrayAt(Member(*table, "Keys"));
        const ArrayObject* values = graph_.ArrayAt(Member(*table, "Values"));
        if (!keys || !values || keys->IsByteArray() || values->IsByteArray() || keys->elements.size() != values->elements.size()) {
            throw LevelFormatError(where.str() + ": keys and values are not two object arrays of equal length");
        }
        SettingsTable settings;
        settings.Reserve(keys->elements.size());
        for (std::size_t i = 0; i < keys->elements.size(); ++i) {
            const std::string* key = graph_.StringAt(keys->elements[i]);
            if (!key) throw LevelFormatError(where.str() + ": key " + std::to_string(i) + " is not a text");
            // The place views the key text inside the graph, so it stays valid while the value is
            // read.
            settings.Set(*key, SettingValue(values->elements[i], where.Then(" \"").Then(*key).Then("\"")));
        }
        // Set after the entries, so the stored number is what the table ends up with, whatever the
        // insertions did to its own count.
        settings.setVersion(Primitive<std::int32_t>(*table, "Version"));
        return settings;
    }

    // The stored type alone decides the kind of setting. Primitives sit in the value itself, while
    // arrays and vectors are reached through the graph.
    SettingsValue SettingValue(const Value& value, const Place& where) const {
        if (const auto* v = std::get_if<bool>(&value)) return *v;
        if (const auto* v = std::get_if<float>(&value)) return *v;
        if (const auto* v = std::get_if<std::int32_t>(&value)) return *v;
        if (const ArrayObject* array = graph_.ArrayAt(value)) return IdArray(*array, where);
        // VectorValue returns none only for a null value, and an object of another class throws
        // inside it, so the result can be dereferenced.
        if (graph_.ClassAt(value)) return *VectorValue(value, where);
        throw LevelFormatError(where.str() + " holds " + KindFound(value) +
                               ", which no setting stores (Boolean, Single, Int32, MyVector, Int32[])");
    }

    // What a value that is no setting is, for the message.
    std::string KindFound(const Value& value) const {
        if (std::holds_alternative<Null>(value)) return "null";
        if (graph_.StringAt(value)) return "a String";
        // SettingValue has already handled references to arrays and class objects, and texts are
        // ruled out above, so a reference left here leads to nothing.
        if (std::holds_alternative<Reference>(value)) return "a reference to nothing";
        return "a " + std::string(PrimitiveTypeName(PrimitiveTypeOf(value)));
    }

    std::vector<std::int32_t> IdArray(const ArrayObject& array, const Place& where) const {
        // The declared element type is checked once for the whole array; the std::get below relies
        // on it and does not produce a message with a place.
        if (array.element.kind != BinaryType::Primitive || array.element.primitive != PrimitiveType::Int32) {
            throw LevelFormatError(where.str() + " holds an array that is not of Int32");
        }
        std::vector<std::int32_t> ids;
        ids.reserve(array.elements.size());
        for (const Value& element : array.elements) ids.push_back(std::get<std::int32_t>(element));
        return ids;
    }

    // One remembered position: which description, which name, and the index of the member's value.
    // An unused entry has a null layout, which matches no object's description.
    struct KnownMember {
        const ClassLayout* layout = nullptr;
        const char* name = nullptr;
        std::size_t nameSize = 0;
        std::size_t index = 0;
    };

    const Graph& graph_;
    // Mutable because the const lookups fill it. Even const calls write here, so one mapper must
    // not be used from two threads at once.
    mutable std::array<KnownMember, 64> knownMembers_{};
};

}  // namespace

// The mapper and its cache last for this one call. The record holds its own copies of texts and
// ids, so the graph may be released afterwards.
LevelClass LevelGraphReader::ReadLevel(const Graph& graph) { return GraphMapper(graph).Level(); }

}  // namespace Vantoro::Level

/*
 * Maps an indexed record stream to a level by walking down from the root object: a class object's
 * members are decoded into a shared scratch list, looked up by name and turned into fields. A
 * Scope around nested objects gives their scratch values back, so a ClassView must not be used
 * after the Scope it was made in. Vectors, rotations and enumerations first try a short way that
 * reads numbers at fixed offsets, then fall back to checked reading by name. A value of the wrong
 * kind ends the whole read with a LevelFormatError, so no partial level is returned.
 */
#include "level/level_record_reader.h"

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
    // Only views are kept, so the texts passed in must outlive the Place and the copies made from
    // it.
    Place(std::string_view first) { parts_[0] = first; }
    Place Then(std::string_view part) const {
        Place next = *this;
        // Pieces past the eighth are dropped from the message. The longest place built here has
        // seven: four for an object's data and three more for a quoted key.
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

bool IsNull(const Slot& slot) { return slot.kind == Slot::Kind::Null; }

template <typename T>
constexpr PrimitiveType StoredKindOf() {
    // Types other than bool and float count as Int32, so Primitive must not be used with, say, a
    // double.
    if constexpr (std::is_same_v<T, bool>) return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<T, float>) return PrimitiveType::Single;
    else return PrimitiveType::Int32;
}

// Maps the level record straight from the stream's bytes: each object is visited where it
// sits, its member values are decoded into one scratch list that is reused for the whole level.
class RecordMapper {
public:
    explicit RecordMapper(const RecordIndex& index) : index_(index) {}

    LevelClass Level() {
        // A root id that names no object gives null here and is reported as "missing" below.
        const RecordIndex::Object* root = index_.Find(index_.rootId());
        const std::optional<ClassView> level = root ? ClassAt(root->at) : std::nullopt;
        if (!level || level->layout->name != Names::LEVEL_CLASS) {
            throw LevelFormatError("the payload's root is " + Describe(root ? root->at : NO_PLACE) +
                                   ", not a level record");
        }
        LevelClass record;
        record.name = Text(*level, "name");
        // Text turns both null and empty into "", so the difference has to be recorded separately.
        record.nullName = IsNull(Member(*level, "name"));
        // The cast keeps numbers that have no named location.
        record.levelLocation = static_cast<LevelLocation>(Enumeration(*level, "levelLocation", Names::LEVEL_LOCATION));
        const List objects = ListItems(*level, "levelObjects");
        record.levelObjects.reserve(objects.size);
        ForEachItem(objects, [&](const Slot& item) {
            // Frees this object's members before the next one is decoded; without it the scratch
            // list would grow with every object in the level.
            const Scope scope(*this);
            record.levelObjects.push_back(ObjectRecord(Class(item, Names::LEVEL_OBJECT, [] { return Place("a level object"); }), "levelObjects"));
        });
        const List data = ListItems(*level, "data");
        record.data.reserve(data.size);
        // A null entry becomes an empty text here, whereas a null among the level objects is an
        // error raised by Class.
        ForEachItem(data, [&](const Slot& item) { record.data.push_back(TextValue(item, [] { return Place("data"); })); });
        record.bikePos = Vector(*level, "bikePos");
        record.bikeRot = Quaternion(*level, "bikeRot");
        record.finishPos = Vector(*level, "finishPos");
        record.finishRot = Quaternion(*level, "finishRot");
        record.finishHided = Primitive<bool>(*level, "finishHided");
        record.editorCameraPos = Vector(*level, "editorCameraPos");
        // Opened outside the `if` so that the finish object's values are still there while
        // ObjectRecord reads them.
        const Scope scope(*this);
        if (const auto finish = OptionalClass(Member(*level, "finish"), Names::LEVEL_OBJECT, [] { return Place("finish"); })) {
            record.finish = ObjectRecord(*finish, "finish");
        }
        return record;
    }

private:
    // A class object's member values, decoded into the scratch list.
    struct ClassView {
        const Layout* layout;
        // An index rather than a pointer, because decoding a nested object may make the scratch
        // list grow and move.
        std::size_t first;
        std::size_t count;
    };
    struct List {
        ArrayInfo items;
        // Can be smaller than the array's own count, which includes the list's spare slots.
        std::size_t size = 0;
    };
    // Gives back the scratch values decoded while it lived.
    class Scope {
    public:
        // Scopes must end in the reverse order of their creation, as local variables do; each cuts
        // the list back to the length it had at its start.
        explicit Scope(RecordMapper& mapper) : mapper_(mapper), mark_(mapper.values_.size()) {}
        ~Scope() { mapper_.values_.resize(mark_); }

    private:
        RecordMapper& mapper_;
        std::size_t mark_;
    };

    // Where the object a slot stands for starts, or NO_PLACE. Places are plain numbers, not
    // optionals: one is found for nearly every value, and an optional offset is built in memory
    // and read back whole, which stalls the load that follows.
    std::uint32_t ObjectOf(const Slot& slot) const {
        // An object written inside its owner carries its own offset; a reference has to be looked
        // up by id.
        if (slot.kind == Slot::Kind::InPlace) return slot.at;
        if (slot.kind != Slot::Kind::Reference) return NO_PLACE;
        const RecordIndex::Object* object = index_.Find(slot.id);
        // An id that no object has is treated like a value that is no object; callers then report
        // it.
        return object ? object->at : NO_PLACE;
    }

    // Both range checks rely on the order of the RecordType enumerators: one put inside a range
    // would be taken for a class or an array.
    static bool IsClassRecord(RecordType type) { return type >= RecordType::ClassWithId && type <= RecordType::ClassWithMembersAndTypes; }
    static bool IsArrayRecord(RecordType type) {
        return type == RecordType::BinaryArray || (type >= RecordType::ArraySinglePrimitive && type <= RecordType::ArraySingleString);
    }

    // Appends the object's values to the scratch list, so callers hold a Scope unless the values
    // are to last for the whole read.
    std::optional<ClassView> ClassAt(std::uint32_t at) {
        if (!IsClassRecord(index_.TypeAt(at))) return std::nullopt;
        // Noted before decoding: with 10 values already there and an object of 3, the view gets
        // first 10 and count 3.
        const std::size_t first = values_.size();
        const Layout& layout = index_.ClassValues(at, values_);
        return ClassView{&layout, first, values_.size() - first};
    }
    std::optional<ClassView> ClassAt(const Slot& slot) {
        const std::uint32_t at = ObjectOf(slot);
        return at != NO_PLACE ? ClassAt(at) : std::nullopt;
    }
    std::optional<ArrayInfo> ArrayAt(const Slot& slot) const {
        const std::uint32_t at = ObjectOf(slot);
        if (at == NO_PLACE || !IsArrayRecord(index_.TypeAt(at))) return std::nullopt;
        return index_.Array(at);
    }
    std::optional<std::string_view> StringAt(const Slot& slot) const {
        const std::uint32_t at = ObjectOf(slot);
        if (at == NO_PLACE || index_.TypeAt(at) != RecordType::BinaryObjectString) return std::nullopt;
        return index_.Text(at);
    }

    // Meant for error messages: whatever is neither a class nor an array is called a text.
    std::string Describe(std::uint32_t at) const {
        if (at == NO_PLACE) return "missing";
        const RecordType type = index_.TypeAt(at);
        if (IsClassRecord(type)) return "a " + std::string(index_.LayoutAt(at)->name);
        if (IsArrayRecord(type)) return "an array";
        return "a text";
    }

    // Where the values of an object of exactly this shape start (the class `className` with
    // exactly these members, each a number of the one kind, as every writer gives vectors,
    // rotations and enumerations): such objects are read straight from the bytes. NO_PLACE for any
    // other value, which takes the general way with its checks and messages.
    [[gnu::always_inline]] std::uint32_t NumbersAt(const Slot& value, std::string_view className,
                                                   std::span<const std::string_view> names, PrimitiveType kind) {
        const std::uint32_t at = ObjectOf(value);
        if (at == NO_PLACE || !IsClassRecord(index_.TypeAt(at))) return NO_PLACE;
        // A metadata id seen before settles the shape without fetching the layout. For an object
        // at 100 the id is read at 105 and the numbers start at 109.
        if (index_.TypeAt(at) == RecordType::ClassWithId && KnownShape(index_.Int32At(at + METADATA_ID_AT), className)) {
            return at + CLASS_WITH_ID_HEAD;
        }
        return ShapedNumbersAt(at, className, names, kind);
    }

    std::uint32_t ShapedNumbersAt(std::uint32_t at, std::string_view className, std::span<const std::string_view> names,
                                  PrimitiveType kind) {
        const Layout* layout = index_.LayoutAt(at);
        if (!HasShape(layout, className, names, kind)) return NO_PLACE;
        // Other class records carry their own description, so the layout found at this place
        // already knows where its values start.
        if (index_.TypeAt(at) != RecordType::ClassWithId) return layout->valuesAt;
        // Once the list is full, further ids still work but go through HasShape each time.
        if (shapedIds_.size() < MAX_SHAPED) shapedIds_.emplace_back(index_.Int32At(at + METADATA_ID_AT), className.data());
        return at + CLASS_WITH_ID_HEAD;
    }

    // Nearly every vector, rotation and enumeration of a level refers to its class by one of a
    // few metadata ids, each always naming the same description.
    bool KnownShape(std::int32_t metadataId, std::string_view className) const {
        // Class names are compared by address, which is enough because callers pass the fixed
        // constants of StoredTypeNames. The same text at another address would only miss here and
        // be checked in full.
        for (const auto& [known, knownClass] : shapedIds_) {
            if (known == metadataId && knownClass == className.data()) return true;
        }
        return false;
    }

    // The remembered answer covers only the layout and the class name, so a class must always be
    // asked for with the same member names and kind, as the three callers do.
    bool HasShape(const Layout* layout, std::string_view className, std::span<const std::string_view> names, PrimitiveType kind) {
        for (const auto& [known, knownClass] : shaped_) {
            if (known == layout && knownClass == className.data()) return true;
        }
        // A layout whose fixedSize is 0 is refused, since the callers read at fixed distances from
        // the first value.
        if (layout->name != className || layout->fixedSize == 0 || layout->memberCount != names.size()) return false;
        const auto members = index_.Members(*layout);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Names must match in order too: a vector stored as y, x, z would otherwise be read
            // with x and y exchanged, so it is left to the lookup by name.
            if (members[i].name != names[i] || members[i].primitive != kind) return false;
        }
        if (shaped_.size() < MAX_SHAPED) shaped_.emplace_back(layout, className.data());
        return true;
    }

    static Place MemberPlace(const ClassView& object, std::string_view name) {
        return Place(object.layout->name).Then(".").Then(name);
    }

    // The null layout of an unused entry equals no real one, so fresh entries never match.
    struct KnownMember {
        const Layout* layout = nullptr;
        const char* name = nullptr;
        std::size_t nameSize = 0;
        std::size_t index = 0;
    };

    // Members are looked up by the same few names on the same few class descriptions hundreds of
    // thousands of times, so where each name sits in each description is remembered (by the
    // addresses of the description and of the name, which are fixed while the level is read).
    [[gnu::always_inline]] Slot Member(const ClassView& object, std::string_view name) const {
        const KnownMember& known = KnownMemberOf(object.layout, name);
        // The whole key is compared because different members can share an entry; the index check
        // covers an object with fewer values than its description has members.
        if (known.layout == object.layout && known.name == name.data() && known.nameSize == name.size() && known.index < object.count) {
            // Returned as a copy, since a reference into the scratch list could dangle once
            // another object is decoded.
            return values_[object.first + known.index];
        }
        return FindMember(object, name);
    }

    KnownMember& KnownMemberOf(const Layout* layout, std::string_view name) const {
        // Mixes both addresses, drops the low four bits and picks one of the 256 entries. A clash
        // costs a new scan, not a wrong answer, because Member compares the full key.
        const auto key = reinterpret_cast<std::uintptr_t>(layout) ^ (reinterpret_cast<std::uintptr_t>(name.data()) * 31);
        return knownMembers_[(key >> 4) % knownMembers_.size()];
    }

    Slot FindMember(const ClassView& object, std::string_view name) const {
        const Layout* layout = object.layout;
        KnownMember& known = KnownMemberOf(layout, name);
        const auto members = index_.Members(*layout);
        // Stops at the shorter of the description and the decoded values, so a member without a
        // value is reported as absent.
        for (std::size_t i = 0; i < members.size() && i < object.count; ++i) {
            if (members[i].name == name) {
                // Overwrites whatever other member held this entry.
                known = KnownMember{layout, name.data(), name.size(), i};
                return values_[object.first + i];
            }
        }
        throw LevelFormatError(std::string(layout->name) + " has no member " + std::string(name));
    }

    template <typename T>
    T Primitive(const ClassView& object, std::string_view name) const {
        // The stored kind must match exactly and nothing is converted: an Int32 in a Single member
        // is an error even though it would fit.
        const Slot value = Member(object, name);
        if (value.kind == Slot::Kind::Primitive && value.primitive == StoredKindOf<T>()) {
            if constexpr (std::is_same_v<T, bool>) return index_.BooleanAt(value.at);
            else if constexpr (std::is_same_v<T, float>) return index_.SingleAt(value.at);
            else return index_.Int32At(value.at);
        }
        throw LevelFormatError(MemberPlace(object, name).str() + " holds " + std::string(PrimitiveTypeName(KindOf(value))));
    }

    // For messages: texts, arrays and class objects are all reported as None, since they have no
    // primitive kind.
    static PrimitiveType KindOf(const Slot& value) {
        if (value.kind == Slot::Kind::Null) return PrimitiveType::Null;
        return value.kind == Slot::Kind::Primitive ? value.primitive : PrimitiveType::None;
    }

    // `where` gives the value's Place, asked for only when there is an error to report.
    template <typename Where>
    std::string TextValue(const Slot& value, const Where& where) const {
        // Null is accepted and reads as empty; callers that need to tell the two apart check the
        // slot themselves.
        if (IsNull(value)) return {};
        if (const auto text = StringAt(value)) return std::string(*text);
        throw LevelFormatError(where().str() + " holds something other than a text");
    }

    std::string Text(const ClassView& object, std::string_view name) const {
        return TextValue(Member(object, name), [&] { return MemberPlace(object, name); });
    }

    // Nothing for an empty member; a LevelFormatError for an object of another class.
    template <typename Where>
    std::optional<ClassView> OptionalClass(const Slot& value, std::string_view className, const Where& where) {
        // Only a true null counts as empty. A reference to an id that no object has goes on and
        // fails below as "missing".
        if (IsNull(value)) return std::nullopt;
        // Decodes the members before the class name is checked, so the caller's Scope must already
        // be open.
        const auto object = ClassAt(value);
        if (!object || object->layout->name != className) {
            throw LevelFormatError(where().str() + " is " + Describe(ObjectOf(value)) + ", not a " + std::string(className));
        }
        return object;
    }

    // For places where an object is required: null is an error here instead of an absent value.
    template <typename Where>
    ClassView Class(const Slot& value, std::string_view className, const Where& where) {
        const auto object = OptionalClass(value, className, where);
        if (!object) throw LevelFormatError(where().str() + " is empty");
        return *object;
    }

    std::int32_t Enumeration(const ClassView& object, std::string_view name, std::string_view className) {
        const Slot value = Member(object, name);
        // An enumeration can be stored as a bare Int32 or as an object wrapping one; the bare form
        // is tried first.
        if (value.kind == Slot::Kind::Primitive && value.primitive == PrimitiveType::Int32) return index_.Int32At(value.at);
        static constexpr std::string_view ENUM_MEMBERS[] = {Names::ENUM_VALUE};
        if (const std::uint32_t at = NumbersAt(value, className, ENUM_MEMBERS, PrimitiveType::Int32); at != NO_PLACE) return index_.Int32At(at);
        const Scope scope(*this);
        // Reached when the wrapping object has another shape or class, or there is none; Class and
        // Primitive then either find the number by name or say what is wrong.
        return Primitive<std::int32_t>(Class(value, className, [&] { return MemberPlace(object, name); }), Names::ENUM_VALUE);
    }

    float Single(const ClassView& object, std::string_view name) const { return Primitive<float>(object, name); }

    std::optional<MyVector> Vector(const ClassView& object, std::string_view name) {
        return VectorValue(Member(object, name), [&] { return MemberPlace(object, name); });
    }

    template <typename Where>
    std::optional<MyVector> VectorValue(const Slot& value, const Where& where) {
        static constexpr std::string_view VECTOR_MEMBERS[] = {"x", "y", "z"};
        if (const std::uint32_t at = NumbersAt(value, Names::MY_VECTOR, VECTOR_MEMBERS, PrimitiveType::Single); at != NO_PLACE) {
            // Three singles of four bytes each lie back to back in the order HasShape checked: x
            // at +0, y at +4 and z at +8.
            return MyVector(index_.SingleAt(at), index_.SingleAt(at + 4), index_.SingleAt(at + 8));
        }
        // Null ends up here as well and gives an absent vector, so the saved level can tell it
        // from one at zero.
        const Scope scope(*this);
        const auto vector = OptionalClass(value, Names::MY_VECTOR, where);
        if (!vector) return std::nullopt;
        return MyVector(Single(*vector, "x"), Single(*vector, "y"), Single(*vector, "z"));
    }

    std::optional<MyQuaternion> Quaternion(const ClassView& object, std::string_view name) {
        static constexpr std::string_view QUATERNION_MEMBERS[] = {"x", "y", "z", "w"};
        const Slot value = Member(object, name);
        // Same short way as for vectors, with the fourth number, w, at +12.
        if (const std::uint32_t at = NumbersAt(value, Names::MY_QUATERNION, QUATERNION_MEMBERS, PrimitiveType::Single); at != NO_PLACE) {
            return MyQuaternion(index_.SingleAt(at), index_.SingleAt(at + 4), index_.SingleAt(at + 8), index_.SingleAt(at + 12));
        }
        const Scope scope(*this);
        // Looking the member up again is cheap, as its position is remembered from the first
        // lookup.
        const auto rotation = OptionalClass(Member(object, name), Names::MY_QUATERNION, [&] { return MemberPlace(object, name); });
        if (!rotation) return std::nullopt;
        return MyQuaternion(Single(*rotation, "x"), Single(*rotation, "y"), Single(*rotation, "z"), Single(*rotation, "w"));
    }

    // The first `_size` slots of a list's items array; an empty member is an empty list.
    List ListItems(const ClassView& owner, std::string_view name) {
        const Slot value = Member(owner, name);
        if (IsNull(value)) return {};
        // Built even when nothing fails, which costs only a few views; the text is joined in the
        // throws.
        const Place where = MemberPlace(owner, name);
        // The list object's own values can go on return, because the result holds a copy of the
        // array's description and a count, not a ClassView.
        const Scope scope(*this);
        const auto list = ClassAt(value);
        if (!list) throw LevelFormatError(where.str() + " is not a list");
        const std::int32_t size = Primitive<std::int32_t>(*list, "_size");
        const auto array = ArrayAt(Member(*list, "_items"));
        if (!array || array->IsByteArray()) throw LevelFormatError(where.str() + "._items is not an array of objects");
        // The sign is checked first, since -1 turned into a size_t would be huge. With 4 slots a
        // size of 3 passes and leaves one spare, while 5 throws.
        if (size < 0 || static_cast<std::size_t>(size) > array->count) {
            throw LevelFormatError(where.str() + " claims " + std::to_string(size) + " elements but holds " +
                                   std::to_string(array->count) + " slots");
        }
        return {*array, static_cast<std::size_t>(size)};
    }

    // Each of the list's elements in turn; a run of empty slots stands for that many empty ones.
    template <typename Visit>
    void ForEachItem(const List& list, Visit visit) const {
        auto cursor = index_.Slots(list.items);
        for (std::size_t done = 0; done < list.size;) {
            const Slot item = cursor.Next();
            // One slot can stand for a run of empty ones that reaches into the spare capacity.
            // With size 5, three items and then a run of 5, only 2 of the run are visited.
            const std::size_t stands = std::min<std::size_t>(item.nullRun > 0 ? item.nullRun : 1, list.size - done);
            for (std::size_t i = 0; i < stands; ++i) visit(item);
            done += stands;
        }
    }

    // Nested reads append their scratch values after this object's and give them back, so `object`
    // stays usable throughout.
    LevelObject ObjectRecord(const ClassView& object, std::string_view where) {
        LevelObject record;
        record.uid = Primitive<std::int32_t>(object, "uid");
        record.name = Text(object, "name");
        record.nullName = IsNull(Member(object, "name"));
        record.pos = Vector(object, "pos");
        record.rot = Quaternion(object, "rot");
        record.rotY = Single(object, "rotY");
        record.gravity = Primitive<bool>(object, "gravity");
        record.type = static_cast<ObjectType>(Enumeration(object, "type", Names::OBJECT_TYPE));
        record.layer = static_cast<LevelObjectLayer>(Enumeration(object, "layer", Names::LEVEL_OBJECT_LAYER));
        // The place names the object by record.name, so the name must have been read before this
        // step.
        record.data = Settings(Member(object, "data"), [&] { return Place(where).Then(" \"").Then(record.name).Then("\" data"); });
        return record;
    }

    template <typename Where>
    std::optional<SettingsTable> Settings(const Slot& value, const Where& where) {
        // Keeps the table's members, and the values decoded for its vectors, from piling up in the
        // scratch list.
        const Scope scope(*this);
        const auto table = OptionalClass(value, Names::HASHTABLE, where);
        if (!table) return std::nullopt;
        const auto keys = ArrayAt(Member(*table, "Keys"));
        const auto values = ArrayAt(Member(*table, "Values"));
        // Key i belongs to value i, so arrays of different lengths could not be paired.
        if (!keys || !values || keys->IsByteArray() || values->IsByteArray() || keys->count != values->count) {
            throw LevelFormatError(where().str() + ": keys and values are not two object arrays of equal length");
        }
        SettingsTable settings;
        settings.Reserve(keys->count);
        auto keyCursor = index_.Slots(*keys);
        auto valueCursor = index_.Slots(*values);
        // Both cursors move one slot per entry. Runs of empty slots need no handling here, because
        // an empty key or value throws at once.
        for (std::size_t i = 0; i < keys->count; ++i) {
            const auto key = StringAt(keyCursor.Next());
            if (!key) throw LevelFormatError(where().str() + ": key " + std::to_string(i) + " is not a text");
            settings.Set(std::string(*key), SettingValue(valueCursor.Next(), [&] { return where().Then(" \"").Then(*key).Then("\""); }));
        }
        settings.setVersion(Primitive<std::int32_t>(*table, "Version"));
        return settings;
    }

    template <typename Where>
    SettingsValue SettingValue(const Slot& value, const Where& where) {
        if (value.kind == Slot::Kind::Primitive) {
            switch (value.primitive) {
                case PrimitiveType::Boolean: return index_.BooleanAt(value.at);
                case PrimitiveType::Single: return index_.SingleAt(value.at);
                case PrimitiveType::Int32: return index_.Int32At(value.at);
                // Other primitive kinds are neither arrays nor objects, so they pass the two
                // checks below and reach the throw.
                default: break;
            }
        }
        if (const auto array = ArrayAt(value)) return IdArray(*array, where);
        // The result can be dereferenced: a slot with a place is not null, and VectorValue throws
        // when the class is not a vector.
        if (const std::uint32_t at = ObjectOf(value); at != NO_PLACE && IsClassRecord(index_.TypeAt(at))) return *VectorValue(value, where);
        throw LevelFormatError(where().str() + " holds " + KindFound(value) +
                               ", which no setting stores (Boolean, Single, Int32, MyVector, Int32[])");
    }

    // What a value that is no setting is, for the message.
    std::string KindFound(const Slot& value) const {
        if (IsNull(value)) return "null";
        if (StringAt(value)) return "a String";
        // Arrays and class objects were dealt with by SettingValue, so what is left here is a
        // reference whose id leads nowhere.
        if (value.kind != Slot::Kind::Primitive) return "a reference to nothing";
        return "a " + std::string(PrimitiveTypeName(value.primitive));
    }

    template <typename Where>
    std::vector<std::int32_t> IdArray(const ArrayInfo& array, const Where& where) const {
        if (!array.IsPrimitive() || array.element.primitive != PrimitiveType::Int32) {
            throw LevelFormatError(where().str() + " holds an array that is not of Int32");
        }
        std::vector<std::int32_t> ids(array.count);
        // Elements are four bytes apart, so the third is read at elementsAt + 8. An empty array
        // skips the loop and gives an empty vector.
        for (std::size_t i = 0; i < array.count; ++i) ids[i] = index_.Int32At(array.elementsAt + static_cast<std::uint32_t>(4 * i));
        return ids;
    }

    // Record type, object id and metadata id.
    static constexpr std::uint32_t CLASS_WITH_ID_HEAD = 9;
    // One byte of record type and four of object id come first; the metadata id takes four more,
    // which makes the 9 above.
    static constexpr std::uint32_t METADATA_ID_AT = 5;
    // The largest offset is given up as the mark for "no object", so every place must be compared
    // with it before use.
    static constexpr std::uint32_t NO_PLACE = UINT32_MAX;
    // Limits both remembered lists, which are scanned from the start on each lookup.
    static constexpr std::size_t MAX_SHAPED = 8;

    // Not owned: the index must outlive the mapper, and the remembered layout addresses are only
    // good for this one index.
    const RecordIndex& index_;
    // Used as a stack: nested objects push their values at the end and Scopes cut them off again.
    std::vector<Slot> values_;
    // Descriptions already found to have the shape of a vector, a rotation or an enumeration,
    // with the (fixed) name of the class they were asked for.
    std::vector<std::pair<const Layout*, const char*>> shaped_;
    // The same, by the metadata id objects written in place refer to them with.
    std::vector<std::pair<std::int32_t, const char*>> shapedIds_;
    // Mutable so that the const lookups can fill it in.
    mutable std::array<KnownMember, 256> knownMembers_{};
};

}  // namespace

// A new mapper for each level, so no remembered address or metadata id carries over from another
// index.
LevelClass LevelRecordReader::ReadLevel(const RecordIndex& index) { return RecordMapper(index).Level(); }

}  // namespace Vantoro::Level

/*
 * Turns a level record into a binary object stream by working through a queue. Writing a record
 * hands ids to the objects it refers to and queues them, and the loop in Emit writes queued
 * records until none are left, so a reference can go out before its object. Enumerations, texts
 * and nulls are written inside the record that holds them. One running counter feeds the ids of
 * objects, texts, enumerations and the library, so call order decides the numbers in the output.
 * The queue keeps pointers into the level, which must stay unchanged until writing ends.
 */
#include "level/level_stream_writer.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "level/hashtable_growth.h"
#include "level/level_graph_writer.h"
#include "level/nrbf/nrbf_enums.h"
#include "level/stored_type_names.h"

namespace Vantoro::Level {

using namespace Nrbf;
using Names = StoredTypeNames;

namespace {

// Int32 arrays go out in blocks of this size, as the runtime wrote them; the block size shows in
// how the payload buffer grows.
constexpr std::size_t PRIMITIVE_ARRAY_BLOCK = 4096;
constexpr std::size_t SHORT_NULL_RUN_LIMIT = 256;

// The classes of a level's stream, each described in full once and referred to after.
enum class StoredClass : std::uint8_t {
    // The value of each name is an index into descriptions_ and metadataIds_, so the order here
    // must match the rows in Descriptions, and Count must stay last because it sizes both arrays.
    Level, ObjectList, TextList, Object, Vector, Quaternion, Table, Location, Type, Layer, Count
};

struct Member {
    std::string_view name;
    BinaryType kind;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view className = {};  // for Class and SystemClass members
};

struct Description {
    std::string_view name;
    bool game;  // a class of the game's library (else a system class)
    std::vector<Member> members;
};

Member Primitive(std::string_view name, PrimitiveType type) { return {name, BinaryType::Primitive, type}; }
Member GameClass(std::string_view name, std::string_view className) { return {name, BinaryType::Class, PrimitiveType::None, className}; }
Member SystemClass(std::string_view name, std::string_view className) {
    return {name, BinaryType::SystemClass, PrimitiveType::None, className};
}

// What is still to be written, in the order it was first referred to.
struct Pending {
    enum class Kind : std::uint8_t { Level, ObjectList, TextList, ObjectItems, TextItems, Object, Vector, Quaternion, Table, Keys, Values, Ids };
    Kind kind;
    // Borrowed pointer whose real type follows from kind, since EmitPending casts it back on that
    // basis alone. The level, list and item kinds ignore it and read level_ instead.
    const void* record;
    std::int32_t id;
};

// Holds the state of one stream: the id counter, the texts and classes already written, and the
// waiting queue. None of it is reset, so an emitter serves a single Emit.
class StreamEmitter {
public:
    StreamEmitter(const LevelClass& level, std::string_view libraryName, ByteWriter& out)
        : level_(level), out_(out), libraryIdentity_(Names::LibraryIdentity(libraryName)),
          objectList_(Names::ListOf(std::string(Names::LEVEL_OBJECT) + ", " + libraryIdentity_)),
          textList_(Names::ListOf(Names::SYSTEM_STRING)) {
        // The descriptions keep views into objectList_ and textList_, so both strings must be
        // built first and must live as long as the descriptions do.
        descriptions_ = Descriptions();
    }

    void Emit() {
        // Scheduling the level before the header makes its id known in time to be written as the
        // root, and as the first id taken it is 1.
        const std::int32_t rootId = Schedule(Pending::Kind::Level, &level_);
        out_.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        out_.I32(rootId);
        out_.I32(-1);
        out_.I32(1);
        out_.I32(0);
        while (next_ < queue_.size()) {
            // A copy, because writing this entry can push more entries and move the queue's
            // storage, which would leave a reference dangling.
            const Pending pending = queue_[next_++];
            EmitPending(pending);
            // Written entries are dropped now and then, so the queue holds only what is waiting.
            if (next_ > 4096 && next_ * 2 > queue_.size()) {
                // With next_ at 4097, a queue of 8000 entries is trimmed and one of 9000 is not,
                // so a trim moves fewer entries than it drops.
                queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(next_));
                next_ = 0;
            }
        }
        out_.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    }

private:
    // Rows stand in StoredClass order, and the fields of each row in the order its Emit method
    // writes the bare values. Moving one side alone makes the stream describe one layout and carry
    // another.
    std::array<Description, static_cast<std::size_t>(StoredClass::Count)> Descriptions() const {
        const auto int32 = PrimitiveType::Int32;
        const auto single = PrimitiveType::Single;
        const Member text{"name", BinaryType::String};
        return {{
            {Names::LEVEL_CLASS, true,
             {text, GameClass("levelLocation", Names::LEVEL_LOCATION), SystemClass("levelObjects", objectList_),
              SystemClass("data", textList_), GameClass("bikePos", Names::MY_VECTOR), GameClass("bikeRot", Names::MY_QUATERNION),
              GameClass("finishPos", Names::MY_VECTOR), GameClass("finishRot", Names::MY_QUATERNION),
              Primitive("finishHided", PrimitiveType::Boolean), GameClass("editorCameraPos", Names::MY_VECTOR),
              GameClass("finish", Names::LEVEL_OBJECT)}},
            {objectList_, false, {GameClass("_items", Names::LEVEL_OBJECT_ARRAY), Primitive("_size", int32), Primitive("_version", int32)}},
            {textList_, false, {{"_items", BinaryType::StringArray}, Primitive("_size", int32), Primitive("_version", int32)}},
            {Names::LEVEL_OBJECT, true,
             {Primitive("uid", int32), text, GameClass("pos", Names::MY_VECTOR), GameClass("rot", Names::MY_QUATERNION),
              Primitive("rotY", single), Primitive("gravity", PrimitiveType::Boolean), GameClass("type", Names::OBJECT_TYPE),
              GameClass("layer", Names::LEVEL_OBJECT_LAYER), SystemClass("data", Names::HASHTABLE)}},
            {Names::MY_VECTOR, true, {Primitive("x", single), Primitive("y", single), Primitive("z", single)}},
            {Names::MY_QUATERNION, true, {Primitive("x", single), Primitive("y", single), Primitive("z", single), Primitive("w", single)}},
            {Names::HASHTABLE, false,
             {Primitive("LoadFactor", single), Primitive("Version", int32), SystemClass("Comparer", Names::COMPARER),
              SystemClass("HashCodeProvider", Names::HASH_CODE_PROVIDER), Primitive("HashSize", int32),
              {"Keys", BinaryType::ObjectArray}, {"Values", BinaryType::ObjectArray}}},
            {Names::LEVEL_LOCATION, true, {Primitive(Names::ENUM_VALUE, int32)}},
            {Names::OBJECT_TYPE, true, {Primitive(Names::ENUM_VALUE, int32)}},
            {Names::LEVEL_OBJECT_LAYER, true, {Primitive(Names::ENUM_VALUE, int32)}},
        }};
    }

    // Every lookup of an object takes the next id; the objects of a level record are all
    // distinct, so each is new.
    std::int32_t Schedule(Pending::Kind kind, const void* record) {
        previousWasText_ = false;
        const std::int32_t id = nextId_++;
        queue_.push_back({kind, record, id});
        return id;
    }

    // A lookup of a text takes the next id too, unless it repeats the very last lookup; equal
    // texts are one object.
    std::pair<std::int32_t, bool> LookUpText(std::string_view text) {
        if (previousWasText_ && previousText_ == text) return {previousId_, false};
        // The id is spent even when the text is already known. Looking up a, b, a from id 3 gives
        // 3, 4 and 3 again, but the next free id is then 6. A repeat straight after itself returns
        // above and spends nothing.
        const std::int32_t candidate = nextId_++;
        const auto [entry, isNew] = textIds_.emplace(text, candidate);
        previousWasText_ = true;
        previousText_ = text;
        previousId_ = entry->second;
        return {entry->second, isNew};
    }

    // The library record goes out just before the first record that needs it.
    std::int32_t Library() {
        if (libraryId_ != 0) return libraryId_;
        previousWasText_ = false;
        libraryId_ = nextId_++;
        out_.U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        out_.I32(libraryId_);
        out_.LengthPrefixedString(libraryIdentity_);
        return libraryId_;
    }

    // Writes the head of a class record, which the caller must follow at once with the member
    // values. Only the first use of a class carries its description; later uses name the id of
    // that first record.
    void ClassRecord(StoredClass stored, std::int32_t id) {
        const Description& description = descriptions_[static_cast<std::size_t>(stored)];
        // The library is a record of its own, so it has to go out before this record's type byte
        // and not in the middle of it.
        if (description.game) Library();
        // A reference into the array, so the assignment below is remembered. Enumerations store
        // negative ids here, which is why the test is for nonzero and not for positive.
        std::int32_t& described = metadataIds_[static_cast<std::size_t>(stored)];
        if (described != 0) {
            out_.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            out_.I32(id);
            out_.I32(described);
            return;
        }
        described = id;
        out_.U8(static_cast<std::uint8_t>(description.game ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes));
        out_.I32(id);
        out_.LengthPrefixedString(description.name);
        out_.I32(static_cast<std::int32_t>(description.members.size()));
        for (const Member& member : description.members) out_.LengthPrefixedString(member.name);
        for (const Member& member : description.members) out_.U8(static_cast<std::uint8_t>(member.kind));
        // Only some kinds carry extra information. In the table's description HashSize adds the
        // Int32 code, Comparer adds a class name, and Keys, an object array, adds nothing.
        for (const Member& member : description.members) {
            if (member.kind == BinaryType::Primitive) out_.U8(static_cast<std::uint8_t>(member.primitive));
            if (member.kind == BinaryType::SystemClass || member.kind == BinaryType::Class) out_.LengthPrefixedString(member.className);
            // By now this only yields the id. A game class has called Library above, and the one
            // system class with such a member, the object list, comes after the level's own
            // record.
            if (member.kind == BinaryType::Class) out_.I32(Library());
        }
        if (description.game) out_.I32(Library());
    }

    void Null() { out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull)); }
    void Reference(std::int32_t id) {
        out_.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        out_.I32(id);
    }
    void Text(std::string_view text) {
        const auto [id, isNew] = LookUpText(text);
        if (!isNew) return Reference(id);
        out_.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
        out_.I32(id);
        out_.LengthPrefixedString(text);
    }
    // The flag wins over the string's content. A null takes no id, while an empty name that is not
    // null is still a text and goes through the lookup.
    void Name(const std::string& name, bool isNull) { isNull ? Null() : Text(name); }
    // Enumerations are written in place, with the negative of the next id.
    void Enumeration(StoredClass stored, std::int32_t value) {
        // The counter moves on as for an object. For a level with a name the ids run: level 1,
        // library 2, name 3, location -4, object list 5, text list 6.
        ClassRecord(stored, -(nextId_++));
        out_.I32(value);
    }
    template <typename Record>
    void Optional(const std::optional<Record>& record, Pending::Kind kind) {
        // The queued pointer leads to the value inside the optional. An absent value writes a null
        // and takes no id, so it shifts the ids of what follows.
        record ? Reference(Schedule(kind, &*record)) : Null();
    }
    // Picks the shortest form: one null takes a single byte, 2 to 255 take two bytes, and from 256
    // on the count is an Int32, five bytes in all. Zero writes nothing.
    void NullRun(std::size_t count) {
        if (count == 0) return;
        if (count == 1) return Null();
        if (count < SHORT_NULL_RUN_LIMIT) {
            out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            out_.U8(static_cast<std::uint8_t>(count));
            return;
        }
        out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
        out_.I32(static_cast<std::int32_t>(count));
    }

    void EmitPending(const Pending& pending) {
        switch (pending.kind) {
            case Pending::Kind::Level: return EmitLevel(pending.id);
            case Pending::Kind::ObjectList: return EmitList(StoredClass::ObjectList, Pending::Kind::ObjectItems, level_.levelObjects.size(), pending.id);
            case Pending::Kind::TextList: return EmitList(StoredClass::TextList, Pending::Kind::TextItems, level_.data.size(), pending.id);
            case Pending::Kind::ObjectItems: return EmitObjectItems(pending.id);
            case Pending::Kind::TextItems: return EmitTextItems(pending.id);
            case Pending::Kind::Object: return EmitObject(*static_cast<const LevelObject*>(pending.record), pending.id);
            case Pending::Kind::Vector: return EmitVector(*static_cast<const MyVector*>(pending.record), pending.id);
            case Pending::Kind::Quaternion: return EmitQuaternion(*static_cast<const MyQuaternion*>(pending.record), pending.id);
            case Pending::Kind::Table: return EmitTable(*static_cast<const SettingsTable*>(pending.record), pending.id);
            case Pending::Kind::Keys: return EmitKeys(*static_cast<const SettingsTable*>(pending.record), pending.id);
            case Pending::Kind::Values: return EmitValues(*static_cast<const SettingsTable*>(pending.record), pending.id);
            case Pending::Kind::Ids: return EmitIds(*static_cast<const std::vector<std::int32_t>*>(pending.record), pending.id);
        }
    }

    // The calls follow the member list of the level's description, and they also hand out ids in
    // that order, so swapping two of them changes both the layout and the numbering.
    void EmitLevel(std::int32_t id) {
        ClassRecord(StoredClass::Level, id);
        Name(level_.name, level_.nullName);
        Enumeration(StoredClass::Location, static_cast<std::int32_t>(level_.levelLocation));
        Reference(Schedule(Pending::Kind::ObjectList, &level_));
        Reference(Schedule(Pending::Kind::TextList, &level_));
        Optional(level_.bikePos, Pending::Kind::Vector);
        Optional(level_.bikeRot, Pending::Kind::Quaternion);
        Optional(level_.finishPos, Pending::Kind::Vector);
        Optional(level_.finishRot, Pending::Kind::Quaternion);
        out_.U8(level_.finishHided ? 1 : 0);
        Optional(level_.editorCameraPos, Pending::Kind::Vector);
        Optional(level_.finish, Pending::Kind::Object);
    }

    // A list whose elements were added one by one: `_version` is the element count too.
    void EmitList(StoredClass stored, Pending::Kind items, std::size_t count, std::int32_t id) {
        ClassRecord(stored, id);
        Reference(Schedule(items, &level_));
        out_.I32(static_cast<std::int32_t>(count));
        out_.I32(static_cast<std::int32_t>(count));
    }

    void EmitObjectItems(std::int32_t id) {
        // The array is as long as the list's capacity, not its count, and the spare slots are
        // filled by NullRun. The capacity must not be below the count, or the unsigned subtraction
        // would wrap to a huge run.
        const std::size_t capacity = LevelGraphWriter::ListCapacity(level_.levelObjects.size());
        const std::int32_t library = Library();
        out_.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
        out_.I32(id);
        out_.U8(static_cast<std::uint8_t>(BinaryArrayType::Single));
        out_.I32(1);
        out_.I32(static_cast<std::int32_t>(capacity));
        out_.U8(static_cast<std::uint8_t>(BinaryType::Class));
        out_.LengthPrefixedString(Names::LEVEL_OBJECT);
        out_.I32(library);
        for (const LevelObject& object : level_.levelObjects) Reference(Schedule(Pending::Kind::Object, &object));
        NullRun(capacity - level_.levelObjects.size());
    }

    void EmitTextItems(std::int32_t id) {
        const std::size_t capacity = LevelGraphWriter::ListCapacity(level_.data.size());
        out_.U8(static_cast<std::uint8_t>(RecordType::ArraySingleString));
        out_.I32(id);
        out_.I32(static_cast<std::int32_t>(capacity));
        for (const std::string& text : level_.data) Text(text);
        NullRun(capacity - level_.data.size());
    }

    void EmitObject(const LevelObject& object, std::int32_t id) {
        ClassRecord(StoredClass::Object, id);
        out_.I32(object.uid);
        Name(object.name, object.nullName);
        Optional(object.pos, Pending::Kind::Vector);
        Optional(object.rot, Pending::Kind::Quaternion);
        out_.F32(object.rotY);
        out_.U8(object.gravity ? 1 : 0);
        Enumeration(StoredClass::Type, static_cast<std::int32_t>(object.type));
        Enumeration(StoredClass::Layer, static_cast<std::int32_t>(object.layer));
        Optional(object.data, Pending::Kind::Table);
    }

    void EmitVector(const MyVector& vector, std::int32_t id) {
        ClassRecord(StoredClass::Vector, id);
        out_.F32(vector.x);
        out_.F32(vector.y);
        out_.F32(vector.z);
    }

    void EmitQuaternion(const MyQuaternion& rotation, std::int32_t id) {
        ClassRecord(StoredClass::Quaternion, id);
        out_.F32(rotation.x);
        out_.F32(rotation.y);
        out_.F32(rotation.z);
        out_.F32(rotation.w);
    }

    // Keys and values become two arrays with their own ids, tied together only by position. Both
    // writers walk entries() in the same order, and changing one alone would pair keys with the
    // wrong values.
    void EmitTable(const SettingsTable& table, std::int32_t id) {
        ClassRecord(StoredClass::Table, id);
        out_.F32(HashtableGrowth::LOAD_FACTOR);
        out_.I32(table.version());
        Null();  // Comparer
        Null();  // HashCodeProvider
        out_.I32(table.hashSize());
        Reference(Schedule(Pending::Kind::Keys, &table));
        Reference(Schedule(Pending::Kind::Values, &table));
    }

    void ObjectArrayHead(std::int32_t id, std::size_t count) {
        out_.U8(static_cast<std::uint8_t>(RecordType::ArraySingleObject));
        out_.I32(id);
        out_.I32(static_cast<std::int32_t>(count));
    }

    void EmitKeys(const SettingsTable& table, std::int32_t id) {
        ObjectArrayHead(id, table.size());
        for (const auto& [key, value] : table.entries()) Text(key);
    }

    // An object array declares no element type, so each plain value has to bring its own code in
    // front of it.
    void Typed(PrimitiveType type) {
        out_.U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
        out_.U8(static_cast<std::uint8_t>(type));
    }

    // Booleans, floats and integers sit in the array and take no id. Vectors and integer arrays
    // are scheduled by pointer into the table, so its entries must stay in place until the queue
    // reaches them.
    void EmitValues(const SettingsTable& table, std::int32_t id) {
        ObjectArrayHead(id, table.size());
        for (const auto& [key, value] : table.entries()) {
            if (const auto* flag = std::get_if<bool>(&value)) {
                Typed(PrimitiveType::Boolean);
                out_.U8(*flag ? 1 : 0);
            } else if (const auto* number = std::get_if<float>(&value)) {
                Typed(PrimitiveType::Single);
                out_.F32(*number);
            } else if (const auto* integer = std::get_if<std::int32_t>(&value)) {
                Typed(PrimitiveType::Int32);
                out_.I32(*integer);
            } else if (const auto* vector = std::get_if<MyVector>(&value)) {
                Reference(Schedule(Pending::Kind::Vector, vector));
            } else {
                Reference(Schedule(Pending::Kind::Ids, &std::get<std::vector<std::int32_t>>(value)));
            }
        }
    }

    void EmitIds(const std::vector<std::int32_t>& ids, std::int32_t id) {
        out_.U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
        out_.I32(id);
        out_.I32(static_cast<std::int32_t>(ids.size()));
        out_.U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
        std::array<std::uint8_t, PRIMITIVE_ARRAY_BLOCK> block;
        constexpr std::size_t PER_BLOCK = PRIMITIVE_ARRAY_BLOCK / sizeof(std::int32_t);
        // A block holds 1024 values, so 1500 ids go out as one write of 4096 bytes and one of
        // 1904. An empty array writes its head and no block.
        for (std::size_t start = 0; start < ids.size(); start += PER_BLOCK) {
            const std::size_t end = std::min(ids.size(), start + PER_BLOCK);
            for (std::size_t i = start; i < end; ++i) {
                const auto value = static_cast<std::uint32_t>(ids[i]);
                // Shifting puts the lowest byte first on every host: 0x01020304 becomes 04 03 02
                // 01.
                for (std::size_t b = 0; b < sizeof(value); ++b) block[(i - start) * 4 + b] = static_cast<std::uint8_t>(value >> (8 * b));
            }
            out_.Write(std::span<const std::uint8_t>(block.data(), (end - start) * sizeof(std::int32_t)));
        }
    }

    const LevelClass& level_;
    ByteWriter& out_;
    const std::string libraryIdentity_;
    const std::string objectList_;
    const std::string textList_;
    std::array<Description, static_cast<std::size_t>(StoredClass::Count)> descriptions_;
    std::array<std::int32_t, static_cast<std::size_t>(StoredClass::Count)> metadataIds_{};
    std::int32_t nextId_ = 1;
    std::int32_t libraryId_ = 0;
    bool previousWasText_ = false;
    std::string_view previousText_;
    std::int32_t previousId_ = 0;
    // Texts by their value (views into the record, which outlives the writer).
    std::unordered_map<std::string_view, std::int32_t> textIds_;
    std::vector<Pending> queue_;
    std::size_t next_ = 0;
};

}  // namespace

// Each call uses a fresh emitter, so numbering and known texts never carry over from one level to
// the next.
void LevelStreamWriter::Write(const LevelClass& level, std::string_view libraryName, ByteWriter& out) {
    StreamEmitter(level, libraryName, out).Emit();
}

}  // namespace Vantoro::Level

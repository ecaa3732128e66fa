/*
 * Writes the objects reachable from a graph's root as one stream: header, objects in breadth-first
 * order, end record. Emitting an object queues the ordinary objects it refers to, while new texts
 * and value objects are written on the spot. Stream ids come from a single counter that moves with
 * the lookups, so changing the order of lookups changes the ids in the output. Library records are
 * interleaved as classes and arrays first need them. Objects the root does not lead to are left
 * out.
 */
#include "level/nrbf/nrbf_writer.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

#include "level/nrbf/id_table.h"
#include "level/nrbf/nrbf_error.h"

namespace Vantoro::Level::Nrbf {

namespace {

// Large primitive arrays go out in blocks of this size, as the runtime wrote them; the block
// size shows in how the payload buffer grows.
constexpr std::size_t PRIMITIVE_ARRAY_BLOCK = 4096;
// The short record counts in one byte, so 255 is its longest run and 256 already needs the 32-bit
// count.
constexpr std::size_t SHORT_NULL_RUN_LIMIT = 256;

// Writes the value without a kind tag, so callers first write the tag or check that the kind
// equals the declared one. Kinds without a raw form throw.
void WriteRawPrimitive(ByteWriter& out, const Value& value) {
    struct Visitor {
        ByteWriter& out;
        void operator()(const Null&) const { throw NrbfError("an empty slot has no raw form"); }
        void operator()(bool v) const { out.U8(v ? 1 : 0); }
        void operator()(std::uint8_t v) const { out.U8(v); }
        void operator()(std::int8_t v) const { out.U8(static_cast<std::uint8_t>(v)); }
        // The bytes go out with no length before them; a reader finds the end from the UTF-8 lead
        // byte.
        void operator()(const Char& v) const { out.Write({reinterpret_cast<const std::uint8_t*>(v.utf8.data()), v.utf8.size()}); }
        void operator()(const Decimal& v) const { out.LengthPrefixedString(v.text); }
        void operator()(double v) const { out.F64(v); }
        // The cast keeps the bit pattern: -2 goes out as 0xFFFE.
        void operator()(std::int16_t v) const { out.U16(static_cast<std::uint16_t>(v)); }
        void operator()(std::int32_t v) const { out.I32(v); }
        void operator()(std::int64_t v) const { out.U64(static_cast<std::uint64_t>(v)); }
        void operator()(float v) const { out.F32(v); }
        void operator()(const TimeSpan& v) const { out.U64(static_cast<std::uint64_t>(v.ticks)); }
        void operator()(const DateTime& v) const { out.U64(v.raw); }
        void operator()(std::uint16_t v) const { out.U16(v); }
        void operator()(std::uint32_t v) const { out.U32(v); }
        void operator()(std::uint64_t v) const { out.U64(v); }
        void operator()(const std::string&) const { throw NrbfError("a text has no raw primitive form"); }
        void operator()(const Reference&) const { throw NrbfError("a reference has no raw primitive form"); }
    };
    std::visit(Visitor{out}, value);
}

class StreamEmitter {
public:
    StreamEmitter(const Graph& graph, ByteWriter& out) : graph_(graph), out_(out) {}

    void Emit() {
        const auto* root = graph_.Root();
        if (!root) throw NrbfError("the graph has no root object");
        // The root is looked up before anything is written because the header carries its id.
        // Being the first lookup, it gets id 1.
        const std::int32_t rootId = Schedule(graph_.rootId);
        out_.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        out_.I32(rootId);
        out_.I32(-1);
        out_.I32(1);
        out_.I32(0);
        // Emitting an object may append to the queue, so the loop ends once no newly found object
        // is left.
        while (!queue_.empty()) {
            const std::int32_t graphId = queue_.front();
            queue_.pop_front();
            // Both lookups can be dereferenced: an id is queued after the graph was seen to hold
            // it, and Schedule has stored its stream id by then.
            EmitObject(*graph_.Find(graphId), graphId == 0 ? *zeroGraphId_ : static_cast<std::int32_t>(*objectIds_.Find(graphId)));
        }
        out_.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    }

private:
    // What identifies an object for id assignment: a graph object by its id, a text by its value
    // (equal texts are one object in the stream), a library by its graph id.
    enum class Identity { None, Object, Text, Library };

    // Every lookup uses up one id number, whether or not the object is new; repeating the very
    // last lookup does not. Value objects take the negative of the next number.
    template <typename Known>
    std::pair<std::int32_t, bool> LookUp(Identity kind, std::int32_t graphId, std::string_view text, Known&& known) {
        // Say graph object 9 has just received id 2. Looking up 9 again at once returns 2 and the
        // counter stays at 3. After another object takes 3, looking up 9 returns 2 but uses up 4,
        // so the next new object gets 5.
        if (previousKind_ == kind && previousGraphId_ == graphId && previousText_ == text) return {previousId_, false};
        // The number is taken before it is known whether it is needed; gaps in the ids are
        // expected.
        const std::int32_t candidate = nextId_++;
        const auto [id, isNew] = known(candidate);
        previousKind_ = kind;
        previousGraphId_ = graphId;
        // Keeps a view, not a copy, so the text passed in must belong to the graph and not be a
        // temporary.
        previousText_ = text;
        previousId_ = id;
        return {id, isNew};
    }

    // Serves objects and libraries, each with its own table. LibraryId returns early for 0, so the
    // zero case below concerns objects alone.
    std::pair<std::int32_t, bool> LookUpObject(IdTable& table, Identity kind, std::int32_t graphId) {
        return LookUp(kind, graphId, {}, [&](std::int32_t candidate) -> std::pair<std::int32_t, bool> {
            // A graph built by hand may use id 0, which the id table does not hold.
            if (graphId == 0) {
                if (zeroGraphId_) return {*zeroGraphId_, false};
                zeroGraphId_ = candidate;
                return {candidate, true};
            }
            if (const auto known = table.Find(graphId)) return {static_cast<std::int32_t>(*known), false};
            table.Insert(graphId, static_cast<std::uint32_t>(candidate));
            return {candidate, true};
        });
    }

    std::pair<std::int32_t, bool> LookUpText(std::string_view text) {
        return LookUp(Identity::Text, 0, text, [&](std::int32_t candidate) -> std::pair<std::int32_t, bool> {
            // The emplace keeps the id of the first equal text and drops the candidate, so one
            // call both finds and registers.
            const auto [entry, isNew] = textIds_.emplace(text, candidate);
            return {entry->second, isNew};
        });
    }

    // Takes a number without going through LookUp, so the remembered last lookup stays as it was.
    // With the counter at 5 it returns -5 and moves on to 6.
    std::int32_t NestedId() { return -(nextId_++); }

    // Returns an id that can be referred to before the object is written. Queueing on the first
    // lookup alone writes a shared object once and lets cycles of queued objects end.
    std::int32_t Schedule(std::int32_t graphId) {
        auto [id, isNew] = LookUpObject(objectIds_, Identity::Object, graphId);
        if (isNew) queue_.push_back(graphId);
        return id;
    }

    // Writes the library record the first time an id is asked for, at the current position of the
    // output. Callers therefore ask before they start a record of their own.
    std::int32_t LibraryId(std::int32_t graphLibraryId) {
        if (graphLibraryId == 0) return 0;
        // A known library is answered without LookUp, so unlike a repeated object it uses up no id
        // number.
        if (const auto known = libraryIds_.Find(graphLibraryId)) return static_cast<std::int32_t>(*known);
        auto name = graph_.libraries.find(graphLibraryId);
        if (name == graph_.libraries.end()) {
            throw NrbfError("library id " + std::to_string(graphLibraryId) + " is not part of the graph");
        }
        const std::int32_t id = LookUpObject(libraryIds_, Identity::Library, graphLibraryId).first;
        out_.U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        out_.I32(id);
        out_.LengthPrefixedString(name->second);
        return id;
    }

    void EmitObject(const Object& object, std::int32_t id) {
        // Reached for a root that is itself a text; texts met through references are written by
        // EmitStringValue and never queued.
        if (const auto* text = std::get_if<std::string>(&object)) {
            EmitString(id, *text);
        } else if (const auto* array = std::get_if<ArrayObject>(&object)) {
            EmitArray(*array, id);
        } else {
            EmitClass(std::get<ClassObject>(object), id);
        }
    }

    void EmitString(std::int32_t id, const std::string& text) {
        out_.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
        out_.I32(id);
        out_.LengthPrefixedString(text);
    }

    // The library of the type a member holds (or is declared with, when it holds nothing).
    std::int32_t LibraryOfMember(const MemberType& declared, const Value& value) const {
        // What the member actually holds takes precedence: a member declared Object that refers to
        // a class of library 3 gives 3. A held system class gives 0, which LibraryId ignores.
        if (const auto* held = graph_.ClassAt(value)) return held->layout->libraryId;
        if (const auto* array = graph_.ArrayAt(value)) return array->element.kind == BinaryType::Class ? array->element.libraryId : 0;
        return declared.kind == BinaryType::Class ? declared.libraryId : 0;
    }

    void EmitClass(const ClassObject& object, std::int32_t id) {
        const ClassLayout& layout = *object.layout;
        // The stream stores no value count per object, so a mismatch would shift everything after
        // it. The check also covers the indexing in the loops below.
        if (object.values.size() != layout.memberNames.size() ||
            (layout.hasMemberTypes && layout.memberTypes.size() != layout.memberNames.size())) {
            throw NrbfError("class " + layout.name + " has a member list that does not match its values");
        }
        const std::int32_t libraryId = LibraryId(layout.libraryId);
        // Once every library is out, no member can need one.
        const bool librariesPending = libraryIds_.size() < graph_.libraries.size();
        // Runs before the class record opens, so that libraries found through the members precede
        // it. Primitive members have no library.
        for (std::size_t i = 0; librariesPending && layout.hasMemberTypes && i < layout.memberTypes.size(); ++i) {
            if (layout.memberTypes[i].kind != BinaryType::Primitive) LibraryId(LibraryOfMember(layout.memberTypes[i], object.values[i]));
        }
        // Matching is by layout address, not by class name; two equal layouts held in separate
        // allocations are both written in full.
        auto described = metadataIds_.find(&layout);
        if (described != metadataIds_.end()) {
            out_.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            out_.I32(id);
            // Names the object that carried the description. If value object -3 described the
            // class, the next one, -4, is written as ClassWithId, -4, -3.
            out_.I32(described->second);
        } else {
            // Registered before the values go out, so a value object of the same class inside them
            // can already refer to this description.
            metadataIds_.emplace(&layout, id);
            EmitClassDescription(layout, id, libraryId);
        }
        for (std::size_t i = 0; i < object.values.size(); ++i) {
            if (layout.hasMemberTypes) {
                EmitMember(layout, i, object.values[i]);
            } else {
                // With no declared types a reader cannot know a raw value's width, so even
                // primitives go out as tagged records.
                EmitSlotValue(object.values[i]);
            }
        }
    }

    void EmitClassDescription(const ClassLayout& layout, std::int32_t id, std::int32_t libraryId) {
        const bool system = layout.libraryId == 0;
        // Two questions choose among four records: whether the class belongs to a library and
        // whether its member types are described.
        RecordType type;
        if (layout.hasMemberTypes) type = system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes;
        else type = system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers;
        out_.U8(static_cast<std::uint8_t>(type));
        out_.I32(id);
        out_.LengthPrefixedString(layout.name);
        out_.I32(static_cast<std::int32_t>(layout.memberNames.size()));
        for (const auto& name : layout.memberNames) out_.LengthPrefixedString(name);
        if (layout.hasMemberTypes) {
            for (const auto& type : layout.memberTypes) out_.U8(static_cast<std::uint8_t>(type.kind));
            // Needs its own loop, because all kind bytes come before any extra information.
            // Members Int32 and String give 0, 1 and then a single 8, as String adds nothing.
            for (const auto& type : layout.memberTypes) EmitAdditionalInfo(type);
        }
        // The system class records have no library field, so writing a 0 here would shift the
        // values.
        if (!system) out_.I32(libraryId);
    }

    // Shared by class members and the elements of a BinaryArray record, which describe types in
    // the same way.
    void EmitAdditionalInfo(const MemberType& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                out_.U8(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                out_.LengthPrefixedString(type.className);
                break;
            case BinaryType::Class:
                out_.LengthPrefixedString(type.className);
                out_.I32(LibraryId(type.libraryId));
                break;
            default:
                break;
        }
    }

    void EmitMember(const ClassLayout& layout, std::size_t member, const Value& value) {
        const MemberType& type = layout.memberTypes[member];
        if (type.kind != BinaryType::Primitive) {
            EmitSlotValue(value);
            return;
        }
        // Raw members carry no tag, so the kind must match exactly: a UInt32 in an Int32 member
        // throws despite its equal width, and so does an empty slot.
        if (PrimitiveTypeOf(value) != type.primitive) {
            throw NrbfError(layout.name + "." + layout.memberNames[member] + " is declared " + std::string(PrimitiveTypeName(type.primitive)) + " but holds " +
                            std::string(PrimitiveTypeName(PrimitiveTypeOf(value))));
        }
        WriteRawPrimitive(out_, value);
    }

    // A value in a position typed as an object: a member of a class kind or an array element.
    void EmitSlotValue(const Value& value) {
        // Writes a single null; merging neighbouring nulls is left to EmitSlots, so members get
        // one record per null.
        if (std::holds_alternative<Null>(value)) {
            out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            EmitStringValue(*text);
        } else if (const auto* reference = std::get_if<Reference>(&value)) {
            EmitObjectValue(*reference);
        } else {
            // The tag makes the value readable without a declared type. An Int32 goes out as
            // record byte 8, kind byte 8 and its four bytes.
            out_.U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
            out_.U8(static_cast<std::uint8_t>(PrimitiveTypeOf(value)));
            WriteRawPrimitive(out_, value);
        }
    }

    // The first occurrence writes the whole text under its new id and later equal texts write a
    // reference to it.
    void EmitStringValue(const std::string& text) {
        auto [id, isNew] = LookUpText(text);
        if (isNew) {
            EmitString(id, text);
        } else {
            EmitReference(id);
        }
    }

    void EmitObjectValue(const Reference& reference) {
        const Object* object = graph_.Find(reference.id);
        if (!object) throw NrbfError("reference to object " + std::to_string(reference.id) + ", which is not part of the graph");
        // A text object is written like a text held in place: equal texts are one object.
        if (const auto* text = std::get_if<std::string>(object)) {
            EmitStringValue(*text);
            return;
        }
        const auto* nested = std::get_if<ClassObject>(object);
        if (nested && nested->nested) {
            // A value object has no shared identity in the stream: it is written in full at each
            // place that refers to it, with a fresh negative id each time.
            EmitClass(*nested, NestedId());
            return;
        }
        // The reference usually precedes its object, which follows when the queue reaches it.
        EmitReference(Schedule(reference.id));
    }

    void EmitReference(std::int32_t id) {
        out_.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        out_.I32(id);
    }

    // The short array records hold exactly one length and no bounds, so anything else needs the
    // general header.
    static bool IsPlainSingle(const ArrayObject& array) {
        return array.shape == BinaryArrayType::Single && array.lengths.size() == 1;
    }

    void EmitArray(const ArrayObject& array, std::int32_t id) {
        // Must come before the array record starts, since it may write a library record itself.
        if (array.element.kind == BinaryType::Class) LibraryId(array.element.libraryId);
        const bool single = IsPlainSingle(array);
        if (single && array.element.kind == BinaryType::Primitive) {
            out_.U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
            out_.I32(id);
            // Count() is used because a byte array keeps its contents in `bytes` and has no
            // `elements`.
            out_.I32(static_cast<std::int32_t>(array.Count()));
            out_.U8(static_cast<std::uint8_t>(array.element.primitive));
        } else if (single && array.element.kind == BinaryType::Object) {
            EmitArraySingle(RecordType::ArraySingleObject, id, array);
        } else if (single && array.element.kind == BinaryType::String) {
            EmitArraySingle(RecordType::ArraySingleString, id, array);
        } else {
            EmitBinaryArrayHeader(array, id);
        }
        // Chosen by element kind, not by header, so a rectangular array of numbers also gets raw
        // elements after its general header.
        if (array.element.kind == BinaryType::Primitive) {
            EmitPrimitiveElements(array);
        } else {
            EmitSlots(array.elements);
        }
    }

    void EmitArraySingle(RecordType type, std::int32_t id, const ArrayObject& array) {
        out_.U8(static_cast<std::uint8_t>(type));
        out_.I32(id);
        out_.I32(static_cast<std::int32_t>(array.elements.size()));
    }

    void EmitBinaryArrayHeader(const ArrayObject& array, std::int32_t id) {
        out_.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
        out_.I32(id);
        out_.U8(static_cast<std::uint8_t>(array.shape));
        // The number of dimensions comes first: lengths {2, 3} give 2, 2, 3.
        out_.I32(static_cast<std::int32_t>(array.lengths.size()));
        for (auto length : array.lengths) out_.I32(length);
        // Written whenever present, so `lowerBounds` has to be empty for plain shapes and hold one
        // entry per dimension for offset shapes.
        for (auto bound : array.lowerBounds) out_.I32(bound);
        out_.U8(static_cast<std::uint8_t>(array.element.kind));
        EmitAdditionalInfo(array.element);
    }

    void EmitPrimitiveElements(const ArrayObject& array) {
        if (array.IsByteArray()) {
            out_.Write(array.bytes);
            return;
        }
        // All elements are checked before the first is written, as raw elements have no tags to
        // show a wrong kind.
        for (const auto& element : array.elements) {
            if (PrimitiveTypeOf(element) != array.element.primitive) {
                throw NrbfError("an array of " + std::string(PrimitiveTypeName(array.element.primitive)) + " holds a " +
                                std::string(PrimitiveTypeName(PrimitiveTypeOf(element))));
            }
        }
        const int size = FixedPrimitiveSize(array.element.primitive);
        // Char and Decimal have no fixed width to divide a block by, so they are written one at a
        // time.
        if (size == 0) {
            for (const auto& element : array.elements) WriteRawPrimitive(out_, element);
            return;
        }
        // For Int32 this is 4096 / 4 = 1024 elements, so 2500 of them go out as blocks of 1024,
        // 1024 and 452. The fixed sizes 1, 2, 4 and 8 divide the block evenly.
        const std::size_t perBlock = PRIMITIVE_ARRAY_BLOCK / static_cast<std::size_t>(size);
        for (std::size_t start = 0; start < array.elements.size(); start += perBlock) {
            ByteWriter block;
            const std::size_t end = std::min(array.elements.size(), start + perBlock);
            for (std::size_t i = start; i < end; ++i) WriteRawPrimitive(block, array.elements[i]);
            out_.Write(block.Content());
        }
    }

    // Holds nulls back until a value or the end shows how long the run is. A value, three nulls
    // and a value become a value, one run record with count 3 and a value.
    void EmitSlots(const std::vector<Value>& elements) {
        std::size_t nullRun = 0;
        for (const auto& element : elements) {
            if (std::holds_alternative<Null>(element)) {
                ++nullRun;
                continue;
            }
            EmitNullRun(nullRun);
            nullRun = 0;
            EmitSlotValue(element);
        }
        // Nulls at the end have no following value to flush them; without this call the array
        // would come out short.
        EmitNullRun(nullRun);
    }

    void EmitNullRun(std::size_t count) {
        // Zero is normal here, since the function is called before each value even when no null
        // preceded it.
        if (count == 0) return;
        if (count == 1) {
            out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (count < SHORT_NULL_RUN_LIMIT) {
            out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            out_.U8(static_cast<std::uint8_t>(count));
        } else {
            out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            out_.I32(static_cast<std::int32_t>(count));
        }
    }

    const Graph& graph_;
    ByteWriter& out_;
    // One counter for objects, texts, libraries and value objects, so no two of them share a
    // number.
    std::int32_t nextId_ = 1;
    // None matches no real lookup, so the first one cannot be taken for a repeat.
    Identity previousKind_ = Identity::None;
    std::int32_t previousGraphId_ = 0;
    std::string_view previousText_;
    std::int32_t previousId_ = 0;
    // Stream ids by graph id; texts by their value (views into the graph, which outlives this).
    IdTable objectIds_;
    // Separate from the object table because a library and an object of the graph may have the
    // same graph id.
    IdTable libraryIds_;
    std::optional<std::int32_t> zeroGraphId_;
    std::unordered_map<std::string_view, std::int32_t> textIds_;
    // The keys are addresses owned by the graph's shared layouts, so the graph must not change
    // while it is being written.
    std::unordered_map<const ClassLayout*, std::int32_t> metadataIds_;
    // Graph ids that have a stream id but are not yet written; taking them from the front gives
    // the breadth-first order.
    std::deque<std::int32_t> queue_;
};

}  // namespace

// Each call starts with a fresh emitter, so ids begin at 1 again. If it throws, what was already
// written stays in `out`.
void NrbfWriter::Write(const Graph& graph, ByteWriter& out) { StreamEmitter(graph, out).Emit(); }

}  // namespace Vantoro::Level::Nrbf

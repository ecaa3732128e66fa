/*
 * Copies an indexed stream into a Graph that owns all its data. RecordIndex::Build runs first, and
 * GraphBuilder then walks the index's objects, asking it for slots, layouts and array shapes
 * instead of parsing records itself. Objects refer to each other by key, so an object can be
 * converted before the one it points to. Class layouts are converted once and shared among their
 * objects.
 */
#include "level/nrbf/nrbf_reader.h"

#include <memory>
#include <utility>

#include "level/nrbf/byte_reader.h"
#include "level/nrbf/record_index.h"

namespace Vantoro::Level::Nrbf {

namespace {

// Turns the checked stream into the general graph, object by object in the stream's order.
class GraphBuilder {
public:
    // Makes one empty cache entry per layout of the index; LayoutOf fills an entry on first use.
    explicit GraphBuilder(const RecordIndex& index) : index_(index), layouts_(index.layouts().size()) {}

    Graph Build() {
        Graph graph;
        graph.rootId = index_.rootId();
        for (const auto& [id, name] : index_.libraries()) graph.libraries.emplace(id, std::string(name));
        for (const RecordIndex::Object& object : index_.objects()) graph.objects.Insert(index_.KeyOf(object), ObjectFrom(object));
        return graph;
    }

private:
    static MemberType TypeOf(const MemberInfo& info) {
        return {info.kind, info.primitive, std::string(info.className), info.libraryId};
    }

    std::shared_ptr<const ClassLayout> LayoutOf(std::uint32_t at) {
        const Layout* layout = index_.LayoutAt(at);
        // The distance from the start of the index's layout array is the cache position, so
        // LayoutAt has to return a pointer into that same array.
        auto& shared = layouts_[static_cast<std::size_t>(layout - index_.layouts().data())];
        // Handing out the same pointer matters beyond memory: the writer recognises a described
        // class by its layout's address, so separate copies would each be described again.
        if (shared) return shared;
        auto built = std::make_shared<ClassLayout>();
        built->name = std::string(layout->name);
        built->libraryId = layout->libraryId;
        built->hasMemberTypes = layout->hasMemberTypes;
        for (const MemberInfo& member : index_.Members(*layout)) {
            built->memberNames.emplace_back(member.name);
            // Without described types the list stays empty rather than being filled with defaults,
            // matching hasMemberTypes.
            if (layout->hasMemberTypes) built->memberTypes.push_back(TypeOf(member));
        }
        shared = std::move(built);
        return shared;
    }

    Value PrimitiveAt(PrimitiveType type, std::uint32_t at) const {
        ByteReader in(index_.bytes());
        in.Seek(at);
        switch (type) {
            // A stored 1 becomes true and any other byte false.
            case PrimitiveType::Boolean: return in.U8("Boolean") == 1;
            case PrimitiveType::Byte: return in.U8("Byte");
            case PrimitiveType::SByte: return in.I8("SByte");
            case PrimitiveType::Char: return Char{in.Utf8Char("Char")};
            case PrimitiveType::Decimal: return Decimal{in.LengthPrefixedString("Decimal")};
            case PrimitiveType::Double: return in.F64("Double");
            case PrimitiveType::Int16: return in.I16("Int16");
            case PrimitiveType::Int32: return in.I32("Int32");
            case PrimitiveType::Int64: return in.I64("Int64");
            case PrimitiveType::Single: return in.F32("Single");
            case PrimitiveType::TimeSpan: return TimeSpan{in.I64("TimeSpan")};
            case PrimitiveType::DateTime: return DateTime{in.U64("DateTime")};
            case PrimitiveType::UInt16: return in.U16("UInt16");
            case PrimitiveType::UInt32: return in.U32("UInt32");
            // UInt64 is read here, and so would be any kind without a case above, so a new raw
            // kind needs its own case.
            default: return in.U64("UInt64");
        }
    }

    Value ValueOf(const Slot& slot) const {
        switch (slot.kind) {
            case Slot::Kind::Primitive: return PrimitiveAt(slot.primitive, slot.at);
            case Slot::Kind::Reference: return Reference{slot.id};
            // An object written inside another becomes a graph entry of its own, and the slot
            // keeps just a reference to its key.
            case Slot::Kind::InPlace: return Reference{index_.KeyOf(*index_.ObjectAt(slot.at))};
            default: return Null{};
        }
    }

    Object ObjectFrom(const RecordIndex::Object& object) {
        const RecordType type = index_.TypeAt(object.at);
        // Texts are split off by record type first, then classes by their nonzero layout; what is
        // left is treated as an array.
        if (type == RecordType::BinaryObjectString) return std::string(index_.Text(object.at));
        if (object.layout != 0) {
            std::vector<Slot> slots;
            index_.ClassValues(object.at, slots);
            // A negative key marks a value object, which the writer must put back in place instead
            // of queueing.
            ClassObject built{LayoutOf(object.at), {}, index_.KeyOf(object) < 0};
            built.values.reserve(slots.size());
            for (const Slot& slot : slots) built.values.push_back(ValueOf(slot));
            return built;
        }
        return ArrayFrom(index_.Array(object.at));
    }

    ArrayObject ArrayFrom(const ArrayInfo& info) const {
        ArrayObject array;
        array.shape = info.shape;
        auto dimensions = index_.DimensionsOf(info);
        array.lengths = std::move(dimensions.lengths);
        array.lowerBounds = std::move(dimensions.lowerBounds);
        array.element = TypeOf(info.element);
        // Byte arrays are copied as one block and leave `elements` empty, so Count() looks at
        // `bytes` for them.
        if (info.IsByteArray()) {
            const auto bytes = index_.bytes().subspan(info.elementsAt, info.count);
            array.bytes.assign(bytes.begin(), bytes.end());
            return array;
        }
        array.elements.reserve(info.count);
        for (auto cursor = index_.Slots(info); !cursor.AtEnd();) {
            const Slot slot = cursor.Next();
            // One slot can stand for many nulls: a value, a run of 3 and another value give five
            // elements, so positions match the array's indices.
            if (slot.nullRun > 0) array.elements.resize(array.elements.size() + slot.nullRun, Null{});
            else array.elements.push_back(ValueOf(slot));
        }
        return array;
    }

    // Held by reference, so the index has to outlive the builder.
    const RecordIndex& index_;
    std::vector<std::shared_ptr<const ClassLayout>> layouts_;
};

}  // namespace

Graph NrbfReader::Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    // The temporary index lives until the end of this full expression, so it is still there while
    // Build runs.
    return GraphBuilder(RecordIndex::Build(bytes, limits)).Build();
}

}  // namespace Vantoro::Level::Nrbf

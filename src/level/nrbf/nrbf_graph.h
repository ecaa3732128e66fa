#pragma once
// The object graph of one stream, as general as the format: classes with their names, member
// names, member kinds and values; arrays of any shape; texts. Objects are keyed by object id and
// refer to each other through `Reference` values, so cycles are representable and never followed
// implicitly.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "level/nrbf/nrbf_enums.h"
#include "level/nrbf/object_table.h"
#include "level/nrbf/nrbf_value.h"

namespace Vantoro::Level::Nrbf {

// How a member or an array element is typed. `className`/`libraryId` are set for Class
// (libraryId names a library of the graph) and `className` alone for SystemClass.
struct MemberType {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string className;
    std::int32_t libraryId = 0;

    static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
    static MemberType Of(BinaryType kind) { return {kind, PrimitiveType::None, {}, 0}; }
    static MemberType SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), 0}; }
    static MemberType Class(std::string name, std::int32_t libraryId) { return {BinaryType::Class, PrimitiveType::None, std::move(name), libraryId}; }
    static MemberType PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, 0}; }
    bool operator==(const MemberType&) const = default;
};

// A class description, shared by every object of that class. libraryId 0: a system class.
struct ClassLayout {
    std::string name;
    std::int32_t libraryId = 0;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty when the stream did not describe the members
    bool hasMemberTypes = true;
};

struct ClassObject {
    std::shared_ptr<const ClassLayout> layout;
    std::vector<Value> values;
    // Written in place where it is used (value types such as enumerations), with a negative id.
    bool nested = false;

    const Value* Member(std::string_view name) const;
};

struct ArrayObject {
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;  // only for the offset shapes
    MemberType element;
    std::vector<Value> elements;      // every element, unless the elements are bytes
    std::vector<std::uint8_t> bytes;  // the elements of a byte array

    bool IsByteArray() const {
        return element.kind == BinaryType::Primitive && element.primitive == PrimitiveType::Byte;
    }
    std::size_t Count() const { return IsByteArray() ? bytes.size() : elements.size(); }
};

using Object = std::variant<ClassObject, ArrayObject, std::string>;

class Graph {
public:
    std::int32_t rootId = 0;
    std::map<std::int32_t, std::string> libraries;
    ObjectTable<Object> objects;

    const Object* Find(std::int32_t id) const;
    // The object a value refers to, or null when it is not a reference or refers to nothing.
    const ClassObject* ClassAt(const Value& value) const;
    const ArrayObject* ArrayAt(const Value& value) const;
    // A text held in place or by reference.
    const std::string* StringAt(const Value& value) const;
    const Object* Root() const { return Find(rootId); }

    // Building a graph to write: ids are handed out in order (the builder sets rootId); the
    // writer renumbers them.
    std::int32_t AddLibrary(std::string name);
    Value Add(Object object);

private:
    std::int32_t nextId_ = 1;
};

}  // namespace Vantoro::Level::Nrbf

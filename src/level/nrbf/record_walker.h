#pragma once
// Reads records again that the index's checking pass has already read whole. Every length,
// code and bound was checked then, so visiting an object costs little more than loading its
// values. Records a level's writer never puts in a value position (arrays written in place)
// take the scanner's general way.
#include <cstdint>
#include <string_view>
#include <vector>

#include "level/nrbf/record_index.h"

namespace Vantoro::Level::Nrbf {

class RecordWalker {
public:
    RecordWalker(const RecordIndex& index, std::uint32_t at) : index_(index), bytes_(index.bytes().data()), at_(at) {}

    // The member values of the class object at the walker's place, appended to `out`; returns
    // its class description.
    const Layout& ClassValues(std::vector<Slot>& out);
    // One element at the walker's place: a primitive of the given kind, or a slot record.
    Slot Element(const MemberInfo& element);
    // The header of the array record at the walker's place.
    ArrayInfo Array();
    // The text of the text record at the walker's place.
    std::string_view Text();
    std::uint32_t offset() const { return at_; }

private:
    // Where the class object at `at` keeps its description, and where its values start.
    const Layout& DescriptionAt(std::uint32_t at, std::uint32_t& valuesAt) const;
    void Values(const Layout& layout, std::vector<Slot>* out);
    Slot Primitive(PrimitiveType type);
    Slot SlotRecord();
    void StepOverRecord(std::uint32_t recordAt);
    std::uint32_t LengthPrefix();
    std::int32_t Int32(std::uint32_t at) const { return index_.Int32At(at); }

    const RecordIndex& index_;
    const std::uint8_t* bytes_;
    std::uint32_t at_;
};

}  // namespace Vantoro::Level::Nrbf

#pragma once
// What one stream may cost its reader, whatever it declares.
#include <cstddef>

namespace Vantoro::Level::Nrbf {

struct ReadLimits {
    int maxDepth = 64;
    // Array slots the whole stream may declare: null runs make empty slots nearly free to write,
    // so they are budgeted against the input instead of the bytes left.
    std::size_t slotsPerInputByte = 2;
    std::size_t baseSlots = 4096;
    // The bytes the budget is counted against; 0 for the input's own size. A payload that came
    // out of a compressed block is budgeted against the block, since compression makes repeated
    // records nearly free too.
    std::size_t budgetBytes = 0;
};

}  // namespace Vantoro::Level::Nrbf

#pragma once
// What one level load leaves for the next on the same thread: the payload buffer and the lists of
// the record index, emptied but with their room kept. The level browser and the editor open level
// after level; each load then writes into memory the process already holds instead of having the
// system hand out (and zero) fresh pages. Whatever is kept is capped: a buffer or list over
// KEEP_BYTES is let go after its load, so a large or hostile file leaves no more than that behind.
#include <cstddef>
#include <utility>

#include "level/lzf/lzf_block.h"
#include "level/nrbf/record_index.h"

namespace Vantoro::Level {

class LoadScratch {
public:
    // Room kept per buffer or list; a 20,000-object level needs under half of it in each.
    static constexpr std::size_t KEEP_BYTES = 16u * 1024u * 1024u;

    static LoadScratch& ForThisThread();

    // Each leaves nothing behind until given back.
    ExpandedBlock TakePayload() { return std::exchange(payload_, ExpandedBlock()); }
    Nrbf::RecordIndex TakeIndex() { return std::exchange(index_, Nrbf::RecordIndex()); }
    void Keep(ExpandedBlock payload);
    void Keep(Nrbf::RecordIndex index);

    // The bytes of room held for the next load.
    std::size_t KeptBytes() const { return payload_.capacity() + index_.RoomBytes(); }

private:
    ExpandedBlock payload_;
    Nrbf::RecordIndex index_;
};

}  // namespace Vantoro::Level

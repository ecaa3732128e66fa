/*
 * Hands one thread's payload buffer and record index from load to load; a payload over the cap is
 * simply dropped.
 */
#include "level/load_scratch.h"

namespace Vantoro::Level {

LoadScratch& LoadScratch::ForThisThread() {
    thread_local LoadScratch scratch;
    return scratch;
}

void LoadScratch::Keep(ExpandedBlock payload) {
    if (payload.capacity() <= KEEP_BYTES) payload_ = std::move(payload);
}

void LoadScratch::Keep(Nrbf::RecordIndex index) {
    index.Empty(KEEP_BYTES);
    index_ = std::move(index);
}

}  // namespace Vantoro::Level

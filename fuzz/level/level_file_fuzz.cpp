// Feeds arbitrary bytes to the two-layer level loader; any outcome but a clean LevelFormatError
// or a level record is a bug (crash, hang, leak or unbounded allocation). The same bytes as a
// payload also go through the general graph reader, and through the level reader over both
// kinds of index, which must accept, refuse and read everything alike.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "level/binary_saver.h"
#include "level/level_dump_json.h"
#include "level/level_format_error.h"
#include "level/level_record_reader.h"
#include "level/nrbf/nrbf_error.h"
#include "level/nrbf/nrbf_reader.h"
#include "level/nrbf/record_index.h"

namespace {

using namespace Vantoro::Level;

// The index of the last input that had one, handed to the next as it is: an index built in its
// lists must read as a fresh one, whatever they held.
Nrbf::RecordIndex& Spent() {
    static Nrbf::RecordIndex spent;
    return spent;
}

// What the level reader makes of a payload over one kind of index (fresh, or built in the lists of
// the one before): the level in its lossless text form (which tells NaNs apart by their bits), or
// the error.
std::string ReadWith(std::span<const std::uint8_t> bytes, Nrbf::RecordIndex::Mode mode, bool inSpentLists) {
    try {
        LevelClass level;
        if (inSpentLists) {
            Spent() = Nrbf::RecordIndex::Build(bytes, {}, mode, std::move(Spent()));
            level = LevelRecordReader::ReadLevel(Spent());
        } else {
            level = LevelRecordReader::ReadLevel(Nrbf::RecordIndex::Build(bytes, {}, mode));
        }
        return LevelDumpJson::ToJson(level).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const Nrbf::NrbfError& error) {
        return std::string("refused: ") + error.what();
    } catch (const LevelFormatError& error) {
        return std::string("refused: ") + error.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        BinarySaver::FromFileBytes(bytes);
    } catch (const LevelFormatError&) {
    }
    // The payload layer on its own too, so the mutations reach the inner stream directly.
    try {
        BinarySaver::DeserializeFromByteArray(bytes);
    } catch (const LevelFormatError&) {
    }
    try {
        Nrbf::NrbfReader::Read(bytes);
    } catch (const Nrbf::NrbfError&) {
    }
    const std::string fresh = ReadWith(bytes, Nrbf::RecordIndex::Mode::Every, false);
    if (fresh != ReadWith(bytes, Nrbf::RecordIndex::Mode::Referable, false)) __builtin_trap();
    if (fresh != ReadWith(bytes, Nrbf::RecordIndex::Mode::Referable, true)) __builtin_trap();
    return 0;
}

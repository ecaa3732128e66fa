// Feeds arbitrary bytes to the two-layer level loader; any outcome but a clean LevelFormatError
// or a level record is a bug (crash, hang, leak or unbounded allocation).
#include <cstddef>
#include <cstdint>
#include <span>

#include "level/binary_saver.h"
#include "level/level_format_error.h"
#include "level/nrbf/nrbf_error.h"
#include "level/nrbf/nrbf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        Vantoro::Level::BinarySaver::FromFileBytes(bytes);
    } catch (const Vantoro::Level::LevelFormatError&) {
    }
    // The payload layer on its own too, so the mutations reach the inner stream directly.
    try {
        Vantoro::Level::BinarySaver::DeserializeFromByteArray(bytes);
    } catch (const Vantoro::Level::LevelFormatError&) {
    }
    return 0;
}

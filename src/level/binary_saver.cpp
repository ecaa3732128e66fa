/*
 * Carries level and player records between memory and disk, and finds, lists, renames and deletes
 * the files that hold them. Saving writes a record to a stream, compresses it and puts the outer
 * layer around it, all in memory before the disk is touched. Loading of levels runs the other way:
 * a file in the usual arrangement has its block read in place, any other goes through the general
 * record reader. Buffers for the expanded payload and the record index are borrowed from a
 * per-thread scratch and handed back after a successful read. The library name and asset roots are
 * shared by the whole process.
 */
#include "level/binary_saver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/platform/platform_paths.h"
#include "level/level_file_error.h"
#include "level/level_format_error.h"
#include "level/level_record_reader.h"
#include "level/load_scratch.h"
#include "level/level_stream_writer.h"
#include "level/level_graph_writer.h"
#include "level/lzf/lzf_block.h"
#include "level/nrbf/byte_writer.h"
#include "level/nrbf/nrbf_error.h"
#include "level/nrbf/record_index.h"
#include "level/nrbf/nrbf_writer.h"
#include "level/stored_type_names.h"

namespace Vantoro::Level {

namespace fs = std::filesystem;
using Engine::Log;

namespace {

// Level files come from other players; nothing the game writes comes near this size.
constexpr std::uintmax_t MAX_FILE_SIZE = 64u * 1024u * 1024u;
// A level's payload expands two to three times from its block (its zero fill compresses to
// almost nothing, its records about threefold). Anything far beyond that is a compression bomb,
// refused before it can claim memory.
constexpr std::size_t MAX_PAYLOAD_EXPANSION = 32;
// A floor for small blocks: 100 bytes may expand to 65536 rather than only 3200.
constexpr std::size_t MIN_PAYLOAD_LIMIT = 64 * 1024;
// The ceiling whatever the ratio allows; blocks of 8 MiB and more reach it.
constexpr std::size_t MAX_PAYLOAD_SIZE = 256u * 1024u * 1024u;
// The outer stream as the game writes it: the header, one byte array with id 1, MessageEnd.
constexpr std::size_t OUTER_HEAD_SIZE = 27;
// 28 bytes around the block, so a block of 100 bytes makes a file of 128.
constexpr std::size_t OUTER_SIZE = OUTER_HEAD_SIZE + 1;
constexpr const char* SHIPPED_LEVEL_EXTENSION = ".lvl";

// Read afresh each time a record is written, so a change affects later writes only.
std::string& LibraryNameSetting() {
    static std::string name(StoredTypeNames::DEFAULT_LIBRARY_NAME);
    return name;
}

// The order decides which file wins: an asset present under both default roots is loaded from the
// generated folder.
std::vector<std::string>& AssetRoots() {
    static std::vector<std::string> roots = {VANTORO_GENERATED_ASSETS_DIR, VANTORO_ASSETS_DIR};
    return roots;
}

// The record's stream, in the one buffer it grows into.
void WriteStream(const LevelClass& level, Nrbf::ByteWriter& stream) { LevelStreamWriter::Write(level, BinarySaver::LibraryName(), stream); }

// A player record is first built into a graph and then written by the general writer, whereas the
// level overload writes its stream directly.
void WriteStream(const PlayerRecord& player, Nrbf::ByteWriter& stream) {
    Nrbf::NrbfWriter::Write(LevelGraphWriter::Build(player, BinarySaver::LibraryName()), stream);
}

// The record's type picks the WriteStream overload. The finished buffer is moved out of the
// writer, which is not used again.
template <typename Record>
std::vector<std::uint8_t> Payload(const Record& record) {
    Nrbf::ByteWriter stream;
    WriteStream(record, stream);
    return std::move(stream).TakeBackingBuffer();
}

// A block of 1 MiB may expand to 32 MiB; one of 10 MiB would get 320 MiB and is held to 256 MiB.
std::size_t PayloadLimit(std::size_t blockSize) {
    return std::min(MAX_PAYLOAD_SIZE, std::max(MIN_PAYLOAD_LIMIT, blockSize * MAX_PAYLOAD_EXPANSION));
}

// Takes the thread's spare payload buffer; the callers give it back with Keep once the record has
// been read. Compression errors become LevelFormatError, the type that Load and LoadResources log.
ExpandedBlock Expand(std::span<const std::uint8_t> block) {
    try {
        return LzfBlock::Expand(block, PayloadLimit(block.size()), LoadScratch::ForThisThread().TakePayload());
    } catch (const LzfError& error) {
        throw LevelFormatError(error.what());
    }
}

// The budget is passed separately because the payload's length includes its zero fill. Callers
// give the size of the compressed block, or the length without trailing zeros, so that padding
// does not raise what the reader may spend.
LevelClass ReadPayload(std::span<const std::uint8_t> payload, std::size_t budgetBytes) {
    Nrbf::ReadLimits limits;
    limits.budgetBytes = budgetBytes;
    LoadScratch& scratch = LoadScratch::ForThisThread();
    try {
        Nrbf::RecordIndex index = Nrbf::RecordIndex::Build(payload, limits, Nrbf::RecordIndex::Mode::Referable, scratch.TakeIndex());
        LevelClass level = LevelRecordReader::ReadLevel(index);
        // Handed back only after a successful read; when reading throws, the index is destroyed
        // with this scope and the scratch gets nothing back.
        scratch.Keep(std::move(index));
        return level;
    } catch (const Nrbf::NrbfError& error) {
        throw LevelFormatError(std::string("payload stream ") + error.what());
    }
}

// Lowest byte first on every machine: 300 is stored as 2C 01 00 00.
void PutI32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The 27 bytes before a block of the given size, as the general writer gives them.
std::array<std::uint8_t, OUTER_HEAD_SIZE> OuterHead(std::size_t blockSize) {
    std::array<std::uint8_t, OUTER_HEAD_SIZE> head{};
    // Bytes 0 to 16 are the stream header: the record type, then four 32-bit fields, of which the
    // first names the root object's id.
    head[0] = static_cast<std::uint8_t>(Nrbf::RecordType::SerializedStreamHeader);
    PutI32(&head[1], 1);
    PutI32(&head[5], 0xFFFFFFFFu);
    PutI32(&head[9], 1);
    PutI32(&head[13], 0);
    // Bytes 17 to 26 are the array record. Its id at byte 18 must equal the root id at byte 1,
    // since that is what makes the array the stream's root.
    head[17] = static_cast<std::uint8_t>(Nrbf::RecordType::ArraySinglePrimitive);
    PutI32(&head[18], 1);
    PutI32(&head[22], static_cast<std::uint32_t>(blockSize));
    head[26] = static_cast<std::uint8_t>(Nrbf::PrimitiveType::Byte);
    return head;
}

// The block of a file in the exact form the game writes, without copying it; none for any other
// arrangement (which the general reader then handles).
std::optional<std::span<const std::uint8_t>> CanonicalBlock(std::span<const std::uint8_t> fileBytes) {
    // Keeps the subtraction below from wrapping round. A file of exactly 28 bytes, whose block
    // would be empty, is left to the general reader as well.
    if (fileBytes.size() <= OUTER_SIZE) return std::nullopt;
    const std::size_t blockSize = fileBytes.size() - OUTER_SIZE;
    // The expected head is built from the file's real length, so one comparison checks the ids,
    // the types and the stored size together. A file of 128 bytes must state a block of 100; with
    // bytes appended after the end it no longer matches.
    const auto head = OuterHead(blockSize);
    if (!std::equal(head.begin(), head.end(), fileBytes.begin())) return std::nullopt;
    if (fileBytes.back() != static_cast<std::uint8_t>(Nrbf::RecordType::MessageEnd)) return std::nullopt;
    // A view into the caller's bytes, valid only as long as they are.
    return fileBytes.subspan(OUTER_HEAD_SIZE, blockSize);
}

// Each text continues a sentence that ReadFile starts with the file name.
std::string DescribeFileType(fs::file_type type) {
    switch (type) {
        case fs::file_type::not_found: return "does not exist";
        case fs::file_type::directory: return "is a folder, not a file";
        case fs::file_type::fifo: return "is a pipe (FIFO), not a file";
        case fs::file_type::socket: return "is a socket, not a file";
        case fs::file_type::block: return "is a block device, not a file";
        case fs::file_type::character: return "is a character device, not a file";
        default: return "is not a regular file";
    }
}

// The pattern must cover the whole name. A "*" tries every possible length, including none, and
// "?" takes exactly one character. For "*.lvl" and "a.lvl", skipping nothing fails at "a" against
// ".", and skipping one character leaves ".lvl" to match itself.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip) {
            if (MatchesPattern(name.substr(skip), pattern.substr(1))) return true;
        }
        return false;
    }
    if (name.empty()) return false;
    if (pattern.front() != '?' && pattern.front() != name.front()) return false;
    return MatchesPattern(name.substr(1), pattern.substr(1));
}

void CreateParentDirectory(const std::string& fileName) {
    const fs::path parent = fs::path(fileName).parent_path();
    std::error_code error;
    // A bare file name has no parent and needs no folder; `error` then stays clear. A folder that
    // already exists is no error either.
    if (!parent.empty()) fs::create_directories(parent, error);
    if (error) throw LevelFileError("cannot create the folder " + parent.string() + ": " + error.message());
}

void WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    CreateParentDirectory(fileName);
    if (!Engine::WriteFileAtomically(fileName, bytes)) throw LevelFileError("cannot write " + fileName);
}

// A failure to serialise is logged as it always was, and passed on.
template <typename Make>
std::vector<std::uint8_t> Serialised(const Make& make) {
    try {
        return make();
    } catch (const std::exception& error) {
        // SaveRecord adds a line of its own, so a failed save appears in the log under both names.
        Log::Error("BinarySaver::GetBinary", "GetBinary: Failed to serialize. Reason: {}", error.what());
        throw;
    }
}

template <typename Record>
std::vector<std::uint8_t> CompressRecord(const Record& record) {
    // Serialising and compressing both run inside the callable, so a failure in either is logged.
    return Serialised([&] { return LzfBlock::Compress(BinarySaver::SerializeToByteArray(record)); });
}

// The payload is compressed from the stream's own buffer (its zero fill added in place) straight
// into the file's bytes, after the outer layer's head.
template <typename Record>
std::vector<std::uint8_t> FileBytesOf(const Record& record) {
    return Serialised([&] {
        // Must outlive `payload`, which is a view into this writer's buffer.
        Nrbf::ByteWriter stream;
        WriteStream(record, stream);
        const std::span<const std::uint8_t> payload = stream.ZeroFilled();
        // Sized for the worst case, because the block's real size is known only after compressing.
        std::vector<std::uint8_t> file(OUTER_SIZE + LzfBlock::CompressBound(payload.size()));
        // The window starts after the head and is 28 bytes shorter than the buffer, so one byte is
        // still free behind even the largest block for the end marker.
        const std::size_t blockSize = LzfBlock::CompressInto(payload, std::span(file).subspan(OUTER_HEAD_SIZE, file.size() - OUTER_SIZE));
        // Written after the block because it stores the block's size.
        const auto head = OuterHead(blockSize);
        std::copy(head.begin(), head.end(), file.begin());
        file[OUTER_HEAD_SIZE + blockSize] = static_cast<std::uint8_t>(Nrbf::RecordType::MessageEnd);
        // Cuts off the unused part of the worst-case size: a block of 500 bytes puts the end
        // marker at index 527 and leaves 528 bytes.
        file.resize(OUTER_SIZE + blockSize);
        return file;
    });
}

template <typename Record>
void SaveRecord(const Record& record, const std::string& fileName) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = FileBytesOf(record);
    } catch (const std::exception& error) {
        Log::Error("BinarySaver::Save", "Save: Failed to serialize. Reason: {}", error.what());
        throw;
    }
    // Reached only with complete bytes, so a record that cannot be serialised leaves the disk
    // alone. A write failure is thrown without being logged here.
    WriteFile(fileName, bytes);
}

}  // namespace

void BinarySaver::SetLibraryName(std::string name) { LibraryNameSetting() = std::move(name); }

const std::string& BinarySaver::LibraryName() { return LibraryNameSetting(); }

void BinarySaver::SetAssetRoots(std::vector<std::string> roots) { AssetRoots() = std::move(roots); }

std::vector<std::uint8_t> BinarySaver::SerializeToByteArray(const LevelClass& level) { return Payload(level); }

std::vector<std::uint8_t> BinarySaver::SerializeToByteArray(const PlayerRecord& player) {
    return Payload(player);
}

LevelClass BinarySaver::DeserializeFromByteArray(std::span<const std::uint8_t> payload) {
    // Budgeted against the stream without its zero fill.
    std::size_t content = payload.size();
    while (content > 0 && payload[content - 1] == 0) --content;
    // With 1000 bytes of which the last 400 are zero, the budget is 600, while the reader still
    // gets the whole payload.
    return ReadPayload(payload, content);
}

std::vector<std::uint8_t> BinarySaver::GetBinary(const LevelClass& level) { return CompressRecord(level); }

std::vector<std::uint8_t> BinarySaver::GetBinary(const PlayerRecord& player) { return CompressRecord(player); }

LevelClass BinarySaver::GetObject(std::span<const std::uint8_t> block) {
    ExpandedBlock payload = Expand(block);
    // The budget follows the compressed size, not the size the block expands to.
    LevelClass level = ReadPayload(payload.bytes(), block.size());
    // Must come after the read, which works on a view of this buffer.
    LoadScratch::ForThisThread().Keep(std::move(payload));
    return level;
}

// Gives the layout that FileBytesOf writes, for a block that already exists.
std::vector<std::uint8_t> BinarySaver::WrapOuter(std::span<const std::uint8_t> block) {
    std::vector<std::uint8_t> file(block.size() + OUTER_SIZE);
    const auto head = OuterHead(block.size());
    std::copy(head.begin(), head.end(), file.begin());
    std::copy(block.begin(), block.end(), file.begin() + OUTER_HEAD_SIZE);
    file.back() = static_cast<std::uint8_t>(Nrbf::RecordType::MessageEnd);
    return file;
}

std::vector<std::uint8_t> BinarySaver::UnwrapOuter(std::span<const std::uint8_t> fileBytes) {
    try {
        const Nrbf::RecordIndex index = Nrbf::RecordIndex::Build(fileBytes);
        const Nrbf::RecordIndex::Object* root = index.Find(index.rootId());
        const auto type = index.TypeAt(root->at);
        const bool isArray = type == Nrbf::RecordType::BinaryArray || type == Nrbf::RecordType::ArraySinglePrimitive;
        // Array details are read only from array records; any other root keeps the default value
        // for the check below.
        const Nrbf::ArrayInfo array = isArray ? index.Array(root->at) : Nrbf::ArrayInfo{};
        if (!array.IsByteArray()) throw LevelFormatError("the outer stream's root is not a byte array");
        const auto bytes = fileBytes.subspan(array.elementsAt, array.count);
        // Copied, so the block does not depend on the file's bytes staying alive.
        return {bytes.begin(), bytes.end()};
    } catch (const Nrbf::NrbfError& error) {
        throw LevelFormatError(std::string("outer stream ") + error.what());
    }
}

std::vector<std::uint8_t> BinarySaver::ToFileBytes(const LevelClass& level) { return FileBytesOf(level); }

LevelClass BinarySaver::FromFileBytes(std::span<const std::uint8_t> fileBytes) {
    if (const auto block = CanonicalBlock(fileBytes)) return GetObject(*block);
    // The unwrapped bytes are a temporary that lives until GetObject has returned, which is long
    // enough for the view passed in.
    return GetObject(UnwrapOuter(fileBytes));
}

LevelClass BinarySaver::FromFileBytes(std::vector<std::uint8_t>&& fileBytes) {
    // Owning the bytes here is what allows them to be freed midway, before the record is built.
    std::vector<std::uint8_t> file = std::move(fileBytes);
    const auto canonical = CanonicalBlock(file);
    // For other arrangements the file's bytes are replaced by the block alone, so `block` below is
    // a view into `file` either way.
    if (!canonical) file = UnwrapOuter(file);
    const std::span<const std::uint8_t> block = canonical.value_or(std::span<const std::uint8_t>(file));
    // Noted now because `block` dangles once `file` is emptied.
    const std::size_t blockSize = block.size();
    ExpandedBlock payload = Expand(block);
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(file);
    LevelClass level = ReadPayload(payload.bytes(), blockSize);
    LoadScratch::ForThisThread().Keep(std::move(payload));
    return level;
}

void BinarySaver::Save(const LevelClass& level, const std::string& fileName) { SaveRecord(level, fileName); }

void BinarySaver::Save(const PlayerRecord& player, const std::string& fileName) { SaveRecord(player, fileName); }

std::vector<std::uint8_t> BinarySaver::ReadFile(const std::string& fileName) {
    std::error_code error;
    const fs::file_type type = fs::status(fileName, error).type();
    // Links are followed, so a link to a regular file passes.
    if (type != fs::file_type::regular) throw LevelFileError(fileName + " " + DescribeFileType(type));
    // Opened without blocking, so a pipe swapped in after the check cannot stall the read.
    const int descriptor = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) throw LevelFileError("cannot open " + fileName + ": " + std::strerror(errno));
    struct stat info {};
    std::vector<std::uint8_t> bytes;
    // Failures are collected here rather than thrown at once, so that every path from here on
    // reaches the single close below.
    std::string problem;
    // Asked of the open descriptor, since the path may name something else than it did at the
    // first check.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > MAX_FILE_SIZE) {
        problem = "is too large to be a level (" + std::to_string(info.st_size) + " bytes)";
    } else {
        // One read for the whole file; a second only when the file grew or the read came short.
        bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        // The spare byte keeps the buffer from being full when the size was right: 100 bytes land
        // in 101, nothing grows, and the next read returns 0 and ends the loop.
        std::size_t filled = 0;
        for (;;) {
            const ssize_t got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
            // A signal interrupted the call before any data came; the same read is tried again.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                problem = std::string("cannot be read: ") + std::strerror(errno);
                break;
            }
            if (got == 0) break;
            filled += static_cast<std::size_t>(got);
            // Checked against the bytes really read, because the file can grow after its size was
            // taken.
            if (filled > MAX_FILE_SIZE) {
                problem = "is too large to be a level";
                break;
            }
            // The buffer must have room before each read: a request for zero bytes returns 0 and
            // would pass for the end of the file.
            if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        }
        bytes.resize(filled);
    }
    ::close(descriptor);
    if (!problem.empty()) throw LevelFileError(fileName + " " + problem);
    return bytes;
}

std::optional<LevelClass> BinarySaver::Load(const std::string& fileName) {
    // A folder or other special file under this name also gives none rather than an error.
    if (!Exist(fileName)) return std::nullopt;
    try {
        // The temporary selects the overload that frees the file's bytes early. Exceptions other
        // than LevelFormatError pass through without a log line.
        return FromFileBytes(ReadFile(fileName));
    } catch (const LevelFormatError& error) {
        Log::Error("BinarySaver::Load", "Load: Failed to deserialize. Reason: {} ({})", error.what(), fileName);
        throw;
    }
}

// The path comes without extension: "levels/intro" is looked up as "<root>/levels/intro.lvl".
std::optional<std::string> BinarySaver::FindResource(const std::string& assetPath) {
    for (const auto& root : AssetRoots()) {
        const std::string candidate = root + "/" + assetPath + SHIPPED_LEVEL_EXTENSION;
        if (fs::is_regular_file(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<LevelClass> BinarySaver::LoadResources(const std::string& assetPath) {
    const auto file = FindResource(assetPath);
    if (!file) {
        Log::Error("BinarySaver::LoadResources", "shipped asset {} not found", assetPath);
        return std::nullopt;
    }
    try {
        return FromFileBytes(ReadFile(*file));
    } catch (const LevelFormatError& error) {
        Log::Error("BinarySaver::LoadResources", "Load: Failed to deserialize. Reason: {} ({})", error.what(), *file);
        throw;
    }
}

std::vector<std::string> BinarySaver::GetFiles(const std::string& directory, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code error;
    // A directory that cannot be opened yields no entries, so the result is empty instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && MatchesPattern(name, pattern)) names.push_back(name);
    }
    // Directory order is unspecified; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> BinarySaver::GetTextResources(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& root : AssetRoots()) {
        for (const auto& name : GetFiles(root + "/" + folder, std::string("*") + SHIPPED_LEVEL_EXTENSION)) {
            std::string asset = Combine(folder, fs::path(name).stem().string());
            // An asset found under several roots is listed once, at its first place. Names are
            // therefore sorted within each root's share, not across the whole list.
            if (std::find(names.begin(), names.end(), asset) == names.end()) names.push_back(std::move(asset));
        }
    }
    for (const auto& name : names) Log::Info("BinarySaver::GetTextResources", "{}", name);
    return names;
}

// A failed query counts as not existing.
bool BinarySaver::Exist(const std::string& fileName) {
    std::error_code error;
    return fs::is_regular_file(fileName, error);
}

void BinarySaver::Rename(const std::string& fileName, const std::string& newFileName) {
    if (!Exist(fileName)) return;
    std::error_code error;
    // Only the new name is resolved against the documents folder; `fileName` is used as given.
    const std::string target = pathForDocumentsFile(newFileName);
    // A move never replaces another file: renaming a level to the name of an existing one would
    // otherwise destroy that level.
    if (fs::exists(target, error) && !fs::equivalent(fileName, target, error)) {
        throw LevelFileError("cannot rename " + fileName + " to " + target + ": that file already exists");
    }
    // Also reached when both names already mean the same file, as with a change of letter case on
    // a file system that ignores case.
    fs::rename(fileName, target, error);
    if (error) throw LevelFileError("cannot rename " + fileName + " to " + target + ": " + error.message());
}

void BinarySaver::Delete(const std::string& fileName) {
    std::error_code error;
    // Removing a file that is not there sets no error, so deleting twice is harmless.
    fs::remove(fileName, error);
    if (error) throw LevelFileError("cannot delete " + fileName + ": " + error.message());
}

std::string BinarySaver::pathForDocumentsFile(const std::string& fileName) {
    if (fs::path(fileName).is_absolute()) return fileName;
    return Combine(Engine::PlatformPaths::documentsDirectory(), fileName);
}

std::string BinarySaver::Combine(const std::string& first, const std::string& second) {
    // An empty first piece must not add a slash, which would turn a relative path into an absolute
    // one.
    if (fs::path(second).is_absolute() || first.empty()) return second;
    if (first.back() == '/') return first + second;
    return first + "/" + second;
}

}  // namespace Vantoro::Level

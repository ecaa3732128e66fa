#pragma once
// Every file the game writes goes through here: written to a temporary file in the same folder,
// flushed, then renamed over the target, so a failure never destroys the previous file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vantoro::Engine {

// Returns false (and logs "AtomicFile::Write>> ...") when the file could not be written; `error`,
// when given, receives the reason. A new file gets the mode the umask allows (as 0666 would); a
// replaced file keeps its mode.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
// Copies a file that could not be read to "<path>.corrupt-<timestamp>" so the player's data is kept.
// Returns the new path, or empty on failure.
std::string KeepAside(const std::string& path);
// Whether a new file can be created in `folder` (the check before anything is written there).
bool CanCreateFilesIn(const std::string& folder, std::string& error);
// True for the names of the temporaries WriteFileAtomically makes ("<name>.tmp-XXXXXX").
bool IsAtomicTemporaryName(std::string_view fileName);
// Deletes the temporaries a killed writer left in `folder`. Only safe while no other process can
// be writing there (the data directory's lock). Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace Vantoro::Engine

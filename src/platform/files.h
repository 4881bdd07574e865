#pragma once
// Windows-style file names ("Pic\Menu.mrg", "dat\item3.dat") on a case-sensitive disk. A name is always
// resolved inside a root folder: backslashes and slashes both separate, each part matches whatever case
// exists on disk, and a name that is absolute or climbs out of the root with ".." is refused.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

namespace fs = std::filesystem;

// The path of an existing file or folder, or nothing when it does not exist or lies outside the root.
std::optional<fs::path> ResolveExisting(const fs::path& root, std::string_view windowsName);

// The path to create or write: existing folders are matched whatever their case, missing parts are taken
// as written. Nothing when the name would leave the root.
std::optional<fs::path> ResolveForWrite(const fs::path& root, std::string_view windowsName);

bool FileExists(const fs::path& root, std::string_view windowsName);

// False when the file cannot be opened or read completely.
bool ReadWholeFile(const fs::path& path, std::string& out);

// The one way the client writes a file: the bytes go to a new temporary file beside it, which is flushed
// to the disk and then renamed over the file. Whatever stops the process (kill -9, a crash, a lost
// machine) or the disk (full, read-only), the file is afterwards either the old one whole or the new one
// whole, never cut. A temporary that a stopped process left behind is removed by the next write of the
// same file. A file that is replaced keeps its permissions; a symbolic link keeps pointing at the file it
// names, which is the one replaced.
// False when any step failed: the old file is then untouched, the temporary is removed, and `error`
// (when given) reads "cannot write <path>: <the system's reason>". It never holds the bytes.
bool WriteWholeFile(const fs::path& path, std::string_view bytes, std::string* error = nullptr);

// The steps of WriteWholeFile, in their order.
enum class WriteStep { Create, Write, Sync, Rename };
// A fault for tests: called before each step with the file being replaced; a non-zero errno value makes
// that step fail as if the system had failed it with that error (ENOSPC for a full disk, EROFS for a
// read-only folder). A test that stops the process inside it shows what a kill at that step leaves.
// Empty (the default) in the client.
using WriteFault = std::function<int(WriteStep step, const fs::path& file)>;
void SetWriteFault(WriteFault fault);

// Creates the folders of a name inside the root (like "log" or "prlfile"); false when it cannot.
bool MakeFolders(const fs::path& root, std::string_view windowsName);

}  // namespace platform

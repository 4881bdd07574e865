#pragma once
// Windows-style file names ("Pic\Menu.mrg", "dat\item3.dat") on a case-sensitive disk. A name is always
// resolved inside a root folder: backslashes and slashes both separate, each part matches whatever case
// exists on disk, and a name that is absolute or climbs out of the root with ".." is refused.
#include <cstdint>
#include <filesystem>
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

// Whole-file helpers; false when the file cannot be opened or read completely.
bool ReadWholeFile(const fs::path& path, std::string& out);
bool WriteWholeFile(const fs::path& path, std::string_view bytes);

// Creates the folders of a name inside the root (like "log" or "prlfile"); false when it cannot.
bool MakeFolders(const fs::path& root, std::string_view windowsName);

}  // namespace platform

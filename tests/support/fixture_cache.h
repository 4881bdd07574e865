#pragma once
// Fixtures that the tests of one program write alike, written once per program run. The first call of a
// key runs the writer into an empty folder of the program's own cache (a temporary folder, removed when
// the program ends); that call and every later one copy the folder's files into the test's folder. They
// are copies, never links: a test that changes or replaces a fixture file leaves the next test's files
// as the writer made them.
#include <filesystem>
#include <functional>
#include <string>

namespace fixtures {

// How the cached files land in the test's folder.
enum class CachedPlacing {
    AsWritten,     // under the names the writer gave them (writers that join paths themselves)
    MatchingCase,  // each folder matched whatever its case already is there (writers that place their
                   // files as the client names them, through platform::ResolveForWrite)
};

// Writes under `root` what `write(folder)` writes under an empty folder. `key` names the writer and
// everything besides its code that its files depend on (keys, sizes, switches): one key always stands
// for the same files. A writer that throws leaves nothing cached and its error reaches the caller.
void WriteCached(const std::filesystem::path& root, const std::string& key,
                 const std::function<void(const std::filesystem::path&)>& write,
                 CachedPlacing placing = CachedPlacing::AsWritten);

}  // namespace fixtures

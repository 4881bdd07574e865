#include "support/fixture_cache.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

#include "base/errors.h"
#include "platform/files.h"

namespace fixtures {
namespace {

namespace fs = std::filesystem;

struct CachedSet {
    fs::path folder;
    std::vector<fs::path> folders;  // relative; empty ones the writer made are made again
    std::vector<fs::path> files;    // relative
};

fs::path MakeTempFolder(const fs::path& in, const char* stem) {
    std::string tmpl = (in / (std::string(stem) + "XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw InOutError("cannot make the fixture cache folder in " + in.string());
    return tmpl;
}

class FixtureCache {
public:
    ~FixtureCache() {
        // A forked child (a death test) shares the folder's name but not its ownership.
        if (folder_.empty() || owner_ != getpid()) return;
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Held while a set is written and copied; a writer may itself write cached sets.
    std::recursive_mutex lock;
    std::map<std::string, CachedSet> sets;

    // A new empty folder for one set. Each is made by mkdtemp, so a forked child that wrote a set into
    // the shared cache folder never hands its files to the parent.
    fs::path NewSetFolder() {
        if (folder_.empty()) {
            folder_ = MakeTempFolder(fs::temp_directory_path(), "ql_fixtures_");
            owner_ = getpid();
        }
        return MakeTempFolder(folder_, "set_");
    }

private:
    fs::path folder_;
    pid_t owner_ = 0;
};

FixtureCache& TheCache() {
    static FixtureCache cache;
    return cache;
}

CachedSet Collect(const fs::path& folder) {
    CachedSet set{folder, {}, {}};
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        const fs::path relative = e.path().lexically_relative(folder);
        if (e.is_symlink()) throw GeneralError("a cached fixture holds a link: " + relative.string());
        if (e.is_directory()) {
            set.folders.push_back(relative);
        } else if (e.is_regular_file()) {
            // A copy fills a file's holes: a sparse file (a size probe) is written by its test, not cached.
            struct stat st {};
            if (stat(e.path().c_str(), &st) == 0 && st.st_size > 4096 &&
                static_cast<uintmax_t>(st.st_blocks) * 512 < static_cast<uintmax_t>(st.st_size))
                throw GeneralError("a cached fixture holds a sparse file: " + relative.string());
            set.files.push_back(relative);
        } else {
            throw GeneralError("a cached fixture holds something other than files and folders: " + relative.string());
        }
    }
    return set;
}

fs::path Placed(const fs::path& root, const fs::path& relative, CachedPlacing placing) {
    if (placing == CachedPlacing::AsWritten) return root / relative;
    std::optional<fs::path> p = platform::ResolveForWrite(root, relative.generic_string());
    if (!p) throw InOutError("cannot place " + relative.generic_string() + " under " + root.string());
    return *p;
}

void CopySet(const CachedSet& set, const fs::path& root, CachedPlacing placing) {
    fs::create_directories(root);
    for (const fs::path& f : set.folders) fs::create_directories(Placed(root, f, placing));
    for (const fs::path& f : set.files) {
        const fs::path to = Placed(root, f, placing);
        fs::create_directories(to.parent_path());
        fs::copy_file(set.folder / f, to, fs::copy_options::overwrite_existing);
    }
}

}  // namespace

void WriteCached(const fs::path& root, const std::string& key, const std::function<void(const fs::path&)>& write,
                 CachedPlacing placing) {
    FixtureCache& cache = TheCache();
    std::lock_guard<std::recursive_mutex> hold(cache.lock);
    auto it = cache.sets.find(key);
    if (it == cache.sets.end()) {
        const fs::path folder = cache.NewSetFolder();
        try {
            write(folder);
            it = cache.sets.emplace(key, Collect(folder)).first;
        } catch (...) {
            std::error_code ec;
            fs::remove_all(folder, ec);
            throw;
        }
    }
    CopySet(it->second, root, placing);
}

}  // namespace fixtures

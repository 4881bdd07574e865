#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

// Splits into parts; refuses absolute names, drive letters and any part that climbs out.
std::optional<std::vector<std::string>> SplitName(std::string_view name) {
    std::vector<std::string> parts;
    if (!name.empty() && (name.front() == '\\' || name.front() == '/')) return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;
    std::string cur;
    auto flush = [&]() -> bool {
        if (cur.empty() || cur == ".") {
            cur.clear();
            return true;
        }
        if (cur == "..") return false;
        parts.push_back(cur);
        cur.clear();
        return true;
    };
    for (char c : name) {
        if (c == '\0') return std::nullopt;
        if (c == '\\' || c == '/') {
            if (!flush()) return std::nullopt;
        } else {
            cur.push_back(c);
        }
    }
    if (!flush()) return std::nullopt;
    return parts;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

char LowerByte(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string Lowered(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), LowerByte);
    return out;
}

// A folder's names by their lower-case form, as read once. The game asks for hundreds of names whose case
// differs from the disk's at start-up alone, each a pass over its whole folder: a listing is read again
// only when the folder's modification time moved (every entry made, removed or renamed moves it).
struct Listing {
    timespec modified{};
    std::unordered_map<std::string, std::string> byLower;  // the first entry of each lower-case name
};

std::mutex listingsLock;
std::unordered_map<std::string, Listing> listings;

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A listing is kept only for a folder last changed a while before it was read: a change made within the
// same tick of the file system's clock as the listing would leave the folder's time as it was. Local Linux
// file systems stamp times from the kernel's coarse clock (a tick of a few milliseconds) to the nanosecond,
// so a folder is settled a few ticks after its last change, and a client started right after its data was
// unpacked or updated keeps its listings from the first frame. Any other file system (two seconds apart
// on FAT, another machine's clock over a network, a user-space one's own) gets seconds.
constexpr long long FineSettledNs = 50'000'000;
constexpr long long CoarseSettledNs = 3'000'000'000;

long long SettledNs(const fs::path& folder) {
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0) return CoarseSettledNs;
    switch (static_cast<unsigned long>(info.f_type)) {
    case EXT4_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
        return FineSettledNs;
    default:
        return CoarseSettledNs;
    }
}

long long Ns(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// The entry of folder whose name matches part: the exact name first, else any case.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& part) {
    std::error_code ec;
    fs::path exact = folder / part;
    if (fs::exists(exact, ec)) return exact;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    const std::string key = folder.string();
    const std::string lower = Lowered(part);
    {
        std::lock_guard<std::mutex> hold(listingsLock);
        if (auto it = listings.find(key); it != listings.end() && SameTime(it->second.modified, info.st_mtim)) {
            auto name = it->second.byLower.find(lower);
            if (name == it->second.byLower.end()) return std::nullopt;
            return folder / name->second;
        }
    }
    Listing listing;
    listing.modified = info.st_mtim;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!found && SameIgnoringCase(name, part)) found = it->path();
        listing.byLower.try_emplace(Lowered(name), std::move(name));
    }
    timespec now{};
    if (!ec && clock_gettime(CLOCK_REALTIME, &now) == 0 && Ns(now) - Ns(info.st_mtim) > SettledNs(folder)) {
        std::lock_guard<std::mutex> hold(listingsLock);
        listings[key] = std::move(listing);
    }
    return found;
}

}  // namespace

std::optional<fs::path> ResolveExisting(const fs::path& root, std::string_view windowsName) {
    auto parts = SplitName(windowsName);
    if (!parts) return std::nullopt;
    fs::path cur = root.empty() ? fs::path(".") : root;
    for (const auto& part : *parts) {
        auto next = FindEntry(cur, part);
        if (!next) return std::nullopt;
        cur = *next;
    }
    return cur;
}

std::optional<fs::path> ResolveForWrite(const fs::path& root, std::string_view windowsName) {
    auto parts = SplitName(windowsName);
    if (!parts) return std::nullopt;
    fs::path cur = root.empty() ? fs::path(".") : root;
    bool matching = true;
    for (const auto& part : *parts) {
        if (matching) {
            if (auto next = FindEntry(cur, part)) {
                cur = *next;
                continue;
            }
            matching = false;
        }
        cur /= part;
    }
    return cur;
}

bool FileExists(const fs::path& root, std::string_view windowsName) {
    auto p = ResolveExisting(root, windowsName);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

bool ReadWholeFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0);
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), size);
    return static_cast<std::streamoff>(in.gcount()) == size;
}

namespace {

WriteFault& Fault() {
    static WriteFault fault;
    return fault;
}

int InjectedError(WriteStep step, const fs::path& file) { return Fault() ? Fault()(step, file) : 0; }

// Closes the temporary on every way out of the write.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Get() const { return fd_; }
    // Closing can be where a delayed write reports a full disk.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// The temporary beside the file: a name no other writer (another client on the same folder, an earlier
// write of this one) is using, made exclusively. -1 with errno when it cannot be made.
int CreateTemporary(const fs::path& target, fs::path& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target;
        temp += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".new";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Temporaries of this file that a writer stopped before its rename (kill -9, a crash) left beside it:
// "<name>.<pid>-<n>.new" whose process is gone. The next write of the same file removes them.
void RemoveStaleTemporaries(const fs::path& target) {
    const std::string prefix = target.filename().string() + ".";
    constexpr std::string_view Suffix = ".new";
    std::vector<fs::path> stale;
    std::error_code ec;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + Suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            !name.ends_with(Suffix))
            continue;
        const std::string_view middle(name.data() + prefix.size(), name.size() - prefix.size() - Suffix.size());
        const size_t dash = middle.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash > 9) continue;
        pid_t pid = 0;
        for (char c : middle.substr(0, dash)) {
            if (c < '0' || c > '9') pid = -1;
            if (pid >= 0) pid = pid * 10 + (c - '0');
        }
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        stale.push_back(it->path());
    }
    for (const fs::path& p : stale) fs::remove(p, ec);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteWholeFile(const fs::path& path, std::string_view bytes, std::string* error) {
    std::error_code ec;
    // A link keeps naming its file: the file it points at is the one replaced.
    fs::path target = path;
    if (fs::is_symlink(path, ec))
        if (fs::path real = fs::canonical(path, ec); !ec) target = real;
    fs::path temp;
    auto fail = [&](int err) {
        if (!temp.empty()) ::unlink(temp.c_str());
        if (error) *error = "cannot write " + path.string() + ": " + std::generic_category().message(err);
        return false;
    };

    if (int e = InjectedError(WriteStep::Create, target)) return fail(e);
    OpenFile file(CreateTemporary(target, temp));
    if (file.Get() < 0) {
        const int e = errno;
        temp.clear();
        return fail(e);
    }
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(file.Get(), old.st_mode & 07777);

    if (int e = InjectedError(WriteStep::Write, target)) return fail(e);
    if (!WriteAll(file.Get(), bytes)) return fail(errno);

    // The bytes are on the disk before the name points at them, so even a lost machine finds one whole file.
    if (int e = InjectedError(WriteStep::Sync, target)) return fail(e);
    // (A file system that cannot sync at all says EINVAL; the rename still makes the swap whole.)
    if ((::fsync(file.Get()) != 0 && errno != EINVAL) || file.Close() != 0) return fail(errno);

    if (int e = InjectedError(WriteStep::Rename, target)) return fail(e);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
    RemoveStaleTemporaries(target);
    // The new name reaches the disk with its folder; the file is whole whether or not this succeeds.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void SetWriteFault(WriteFault fault) { Fault() = std::move(fault); }

bool MakeFolders(const fs::path& root, std::string_view windowsName) {
    auto p = ResolveForWrite(root, windowsName);
    if (!p) return false;
    std::error_code ec;
    fs::create_directories(*p, ec);
    return fs::is_directory(*p, ec);
}

}  // namespace platform

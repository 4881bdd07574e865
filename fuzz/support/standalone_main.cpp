// Runs a fuzz target without libFuzzer, so CI can build every harness under the ordinary sanitizers and
// run it over its seeds: each file of the given folders (or the given files) goes to
// LLVMFuzzerTestOneInput once, then a fixed number of seeded mutations of those files. The flags are
// the libFuzzer ones that mean the same here:
//   fuzz_x [-seed=N] [-runs=N] [-max_total_time=S] [-max_len=N] <folder or file>...
// A crash keeps the input that caused it as crash-<target>-<hash> in the working folder, as libFuzzer
// would, so it can be replayed with either runner. No input file at all is an error: a target without
// seeds would pass without testing anything.
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifdef QL_FUZZ_REGISTRY
// One program for all the targets (CI links it once instead of once per target): each harness was
// compiled with its entry points renamed to ql_fuzz_<target> and ql_fuzz_init_<target>, and the first
// argument names the target to run.
#define QL_FUZZ_TARGET(name)                                               \
    extern "C" int ql_fuzz_##name(const uint8_t* data, size_t size);      \
    extern "C" __attribute__((weak)) int ql_fuzz_init_##name(int* argc, char*** argv);
#include QL_FUZZ_REGISTRY
#undef QL_FUZZ_TARGET
namespace {
struct FuzzTarget {
    const char* name;
    int (*test)(const uint8_t*, size_t);
    int (*init)(int*, char***);
};
const FuzzTarget kFuzzTargets[] = {
#define QL_FUZZ_TARGET(name) {#name, ql_fuzz_##name, ql_fuzz_init_##name},
#include QL_FUZZ_REGISTRY
#undef QL_FUZZ_TARGET
};
int (*LLVMFuzzerTestOneInput)(const uint8_t*, size_t) = nullptr;
int (*LLVMFuzzerInitialize)(int*, char***) = nullptr;
}  // namespace
#else
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
#endif
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)(void));

namespace {

using Bytes = std::vector<uint8_t>;

// What runs now, for the crash report. Set before each input; read only when the process dies.
const char* g_target = "fuzz";
const char* g_source = "";      // the file, or the file a mutation started from
const uint8_t* g_data = nullptr;
size_t g_size = 0;
bool g_mutated = false;

void WriteText(const char* text) {
    ssize_t ignored = ::write(2, text, std::strlen(text));
    (void)ignored;
}

// Only calls that are safe in a signal handler: the input may have broken the heap.
void SaveCrashInput() {
    static bool saved = false;
    if (saved) return;
    saved = true;
    WriteText("\n==fuzz driver== crashed on ");
    WriteText(g_mutated ? "a mutation of " : "");
    WriteText(g_source);
    WriteText("\n");
    if (!g_mutated || !g_data) return;
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < g_size; ++i) hash = (hash ^ g_data[i]) * 1099511628211ull;
    char name[256] = "crash-";
    size_t at = std::strlen(name);
    for (const char* c = g_target; *c && at < 200; ++c) name[at++] = *c;
    name[at++] = '-';
    for (int shift = 60; shift >= 0; shift -= 4) name[at++] = "0123456789abcdef"[(hash >> shift) & 15];
    name[at] = '\0';
    int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    for (size_t done = 0; done < g_size;) {
        ssize_t n = ::write(fd, g_data + done, g_size - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    WriteText("==fuzz driver== input written to ");
    WriteText(name);
    WriteText("\n");
}

void OnSignal(int sig) {
    SaveCrashInput();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// GCC links each sanitizer as its own shared runtime with its own death callback: UBSan's is reached
// only through its own library, not through the symbol the program binds to.
int AddDeathCallback(dl_phdr_info* info, size_t, void*) {
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, "san.so")) return 0;
    if (void* lib = ::dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD)) {
        if (void* set = ::dlsym(lib, "__sanitizer_set_death_callback"))
            reinterpret_cast<void (*)(void (*)(void))>(set)(SaveCrashInput);
        ::dlclose(lib);
    }
    return 0;
}

void InstallCrashReports() {
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SaveCrashInput);
    ::dl_iterate_phdr(AddDeathCallback, nullptr);
    // The sanitizers report memory faults themselves; a failed check (__builtin_trap) and an uncaught
    // exception (abort) are left to us.
    std::vector<int> signals{SIGILL, SIGABRT, SIGTRAP};
    if (!__sanitizer_set_death_callback) signals.insert(signals.end(), {SIGSEGV, SIGBUS, SIGFPE});
    for (int sig : signals) ::signal(sig, OnSignal);
}

void Run(const Bytes& input, const char* source, bool mutated) {
    // An allocation of exactly the input's size, so a read one past the end is caught.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[std::max<size_t>(input.size(), 1)]);
    std::copy(input.begin(), input.end(), copy.get());
    g_source = source, g_data = copy.get(), g_size = input.size(), g_mutated = mutated;
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : copy.get(), input.size());
    g_data = nullptr;
}

struct Seed {
    std::string path;
    Bytes bytes;
};

void Collect(const std::filesystem::path& where, std::vector<Seed>& seeds) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(where, ec)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(where, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else if (std::filesystem::is_regular_file(where, ec)) {
        files.push_back(where);
    }
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.push_back({file.string(), Bytes(std::istreambuf_iterator<char>(in), {})});
    }
}

// splitmix64: the same seed gives the same mutations on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }

private:
    uint64_t state_;
};

// Values where size and offset checks tend to be off by one, written little-endian as the formats are.
constexpr uint32_t Interesting[] = {0, 1, 2, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000,
                                    0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 16, 64, 255, 4096};

void Mutate(Bytes& b, const std::vector<Seed>& seeds, Random& rnd, size_t maxLen) {
    const int steps = 1 + static_cast<int>(rnd.Below(4));
    for (int s = 0; s < steps; ++s) {
        const size_t at = rnd.Below(b.size());
        switch (rnd.Below(b.empty() ? 1 : 8) + (b.empty() ? 5 : 0)) {
        case 0: b[at] ^= static_cast<uint8_t>(1u << rnd.Below(8)); break;
        case 1: b[at] = static_cast<uint8_t>(rnd.Next()); break;
        case 2: b[at] = static_cast<uint8_t>(b[at] + 1 + rnd.Below(8) - 4); break;
        case 3: {
            const uint32_t v = rnd.Below(4) ? Interesting[rnd.Below(std::size(Interesting))]
                                            : static_cast<uint32_t>(b.size() - rnd.Below(3));
            const size_t width = rnd.Below(2) ? 4 : 2;
            for (size_t i = 0; i < width && at + i < b.size(); ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
            break;
        }
        case 4: b.erase(b.begin() + static_cast<ptrdiff_t>(at),
                        b.begin() + static_cast<ptrdiff_t>(std::min(b.size(), at + 1 + rnd.Below(16))));
            break;
        case 5: {
            Bytes more(1 + rnd.Below(8));
            for (uint8_t& c : more) c = static_cast<uint8_t>(rnd.Next());
            b.insert(b.begin() + static_cast<ptrdiff_t>(std::min(at, b.size())), more.begin(), more.end());
            break;
        }
        case 6: {  // a piece of this or another seed over this one
            const Bytes& from = seeds[rnd.Below(seeds.size())].bytes;
            if (from.empty()) break;
            const size_t start = rnd.Below(from.size()), n = std::min(from.size() - start, 1 + rnd.Below(32));
            for (size_t i = 0; i < n && at + i < b.size(); ++i) b[at + i] = from[start + i];
            break;
        }
        default: b.resize(at); break;  // cut short
        }
    }
    if (b.size() > maxLen) b.resize(maxLen);
}

bool Flag(std::string_view arg, std::string_view name, long long& value) {
    if (arg.size() <= name.size() + 2 || arg.substr(0, name.size() + 2) != "-" + std::string(name) + "=") return false;
    value = std::atoll(std::string(arg.substr(name.size() + 2)).c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    g_target = std::strrchr(argv[0], '/') ? std::strrchr(argv[0], '/') + 1 : argv[0];
#ifdef QL_FUZZ_REGISTRY
    for (const FuzzTarget& t : kFuzzTargets)
        if (argc > 1 && std::strcmp(argv[1], t.name) == 0)
            g_target = t.name, LLVMFuzzerTestOneInput = t.test, LLVMFuzzerInitialize = t.init;
    if (!LLVMFuzzerTestOneInput) {
        std::fprintf(stderr, "usage: %s <target> [-seed=N] [-runs=N] [-max_total_time=S] [-max_len=N] <folder or file>...\ntargets:", g_target);
        for (const FuzzTarget& t : kFuzzTargets) std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    argv[1] = argv[0];
    ++argv, --argc;
#endif
    long long seed = 1, runs = 0, maxTime = 0, maxLen = 0;
    std::vector<std::string> places;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (Flag(a, "seed", seed) || Flag(a, "runs", runs) || Flag(a, "max_total_time", maxTime) ||
            Flag(a, "max_len", maxLen))
            continue;
        if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "%s: ignoring %s\n", g_target, argv[i]);
            continue;
        }
        places.emplace_back(a);
    }
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    InstallCrashReports();

    std::vector<Seed> seeds;
    for (const auto& p : places) Collect(p, seeds);
    if (seeds.empty()) {
        std::fprintf(stderr, "%s: no seed files in", g_target);
        for (const auto& p : places) std::fprintf(stderr, " %s", p.c_str());
        std::fprintf(stderr, "\n(commit some to fuzz/corpus/%s/ or have ql-datakit --seeds write them)\n", g_target);
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    Run({}, "the empty input", false);
    for (const Seed& s : seeds) Run(s.bytes, s.path.c_str(), false);

    size_t longest = 0;
    for (const Seed& s : seeds) longest = std::max(longest, s.bytes.size());
    const size_t limit = maxLen > 0 ? static_cast<size_t>(maxLen) : std::max<size_t>(4096, longest + longest / 4);
    Random rnd(static_cast<uint64_t>(seed));
    long long done = 0;
    for (; done < runs; ++done) {
        if (maxTime > 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(maxTime)) break;
        const Seed& from = seeds[static_cast<size_t>(done) % seeds.size()];
        Bytes input = from.bytes;
        Mutate(input, seeds, rnd, limit);
        Run(input, from.path.c_str(), true);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu seed files and %lld of %lld mutations (seed %lld) passed in %.1f s%s\n", g_target,
                seeds.size(), done, runs, seed, seconds, done < runs ? ", stopped by -max_total_time" : "");
    return 0;
}

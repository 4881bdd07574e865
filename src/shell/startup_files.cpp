/*
 * Reads the small settings and checks the files a start depends on, turns memory sizes into cache
 * budgets, swaps in a new updater and writes two flags back at shutdown. Files are looked up
 * through the platform's Resolve calls, and a missing one gives 0, defaults or false. Other.dat
 * makes a round trip: OtherDatBytes builds the two bytes that ReadOtherDat takes apart. A memory
 * budget takes two steps, MemoryTier and then BudgetsForMemoryTier.
 */
#include "shell/startup_files.h"

#include <system_error>

#include "base/filelog.h"
#include "base/texthelpers.h"
#include "platform/files.h"
#include "platform/ini.h"

namespace fs = std::filesystem;

int32_t ReadLanguageType(const fs::path& dataRoot) {
    auto file = platform::ResolveExisting(dataRoot, "version\\XanqVer.ini");
    if (!file) return 0;
    platform::IniFile ini;
    if (!ini.Load(*file)) return 0;
    const int64_t v = ini.ReadInteger("LanguageType", "Type", 0);
    // The value is held in 64 bits so that 4294967298 gives 0 here; narrowed, it would become 2
    // and select the alternative agreement.
    return (v < INT32_MIN || v > INT32_MAX) ? 0 : static_cast<int32_t>(v);
}

std::string AgreementFileName(int32_t languageType) { return languageType == 2 ? "agrees_gat.dat" : "agrees.dat"; }
std::string LoginBackgroundFileName(int32_t languageType) {
    return languageType == 2 ? "backpic_gat.jpg" : "backpic.jpg";
}

OtherDat ReadOtherDat(std::string_view bytes) {
    OtherDat d;
    // The first byte is filtered and the second stored as it comes: the bytes 7, 5 give fullScreen
    // 0 and autoReconnect 5.
    if (!bytes.empty() && (uint8_t(bytes[0]) == 0 || uint8_t(bytes[0]) == 1)) d.fullScreen = uint8_t(bytes[0]);
    if (bytes.size() >= 2) d.autoReconnect = uint8_t(bytes[1]);
    return d;
}

OtherDat ReadOtherDatFile(const fs::path& programRoot) {
    auto file = platform::ResolveExisting(programRoot, "Other.dat");
    std::string bytes;
    if (!file || !platform::ReadWholeFile(*file, bytes)) return {};
    return ReadOtherDat(bytes);
}

std::string OtherDatBytes(uint8_t fullScreen, int32_t option80) {
    std::string out(2, '\0');
    out[0] = char(fullScreen ? 1 : 0);
    // With full screen on, option80 = -1 gives the bytes 1, 1 and option80 = 0 gives 1, 0.
    out[1] = (option80 == 0 || option80 == 1) ? char(option80) : out[0];
    return out;
}

bool WriteOtherDatFile(const fs::path& programRoot, uint8_t fullScreen, int32_t option80) {
    auto file = platform::ResolveForWrite(programRoot, "Other.dat");
    // Logged as it stands when ResolveForWrite gives no path; WriteWholeFile gets the same string
    // for its own reason.
    std::string error = "cannot write Other.dat: outside the program folder";
    if (file && platform::WriteWholeFile(*file, OtherDatBytes(fullScreen, option80), &error)) return true;
    TryLogError(error);
    return false;
}

const ExpansionFile ExpansionFiles[2] = {
    {"role\\npc31.mrg", 36'000'000},
    {"role\\npc32.mrg", 30'000'000},
};

fs::path ExpansionFolder(const fs::path& programFolder) {
    fs::path p = programFolder;
    // For /games/client/ this only drops the separator; without it the result would be
    // /games/client/share instead of /games/share.
    if (!p.has_filename()) p = p.parent_path();  // a trailing separator
    return p.parent_path() / "share";
}

bool CheckExpansionFiles(const fs::path& programFolder) {
    const fs::path share = ExpansionFolder(programFolder);
    for (const ExpansionFile& f : ExpansionFiles) {
        auto file = platform::ResolveExisting(share, f.name);
        std::error_code ec;
        if (!file) return false;
        const uintmax_t size = fs::file_size(*file, ec);
        // ec must be tested too: on an error file_size returns the largest uintmax_t, which would
        // pass the size test. A file of exactly the minimum size is accepted.
        if (ec || size < f.minimumSize) return false;
    }
    return true;
}

// The limits are exclusive: 150,000 KiB is still tier 2, 150,001 is tier 3.
int32_t MemoryTier(uint64_t kib) {
    if (kib > 150'000) return 3;
    if (kib > 80'000) return 2;
    if (kib > 50'000) return 1;
    return 0;
}

int32_t VideoTier(uint64_t kib) {
    if (kib > 6'300) return 2;
    if (kib > 2'400) return 1;
    return 0;
}

MemoryBudgets BudgetsForMemoryTier(int32_t tier) {
    constexpr int64_t MiB = 1 << 20;
    static constexpr MemoryBudgets Table[4] = {
        {4 * MiB, 4 * MiB, 4 * MiB, 8 * MiB, 1'000'000},
        {5 * MiB, 5 * MiB, 4 * MiB, 10 * MiB, 2'000'000},
        {6 * MiB, 5 * MiB, 5 * MiB, 16 * MiB, 4'000'000},
        {10 * MiB, 10 * MiB, 10 * MiB, 30 * MiB, 4'000'000},
    };
    // Keeps the index inside the four rows: -5 uses row 0, 9 uses row 3.
    if (tier < 0) tier = 0;
    if (tier > 3) tier = 3;
    return Table[tier];
}

bool InstallUpdate(const fs::path& programRoot) {
    static const char* const Pictures[] = {"BISP", "BUpdate", "ConD", "ConU", "FUD", "FUU",
                                           "LGD",  "LGU",     "SGD",  "SGU",  "SUD", "SUU"};
    try {
        // The pictures are checked before a file is touched, so a missing one leaves Update.exe
        // and Update.b97 as they were.
        for (const char* name : Pictures)
            if (!platform::FileExists(programRoot, std::string("ftp\\") + name + ".bmp")) return false;
        auto fresh = platform::ResolveExisting(programRoot, "Update.b97");
        if (!fresh) return false;
        std::error_code ec;
        if (auto old = platform::ResolveExisting(programRoot, "Update.exe")) {
            if (!fs::remove(*old, ec) || ec) return false;
        }
        fs::rename(*fresh, fresh->parent_path() / "Update.exe", ec);
        return !ec;
    } catch (...) {
        return false;
    }
}

// XOR undoes itself, so the same call with the same key also scrambles a line.
std::string UnscrambleAgreementLine(std::string_view line, uint8_t key) { return XorBytes(line, key); }

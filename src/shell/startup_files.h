#pragma once
// The small files and facts the start-up reads before the first frame, and the shutdown's Other.dat.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// version\XanqVer.ini [LanguageType] Type under the data folder; 0 when the file or key is missing.
// Type 2 selects the alternative agreement file and login background.
int32_t ReadLanguageType(const std::filesystem::path& dataRoot);
std::string AgreementFileName(int32_t languageType);        // agrees_gat.dat for 2, else agrees.dat
std::string LoginBackgroundFileName(int32_t languageType);  // backpic_gat.jpg for 2, else backpic.jpg

// Other.dat in the program folder: the full-screen flag and the automatic-reconnection flag of the last
// shutdown. Values other than 0 and 1 in the first byte leave windowed; a one-byte file reads the second
// as 0; a missing file reads both as 0.
struct OtherDat {
    uint8_t fullScreen = 0;
    uint8_t autoReconnect = 0;
};
OtherDat ReadOtherDat(std::string_view bytes);
OtherDat ReadOtherDatFile(const std::filesystem::path& programRoot);
// The two bytes the shutdown writes: the full-screen flag, then option 80 when the options object
// exists and holds 0 or 1 (pass a negative value when it does not), else the first byte again.
std::string OtherDatBytes(uint8_t fullScreen, int32_t option80);
// Writes them whole (the old file stays whole when it cannot); a failure is written to the error log with
// the path and the reason, and gives false.
bool WriteOtherDatFile(const std::filesystem::path& programRoot, uint8_t fullScreen, int32_t option80);

// The expansion archives in share\ beside the program folder, with their minimum sizes.
struct ExpansionFile {
    const char* name;
    uint64_t minimumSize;
};
extern const ExpansionFile ExpansionFiles[2];
// share\ is the sibling of the program folder whatever the program folder is called: the check goes
// to the parent by path components, not by cutting a fixed number of characters off the path.
std::filesystem::path ExpansionFolder(const std::filesystem::path& programFolder);
bool CheckExpansionFiles(const std::filesystem::path& programFolder);

// Tiers of the cache budgets: memory from the installed memory in KiB (0..3), video from the free
// video memory in KiB (0..2).
int32_t MemoryTier(uint64_t installedKiB);
int32_t VideoTier(uint64_t freeVideoKiB);
struct MemoryBudgets {
    int64_t bodyFrames, equipmentLayers, figures, pictureCache, uiPixels;
};
MemoryBudgets BudgetsForMemoryTier(int32_t tier);

// The self-update swap: when every button picture of ftp\ and Update.b97 exist, Update.b97 replaces
// Update.exe. Errors end it quietly; returns whether the swap happened.
bool InstallUpdate(const std::filesystem::path& programRoot);

// The agreement file's lines are scrambled byte by byte with a one-byte key.
std::string UnscrambleAgreementLine(std::string_view line, uint8_t key);

#pragma once
// The program's version text and a few facts of the host it runs on.
#include <cstdint>
#include <string>

// The program's version text and four unused numbers; the main window fills the text at start.
struct TFileVersionRecord {
    std::string text;
    uint32_t reserved[4] = {0, 0, 0, 0};
};
extern TFileVersionRecord TFileVersion;
// The version of this client build, sent at login; the practice server knows it too.
extern const char* const ClientFileVersion;
// The version text of the program's own file (built into the program; ProgramFileName() names it);
// empty for any other file.
std::string GetFileVersionText(const std::string& fileName);
std::string ProgramFileName();
// The client runs on no Windows version: 0, as when the version cannot be read.
inline int GetWindowsVersionCode() { return 0; }

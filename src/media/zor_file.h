#pragma once
// Archives (.mrg files: many named entries in one file) and the two folders every file name is resolved
// against. DataRoot holds the game data, ProgramRoot the program's own files; both are set once at start
// (ResolveRoots), before any module reads or writes a data file.
//
// Archive layout, little-endian, no padding:
//   int32 N, int32 L, N index records of 13 bytes (int32 size, int32 offset from the data area,
//   int32 cursor, 1 reserved byte), L bytes of names (one per line, in ascending case-insensitive order),
//   then the data area.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---- roots -------------------------------------------------------------------------------------------

// Both end with '/'. Empty until ResolveRoots or SetRoots ran.
const std::string& DataRoot();
const std::string& ProgramRoot();

// The data folders an older installation kept beside the program; MigrateDataFolders moves them.
extern const char* const MovedDataFolders[11];

// Sets the roots from the folder of the running program: when its upper-cased text contains "VIZUD",
// the data lives in the sibling "share" folder and the program's files in "vizud"; otherwise both are the
// program folder itself. Existing folders are matched whatever the case of their names on disk.
void ResolveRoots(std::string_view programFolder);
// Tests and tools point the roots at folders of their own.
void SetRoots(const std::filesystem::path& dataRoot, const std::filesystem::path& programRoot);

// Moves the data folders of an older layout from ProgramRoot into DataRoot (only when ProgramRoot is a
// "vizud" folder). Reports nothing; a file whose copy cannot be verified stays where it was.
void MigrateDataFolders();
// Moves the files (names of three or more characters) of oldFolder into DataRoot/folderName, which must
// exist; then removes oldFolder when it became empty. Returns the number of files moved.
int MoveFolderFiles(const std::filesystem::path& oldFolder, std::string_view folderName);

// A data file name, Windows style, either relative ("dat\item3.dat") or with DataRoot in front, as a path
// on disk inside DataRoot. Nothing when it does not exist (or would leave the root).
std::optional<std::filesystem::path> ResolveDataPath(std::string_view name);
std::optional<std::filesystem::path> ResolveDataPathForWrite(std::string_view name);

// The key archive names are compared and sorted by: ASCII letters folded to lower case, double-byte GBK
// characters kept as they are (their trail bytes may look like letters).
std::string FoldArchiveName(std::string_view name);

// ---- archives ----------------------------------------------------------------------------------------

class Tzor_MrgFile {
public:
    // Opens the archive read-only. The path is taken under DataRoot unless it already holds DataRoot.
    // A missing archive opens as an empty one (nothing is written to disk). Throws InOutError when the
    // file cannot be opened or its index and names run past its end, GeneralError on a repeated name.
    explicit Tzor_MrgFile(std::string_view path);
    // An archive held in memory (fixtures, fuzzing); same checks as a file.
    static std::unique_ptr<Tzor_MrgFile> FromBytes(std::string bytes, std::string name = "<memory>");
    ~Tzor_MrgFile();
    Tzor_MrgFile(const Tzor_MrgFile&) = delete;
    Tzor_MrgFile& operator=(const Tzor_MrgFile&) = delete;

    // Entry number of the name, ignoring case; -1 when absent or when the name has no index record.
    int32_t IndexOf(std::string_view name) const;
    // Size of the entry; -1 for an invalid entry (out of range, or one whose bytes lie outside the file).
    int32_t EntrySize(int32_t entry) const;
    // Read position inside the entry; -1 for an invalid entry.
    int32_t Tell(int32_t entry) const;
    // Reads count bytes from offset inside the entry and leaves the entry's cursor after them; returns
    // count, or 0 for an invalid entry. A read may run past the entry into the following bytes of the file
    // (the caller sizes the buffer); one that runs past the end of the file throws InOutError and leaves
    // the cursor where it was.
    int32_t ReadAt(int32_t entry, void* buffer, int32_t count, int32_t offset);
    // Reads count bytes at the entry's cursor and moves it on; 0 for an invalid entry.
    int32_t Read(int32_t entry, void* buffer, int32_t count);
    // Reads the whole entry (EntrySize bytes) into buffer; returns the size, 0 for an invalid entry.
    int32_t ReadEntry(int32_t entry, void* buffer);
    // The whole entry as bytes; empty for an invalid entry.
    std::string ReadEntry(int32_t entry);
    // Sets the entry's cursor to offset inside it; an invalid entry does nothing.
    void SeekEntry(int32_t entry, int32_t offset);

    int32_t EntryCount() const { return entryCount_; }
    int32_t DataStart() const { return static_cast<int32_t>(dataStart_); }
    // Names in the order of the name block.
    const std::vector<std::string>& Names() const { return names_; }
    const std::string& Path() const { return path_; }

private:
    struct IndexRecord {
        int32_t size = 0;
        int32_t offset = 0;
        int64_t cursor = 0;  // absolute position in the archive
        bool valid = false;
    };
    Tzor_MrgFile() = default;
    void Load();
    bool Valid(int32_t entry) const;
    // Reads count bytes at an absolute position; throws InOutError when they are not all there.
    void ReadBytes(int64_t pos, void* buffer, int64_t count);

    std::FILE* file_ = nullptr;
    std::string memory_;  // the archive's bytes when it is not a file
    int64_t fileSize_ = 0;
    int32_t entryCount_ = 0;
    int32_t nameLength_ = 0;
    int64_t dataStart_ = 8;
    std::vector<IndexRecord> index_;
    std::vector<std::string> names_;
    std::vector<std::pair<std::string, int32_t>> sortedKeys_;  // folded name -> position in the block
    std::string path_;
};

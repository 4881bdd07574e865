#include "media/zor_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include "base/bytes.h"
#include "base/errors.h"
#include "platform/files.h"

namespace fs = std::filesystem;

// ---- roots -------------------------------------------------------------------------------------------

namespace {

std::string& DataRootSlot() {
    static std::string root;
    return root;
}
std::string& ProgramRootSlot() {
    static std::string root;
    return root;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string WithSlash(std::string s) {
    if (s.empty() || (s.back() != '/' && s.back() != '\\')) s.push_back('/');
    return s;
}

// The folder as it exists on disk whatever the case of its last part; as written when it does not exist.
std::string MatchFolderCase(const std::string& prefix, std::string_view name) {
    if (auto found = platform::ResolveExisting(prefix.empty() ? fs::path(".") : fs::path(prefix), name)) {
        std::error_code ec;
        if (fs::is_directory(*found, ec)) return WithSlash(prefix + found->filename().string());
    }
    return WithSlash(prefix + std::string(name));
}

// The name with the root in front taken off, so that it can be resolved inside the root.
std::string_view InsideRoot(std::string_view name, const std::string& root) {
    if (!root.empty() && name.substr(0, root.size()) == root) name.remove_prefix(root.size());
    return name;
}

fs::path RootPath(const std::string& root) { return root.empty() ? fs::path(".") : fs::path(root); }

bool SameContents(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    auto sa = fs::file_size(a, ec);
    if (ec) return false;
    auto sb = fs::file_size(b, ec);
    if (ec || sa != sb) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    std::vector<char> ba(1 << 16), bb(1 << 16);
    for (;;) {
        fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
        fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
        auto na = fa.gcount(), nb = fb.gcount();
        if (na != nb || std::memcmp(ba.data(), bb.data(), static_cast<size_t>(na)) != 0) return false;
        if (na == 0) return !fa.bad() && !fb.bad();
    }
}

}  // namespace

const char* const MovedDataFolders[11] = {"cursor", "dat",     "FightDat", "FightPic", "font", "mainpic",
                                          "pic",    "prlfile", "rol",      "role",     "sound"};

const std::string& DataRoot() { return DataRootSlot(); }
const std::string& ProgramRoot() { return ProgramRootSlot(); }

void ResolveRoots(std::string_view programFolder) {
    std::string folder = WithSlash(std::string(programFolder));
    auto p = Upper(folder).find("VIZUD");
    if (p == std::string::npos) {
        DataRootSlot() = ProgramRootSlot() = folder;
        return;
    }
    // The installation names these folders in lower case; on a case-sensitive disk take them as they are.
    std::string prefix = folder.substr(0, p);
    DataRootSlot() = MatchFolderCase(prefix, "share");
    ProgramRootSlot() = MatchFolderCase(prefix, "vizud");
}

void SetRoots(const fs::path& dataRoot, const fs::path& programRoot) {
    DataRootSlot() = WithSlash(dataRoot.string());
    ProgramRootSlot() = WithSlash(programRoot.string());
}

int MoveFolderFiles(const fs::path& oldFolder, std::string_view folderName) {
    int moved = 0;
    std::error_code ec;
    auto dest = platform::ResolveExisting(RootPath(DataRoot()), folderName);
    if (dest && fs::is_directory(*dest, ec)) {
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(oldFolder, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(it->path());
        for (const auto& from : entries) {
            std::string name = from.filename().string();
            if (name.size() < 3 || !fs::is_regular_file(from, ec)) continue;
            auto to = platform::ResolveForWrite(*dest, name);
            if (!to) continue;
            std::error_code copyEc;
            // The copy replaces a file already there whole or not at all, and the old file goes only once
            // its copy is known to be whole: a full disk must lose neither.
            std::string bytes;
            if (!platform::ReadWholeFile(from, bytes) || !platform::WriteWholeFile(*to, bytes) || !SameContents(from, *to))
                continue;
            if (fs::remove(from, copyEc) && !copyEc) ++moved;
        }
    }
    // Removes only an empty folder: what could not be moved stays with it.
    fs::remove(oldFolder, ec);
    return moved;
}

void MigrateDataFolders() {
    if (Upper(ProgramRoot()).find("VIZUD") == std::string::npos) return;
    for (const char* name : MovedDataFolders) {
        auto old = platform::ResolveExisting(RootPath(ProgramRoot()), name);
        std::error_code ec;
        if (old && fs::is_directory(*old, ec)) MoveFolderFiles(*old, name);
    }
}

std::optional<fs::path> ResolveDataPath(std::string_view name) {
    return platform::ResolveExisting(RootPath(DataRoot()), InsideRoot(name, DataRoot()));
}
std::optional<fs::path> ResolveDataPathForWrite(std::string_view name) {
    return platform::ResolveForWrite(RootPath(DataRoot()), InsideRoot(name, DataRoot()));
}

namespace {
// Folds `out`'s bytes in place (see FoldArchiveName).
void FoldInPlace(char* out, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < size) {
            ++i;  // the trail byte of a double-byte character is not a letter
        } else if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
}
}  // namespace

std::string FoldArchiveName(std::string_view name) {
    std::string out(name);
    FoldInPlace(out.data(), out.size());
    return out;
}

// ---- archives ----------------------------------------------------------------------------------------

namespace {
constexpr int64_t HeaderSize = 8;
constexpr int64_t RecordSize = 13;

// One name per line; CR LF, CR or LF end a line, and a break after the last name adds none.
std::vector<std::string> SplitNames(std::string_view block) {
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t i = 0; i < block.size(); ++i) {
        if (block[i] != '\r' && block[i] != '\n') continue;
        names.emplace_back(block.substr(start, i - start));
        if (block[i] == '\r' && i + 1 < block.size() && block[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < block.size()) names.emplace_back(block.substr(start));
    return names;
}
}  // namespace

Tzor_MrgFile::Tzor_MrgFile(std::string_view path) {
    std::string_view inside = InsideRoot(path, DataRoot());
    auto resolved = platform::ResolveExisting(RootPath(DataRoot()), inside);
    if (!resolved) {
        // Refuse names that would leave the data folder rather than take them for missing archives.
        auto writable = platform::ResolveForWrite(RootPath(DataRoot()), inside);
        if (!writable) throw InOutError("archive name outside the data folder: " + std::string(path));
        // A missing archive reads as empty; the data folder may be read-only and is left untouched.
        path_ = writable->string();
        memory_.assign(HeaderSize, '\0');
        fileSize_ = HeaderSize;
        Load();
        return;
    }
    path_ = resolved->string();
    std::error_code ec;
    if (!fs::is_regular_file(*resolved, ec)) throw InOutError("cannot open archive " + path_);
    file_ = std::fopen(path_.c_str(), "rb");
    if (!file_) throw InOutError("cannot open archive " + path_);
    try {
        if (std::fseek(file_, 0, SEEK_END) != 0) throw InOutError("cannot read archive " + path_);
        fileSize_ = ftello(file_);
        if (fileSize_ < 0) throw InOutError("cannot read archive " + path_);
        Load();
    } catch (...) {
        std::fclose(file_);
        file_ = nullptr;
        throw;
    }
}

std::unique_ptr<Tzor_MrgFile> Tzor_MrgFile::FromBytes(std::string bytes, std::string name) {
    std::unique_ptr<Tzor_MrgFile> archive(new Tzor_MrgFile());
    archive->memory_ = std::move(bytes);
    archive->fileSize_ = static_cast<int64_t>(archive->memory_.size());
    archive->path_ = std::move(name);
    archive->Load();
    return archive;
}

Tzor_MrgFile::~Tzor_MrgFile() {
    if (file_) std::fclose(file_);
}

void Tzor_MrgFile::ReadBytes(int64_t pos, void* buffer, int64_t count) {
    if (count == 0) return;
    if (pos < 0 || count < 0 || pos > fileSize_ || count > fileSize_ - pos)
        throw InOutError("read past the end of archive " + path_);
    if (!file_) {
        bytes::Cursor in(memory_, static_cast<size_t>(pos));
        const std::string_view got = in.Bytes(static_cast<size_t>(count));
        in.Require();
        std::memcpy(buffer, got.data(), got.size());
        return;
    }
    if (fseeko(file_, pos, SEEK_SET) != 0 ||
        std::fread(buffer, 1, static_cast<size_t>(count), file_) != static_cast<size_t>(count))
        throw InOutError("cannot read archive " + path_);
}

void Tzor_MrgFile::Load() {
    std::string head(HeaderSize, '\0');
    ReadBytes(0, head.data(), HeaderSize);
    bytes::Cursor h(head);
    entryCount_ = h.I32();
    nameLength_ = h.I32();
    h.Require();
    if (entryCount_ < 0 || nameLength_ < 0) throw InOutError("bad archive header in " + path_);
    dataStart_ = HeaderSize + RecordSize * entryCount_ + nameLength_;
    if (entryCount_ == 0) return;  // an empty archive's name block is never read
    // Both blocks must lie inside the file before anything is allocated for them.
    if (RecordSize * entryCount_ > fileSize_ - HeaderSize || dataStart_ > fileSize_)
        throw InOutError("archive index runs past the end of " + path_);

    std::string records(static_cast<size_t>(RecordSize * entryCount_), '\0');
    ReadBytes(HeaderSize, records.data(), static_cast<int64_t>(records.size()));
    std::string block(static_cast<size_t>(nameLength_), '\0');
    ReadBytes(HeaderSize + RecordSize * entryCount_, block.data(), nameLength_);

    index_.resize(static_cast<size_t>(entryCount_));
    bytes::Cursor r(records);
    for (IndexRecord& rec : index_) {
        rec.size = r.I32();
        rec.offset = r.I32();
        r.Skip(RecordSize - 8);  // the stored cursor and the reserved byte: every entry starts at its beginning
        // An entry whose bytes are not all in the file is unusable; the others still are.
        rec.valid = rec.size >= 0 && rec.offset >= 0 && dataStart_ + rec.offset + rec.size <= fileSize_;
        rec.cursor = dataStart_ + (rec.valid ? rec.offset : 0);
    }
    r.Require();

    names_ = SplitNames(block);
    sortedKeys_.reserve(names_.size());
    for (size_t i = 0; i < names_.size(); ++i) sortedKeys_.emplace_back(FoldArchiveName(names_[i]), static_cast<int32_t>(i));
    std::sort(sortedKeys_.begin(), sortedKeys_.end());
    auto dup = std::adjacent_find(sortedKeys_.begin(), sortedKeys_.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; });
    if (dup != sortedKeys_.end()) throw GeneralError("duplicate entry name in archive " + path_);
}

int32_t Tzor_MrgFile::IndexOf(std::string_view name) const {
    // Windows look their pictures up by name every frame: a short name is folded on the stack, so a
    // lookup allocates nothing.
    char buffer[64];
    std::string longName;
    std::string_view key;
    if (name.size() <= sizeof buffer) {
        if (!name.empty()) std::memcpy(buffer, name.data(), name.size());
        FoldInPlace(buffer, name.size());
        key = std::string_view(buffer, name.size());
    } else {
        longName = FoldArchiveName(name);
        key = longName;
    }
    auto it = std::lower_bound(sortedKeys_.begin(), sortedKeys_.end(), key,
                               [](const auto& e, std::string_view k) { return std::string_view(e.first) < k; });
    // A name past the last index record has no entry; its position would be taken for another entry
    // number by callers that number the entries of several archives in one range.
    if (it == sortedKeys_.end() || it->first != key || it->second >= entryCount_) return -1;
    return it->second;
}

bool Tzor_MrgFile::Valid(int32_t entry) const {
    return entry >= 0 && entry < entryCount_ && index_[static_cast<size_t>(entry)].valid;
}

int32_t Tzor_MrgFile::EntrySize(int32_t entry) const {
    return Valid(entry) ? index_[static_cast<size_t>(entry)].size : -1;
}

int32_t Tzor_MrgFile::Tell(int32_t entry) const {
    if (!Valid(entry)) return -1;
    const IndexRecord& rec = index_[static_cast<size_t>(entry)];
    return static_cast<int32_t>(rec.cursor - (dataStart_ + rec.offset));
}

int32_t Tzor_MrgFile::ReadAt(int32_t entry, void* buffer, int32_t count, int32_t offset) {
    if (!Valid(entry)) return 0;
    IndexRecord& rec = index_[static_cast<size_t>(entry)];
    int64_t start = dataStart_ + rec.offset + offset;
    ReadBytes(start, buffer, count);
    rec.cursor = start + count;
    return count;
}

int32_t Tzor_MrgFile::Read(int32_t entry, void* buffer, int32_t count) {
    if (!Valid(entry)) return 0;
    IndexRecord& rec = index_[static_cast<size_t>(entry)];
    ReadBytes(rec.cursor, buffer, count);
    rec.cursor += count;
    return count;
}

int32_t Tzor_MrgFile::ReadEntry(int32_t entry, void* buffer) {
    if (!Valid(entry)) return 0;
    return ReadAt(entry, buffer, index_[static_cast<size_t>(entry)].size, 0);
}

std::string Tzor_MrgFile::ReadEntry(int32_t entry) {
    std::string bytes;
    if (!Valid(entry)) return bytes;
    bytes.resize(static_cast<size_t>(index_[static_cast<size_t>(entry)].size));
    ReadEntry(entry, bytes.data());
    return bytes;
}

void Tzor_MrgFile::SeekEntry(int32_t entry, int32_t offset) {
    if (!Valid(entry)) return;
    IndexRecord& rec = index_[static_cast<size_t>(entry)];
    rec.cursor = dataStart_ + rec.offset + offset;
}

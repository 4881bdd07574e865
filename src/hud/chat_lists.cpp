/*
 * Packs chat lists into fixed-size binary records, unpacks them, and finds, loads and replaces
 * their files. A load tries the binary file first, then the text form, and appends what it read to
 * the caller's vector, so a file that ends early still yields its leading records. A save builds
 * the bytes before it touches the disk, swaps the file, drops the text form and then refreshes the
 * lists that ChatOptions points at. Loading friends also consults the player directory, to leave
 * out staff.
 */
#include "hud/chat_lists.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "hud/chat_options.h"
#include "world/chat_text.h"
#include "platform/files.h"
#include "world/zor_man.h"

namespace fs = std::filesystem;

namespace chatlists {

namespace {

// Returns a view into the caller's text, so it must not outlive that text. Blank input gives an
// empty view.
std::string_view Trim(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// A short string field: length byte, then `capacity` bytes; the text is cut to the capacity by whole
// characters.
void PutShort(std::string& out, std::string_view text, size_t capacity) {
    // Cutting by whole characters can leave the text below the capacity: 17 bytes ending in a
    // two-byte character, cut to 16, keep 15. The length byte then says 15 and one zero fills the
    // field, so the record size never varies.
    const std::string kept = chattext::CutToBytes(text, static_cast<int64_t>(capacity));
    out.push_back(static_cast<char>(kept.size()));
    out.append(kept);
    out.append(capacity - kept.size(), '\0');
}

// Inverse of the std::to_string in the readers. "1234" gives 1234; "12a" stops before the end of
// the text and gives 0. A number too long for strtoll comes back clamped to the long long limit
// and so fails the range test too.
int32_t IdOf(const std::string& decimal) {
    // Ids are decimal texts the lists keep; anything else (or out of range) stands for "unknown".
    char* end = nullptr;
    const long long v = std::strtoll(decimal.c_str(), &end, 10);
    if (decimal.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return 0;
    return static_cast<int32_t>(v);
}

// Splits at newlines and keeps a last line that has none; a newline at the very end adds no empty
// line. A carriage return stays on the line, and the callers trim it off.
std::vector<std::string> Lines(std::string_view file) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < file.size()) {
        size_t end = file.find('\n', at);
        if (end == std::string_view::npos) end = file.size();
        out.emplace_back(file.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// The precision pads with leading zeros: id 1234 at width 10 gives 0000001234. A negative id gets
// its minus sign in front of the full width.
std::string IdDigits(int32_t id, int width) {
    char text[24];
    std::snprintf(text, sizeof text, "%.*d", width, id);
    return text;
}

// A path whose state can't be queried counts as absent, and so does a folder; the error code
// overload keeps either from throwing.
std::optional<fs::path> Existing(const fs::path& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
    return std::nullopt;
}

}  // namespace

std::vector<BlockEntry> ReadBlockFile(std::string_view file) {
    bytes::Cursor c(file);
    const uint16_t count = c.U16();
    c.Require();
    std::vector<BlockEntry> out;
    for (uint16_t i = 0; i < count; ++i) {
        const int32_t id = c.I32();
        const uint8_t length = c.U8();
        const std::string_view name = c.Bytes(NameBytes);
        // Checked before the entry is stored, so a file that ends inside this record raises
        // RangeError instead of adding a half-read entry.
        c.Require();
        out.push_back({std::to_string(id), std::string(name.substr(0, length < NameBytes ? length : NameBytes))});
    }
    return out;
}

std::string WriteBlockFile(const std::vector<BlockEntry>& entries) {
    // The count field has 16 bits: 65536 entries would be written as 0.
    if (entries.size() > UINT16_MAX) throw RangeError("block list too long");
    std::string out;
    bytes::PutU16(out, static_cast<uint16_t>(entries.size()));
    for (const BlockEntry& e : entries) {
        bytes::PutI32(out, IdOf(e.id));
        PutShort(out, e.name, NameBytes);
    }
    return out;
}

std::vector<FriendEntry> ReadFriendFile(std::string_view file) {
    bytes::Cursor c(file);
    const uint16_t count = c.U16();
    c.Require();
    std::vector<FriendEntry> out;
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t markLength = c.U8();
        const std::string_view mark = c.Bytes(2);
        const uint8_t nameLength = c.U8();
        const std::string_view name = c.Bytes(NameBytes);
        const int32_t id = c.I32();
        c.Skip(21);
        c.Require();
        // The whole record has been consumed by now, so skipping it leaves the cursor at the start
        // of the next one.
        if (nameLength > NameBytes) continue;
        const std::string_view kept = name.substr(0, nameLength);
        if (Trim(kept).empty()) continue;
        // Unlike the name, a mark with too large a length is cut to its two bytes and the record
        // is kept.
        out.push_back({std::string(mark.substr(0, markLength < 2 ? markLength : 2)), std::string(kept), std::to_string(id)});
    }
    return out;
}

std::string WriteFriendFile(const std::vector<FriendEntry>& entries) {
    if (entries.size() > UINT16_MAX) throw RangeError("friends list too long");
    std::string out;
    bytes::PutU16(out, static_cast<uint16_t>(entries.size()));
    for (const FriendEntry& e : entries) {
        // The field order must match ReadFriendFile: 1 + 2 bytes of mark, 1 + 16 of name, 4 of id
        // and 21 of padding make the 45 of FriendRecordSize.
        PutShort(out, e.mark, 2);
        PutShort(out, e.name, NameBytes);
        bytes::PutI32(out, IdOf(e.id));
        out.append(21, '\0');
    }
    return out;
}

std::vector<BlockEntry> ReadBlockText(std::string_view file) {
    std::vector<BlockEntry> out;
    for (const std::string& raw : Lines(file)) {
        const std::string_view line = Trim(raw);
        const size_t star = line.find('*');
        if (line.empty() || star == std::string_view::npos) continue;
        // The first star splits the line, so "123*Li*2" gives the id "123" and the name "Li*2".
        // The id isn't checked here; IdOf turns a bad one into 0 when the list is next written.
        out.push_back({std::string(line.substr(0, star)), std::string(line.substr(star + 1))});
    }
    return out;
}

std::vector<FriendEntry> ReadFriendText(std::string_view file) {
    std::vector<FriendEntry> out;
    for (const std::string& raw : Lines(file)) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.size() > NameBytes) continue;
        out.push_back({NoPartnerMark, std::string(line), "0"});
    }
    return out;
}

// The two lists pad the id differently, so their text forms have distinct names although they
// share an extension: for id 1234 the block list is xan0000001234.txt and the friends list
// xan00000001234.txt.
fs::path ListPath(const ChatOptions& options, ListKind kind, int32_t ownId, bool older) {
    const std::string stem = "xan" + IdDigits(ownId, kind == ListKind::Block ? 10 : 11);
    const std::string name = stem + (older ? ".txt" : kind == ListKind::Block ? ".stp" : ".frd");
    std::error_code ec;
    const auto prl = platform::ResolveExisting(options.dataRoot, "prlfile");
    if (prl && fs::is_directory(*prl, ec)) {
        // Once prlfile exists there is no fallback to the working folder: a name that can't be
        // resolved inside the data root raises InOutError.
        if (auto p = platform::ResolveForWrite(options.dataRoot, "prlfile\\" + name)) return *p;
        throw InOutError("list file outside the data root");
    }
    const fs::path work = options.workFolder.empty() ? fs::current_path(ec) : options.workFolder;
    if (auto p = platform::ResolveForWrite(work, name)) return *p;
    return work / name;
}

namespace {

// The bytes of an existing file; nothing when it does not exist; `damaged` when it exists but cannot
// be read whole.
std::optional<std::string> ReadIfThere(const fs::path& path, bool& damaged) {
    if (!Existing(path)) return std::nullopt;
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        damaged = true;
        return std::nullopt;
    }
    return bytes;
}

// Reads entries record by record, keeping those read before a cut-short end.
template <class Entry, class ReadAll>
bool ReadKeepingWhatWasRead(std::string_view bytes, size_t recordSize, ReadAll readAll, std::vector<Entry>& out) {
    try {
        // The entries are parsed into a vector of their own, so a RangeError leaves out untouched
        // and the second attempt adds no duplicates.
        auto entries = readAll(bytes);
        out.insert(out.end(), entries.begin(), entries.end());
        return true;
    } catch (const RangeError&) {
        // Count the whole records there are and read those.
        const size_t whole = bytes.size() < 2 ? 0 : (bytes.size() - 2) / recordSize;
        // The count is rewritten to what is there. A 52-byte block file that claims 3 records
        // holds (52 - 2) / 21 = 2 whole ones, so the rebuilt buffer has 2 + 42 bytes and parses to
        // its end. The count fits 16 bits because a file that is too short holds fewer records
        // than its own 16-bit count.
        std::string cut;
        bytes::PutU16(cut, static_cast<uint16_t>(whole));
        // The start is clamped because substr throws when it lies beyond the end, as 2 would for
        // an empty or one-byte file.
        cut.append(bytes.substr(bytes.size() < 2 ? bytes.size() : 2, whole * recordSize));
        auto entries = readAll(cut);
        out.insert(out.end(), entries.begin(), entries.end());
        return false;
    }
}

void RemoveOlder(const ChatOptions& options, ListKind kind, int32_t ownId) {
    std::error_code ec;
    fs::remove(ListPath(options, kind, ownId, true), ec);
}

}  // namespace

namespace {

// A list from its file, else from its older text form; false when a file there could not be read whole.
template <class Entry, class ReadFile, class ReadText>
bool LoadList(const ChatOptions& options, ListKind kind, int32_t ownId, size_t recordSize, ReadFile readFile,
              ReadText readText, std::vector<Entry>& out) {
    bool damaged = false;
    if (auto file = ReadIfThere(ListPath(options, kind, ownId, false), damaged))
        return ReadKeepingWhatWasRead(*file, recordSize, readFile, out);
    // A binary file that exists but can't be read ends the load here; the text form is not taken
    // in its place.
    if (damaged) return false;
    if (auto text = ReadIfThere(ListPath(options, kind, ownId, true), damaged)) {
        auto entries = readText(*text);
        out.insert(out.end(), entries.begin(), entries.end());
    }
    return !damaged;
}

}  // namespace

bool LoadBlockList(const ChatOptions& options, int32_t ownId, std::vector<BlockEntry>& out) {
    return LoadList(options, ListKind::Block, ownId, BlockRecordSize, ReadBlockFile, ReadBlockText, out);
}

namespace {

// The id of the player of that name in the directory, -1 when he is not on line.
int64_t OnLineId(std::string_view name) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    return p ? p->id : -1;
}

// Ids of 300 or less are the game's own staff, never friends.
constexpr int64_t StaffIdMax = 300;

}  // namespace

bool LoadFriendList(const ChatOptions& options, int32_t ownId, std::vector<FriendEntry>& out) {
    // A stored record keeps its stored id; an older text line learns the id of a player on line.
    const auto fromFile = [](std::string_view bytes) {
        std::vector<FriendEntry> kept;
        // Staff are recognised by who carries the name on line now, not by the stored id. A friend
        // who is off line gives -1 and is kept.
        for (FriendEntry& e : ReadFriendFile(bytes))
            if (const int64_t id = OnLineId(e.name); id < 0 || id > StaffIdMax) kept.push_back(std::move(e));
        return kept;
    };
    const auto fromText = [](std::string_view bytes) {
        std::vector<FriendEntry> kept;
        for (FriendEntry& e : ReadFriendText(bytes)) {
            const int64_t id = OnLineId(e.name);
            // An on-line id of 250 drops the line, 5000 replaces the "0", and -1 leaves the "0" in
            // place.
            if (id >= 0 && id <= StaffIdMax) continue;
            if (id > StaffIdMax) e.id = std::to_string(id);
            kept.push_back(std::move(e));
        }
        return kept;
    };
    return LoadList(options, ListKind::Friends, ownId, FriendRecordSize, fromFile, fromText, out);
}

namespace {

// A list file is replaced whole or left as it was (platform/files.h); the error names it and says why.
void ReplaceWhole(const fs::path& path, std::string_view bytes) {
    std::string error;
    if (!platform::WriteWholeFile(path, bytes, &error)) throw InOutError(error);
}

}  // namespace

void SaveBlockList(ChatOptions& options, int32_t ownId, const std::vector<BlockEntry>& entries) {
    // A list too long for the format throws here, before any file is touched. A failed replacement
    // throws on the next line, so the text form and the options' ids stay as they were.
    const std::string bytes = WriteBlockFile(entries);
    ReplaceWhole(ListPath(options, ListKind::Block, ownId, false), bytes);
    RemoveOlder(options, ListKind::Block, ownId);
    if (options.blockedIds) {
        options.blockedIds->clear();
        for (const BlockEntry& e : entries) options.blockedIds->push_back(e.id);
    }
}

void SaveFriendList(ChatOptions& options, int32_t ownId, const std::vector<FriendEntry>& entries) {
    const std::string bytes = WriteFriendFile(entries);
    ReplaceWhole(ListPath(options, ListKind::Friends, ownId, false), bytes);
    RemoveOlder(options, ListKind::Friends, ownId);
    // The three vectors are matched by index, so they are refilled together or, if one is not
    // there, not at all.
    if (options.friendNames && options.friendMarks && options.friendIds) {
        options.friendNames->clear();
        options.friendMarks->clear();
        options.friendIds->clear();
        for (const FriendEntry& e : entries) {
            options.friendNames->push_back(e.name);
            options.friendMarks->push_back(e.mark);
            options.friendIds->push_back(e.id);
        }
    }
}

}  // namespace chatlists

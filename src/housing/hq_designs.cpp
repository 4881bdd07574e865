/*
 * Turns the designs file into names and records in memory and back again. HqDesignFile deals with
 * the bytes alone: Parse checks the size and repairs single fields, and Serialize writes the same
 * layout out again. HqDesignStore adds the path and a state around it. Load must come first, since
 * it sets the path that Save writes to, and the state it leaves decides whether Save may write at
 * all.
 */
#include "housing/hq_designs.h"

#include <algorithm>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/texthelpers.h"
#include "platform/files.h"
#include "text/gbbig5.h"

namespace {

// The highest building kind a record may hold; Parse empties a record above it.
constexpr uint16_t HqDesignKindLimit = 162;
// Kind, column and row travel as one byte each in the layout message.
constexpr uint16_t HqDesignCellLimit = 255;

// Low byte first whatever the machine's own order, the reverse of the reading in Parse: kind 162
// is written as A2 00.
void HqPutU16(char* at, uint16_t v) {
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>(v >> 8);
}

}  // namespace

HqDesignFile::HqDesignFile()
    : names_(size_t{Groups} * Slots, DefaultName()), designs_(size_t{Groups} * Slots, Design{}) {}

// Converted once and copied out after that, as the constructor fills ninety names with it.
std::string HqDesignFile::DefaultName() {
    static const std::string name = GbToBig5("清除总坛布置"_gbk);
    return name;
}

int32_t HqDesignFile::GroupOfMap(int32_t map) { return map >= 9606 && map <= 9613 ? map - 9606 : -1; }

// Returns a reference, so the empty answer has to be a static string too; a local one would be
// gone when the caller reads it.
const std::string& HqDesignFile::MapName(int32_t map) {
    static const std::string none;
    static const std::array<const std::string*, 8> names = {&"破军"_gbk, &"贪狼"_gbk, &"天魁"_gbk, &"艮山"_gbk,
                                                            &"巽风"_gbk, &"光明顶"_gbk, &"大燕城"_gbk, &"五毒城"_gbk};
    const int32_t g = GroupOfMap(map);
    return g < 0 ? none : *names[static_cast<size_t>(g)];
}

// The one range check in front of both vectors. Group 2, slot 3 gives 2 * 10 + 3 = 23, whose name
// starts at byte 23 * 33 = 759 and whose design at 2970 + 23 * 9000 = 209,970.
size_t HqDesignFile::Slot(int32_t g, int32_t s) {
    if (g < 0 || g >= Groups || s < 0 || s >= Slots) throw RangeError("design slot outside the file");
    return static_cast<size_t>(g) * Slots + static_cast<size_t>(s);
}

std::optional<HqDesignFile> HqDesignFile::Parse(std::string_view bytes, std::string* error) {
    if (bytes.size() != FileBytes) {
        if (error) *error = "the designs file has " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(FileBytes);
        return std::nullopt;
    }
    // The size is checked above, so the fields are read straight from the bytes: a cursor's checks on each
    // of the 405,000 fields made a read cost tens of milliseconds in the sanitized builds.
    HqDesignFile file;
    // Unsigned bytes matter here: through a signed char a length or low byte above 127 would turn
    // negative.
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t i = 0; i < file.names_.size(); ++i) {
        const size_t at = i * NameBytes;
        const uint8_t length = p[at];
        // A length byte of 40 is counted as one repair and 32 bytes are taken, which still ends
        // inside the name's own 33 bytes.
        if (length > NameLimit) ++file.repaired_;
        file.names_[i].assign(bytes.data() + at + 1, std::min<size_t>(length, NameLimit));
    }
    // The pointer moves six bytes a record through 90 * 1500 records, 810,000 bytes, and so stops
    // exactly at the end of the file.
    const uint8_t* at = p + NamesBytes;
    for (Design& design : file.designs_)
        for (HqDesignRecord& r : design) {
            r.Kind = static_cast<uint16_t>(at[0] | at[1] << 8);
            r.Col = static_cast<uint16_t>(at[2] | at[3] << 8);
            r.Row = static_cast<uint16_t>(at[4] | at[5] << 8);
            at += 6;
            // An empty record keeps the column and row it was read with, so Serialize writes them
            // back unchanged and no repair is counted.
            if (r.Kind == 0) continue;
            if (r.Kind > HqDesignKindLimit || r.Col > HqDesignCellLimit || r.Row > HqDesignCellLimit) {
                r = HqDesignRecord{};
                ++file.repaired_;
            }
        }
    return file;
}

// The buffer starts as zeros, so the bytes behind a short name are zero. The length fits its byte
// and the text its cell because Parse and SetName hold names to 32 bytes.
std::string HqDesignFile::Serialize() const {
    std::string out(FileBytes, '\0');
    char* o = out.data();
    for (size_t i = 0; i < names_.size(); ++i) {
        const std::string& name = names_[i];
        o[i * NameBytes] = static_cast<char>(name.size());
        std::copy(name.begin(), name.end(), o + i * NameBytes + 1);
    }
    char* at = o + NamesBytes;
    for (const Design& design : designs_)
        for (const HqDesignRecord& r : design) {
            HqPutU16(at, r.Kind);
            HqPutU16(at + 2, r.Col);
            HqPutU16(at + 4, r.Row);
            at += 6;
        }
    return out;
}

std::string HqDesignFile::Name(int32_t g, int32_t s) const { return names_[Slot(g, s)]; }

// One single-byte letter and sixteen double-byte characters make 33 bytes; the last character goes
// whole and 31 bytes are stored.
void HqDesignFile::SetName(int32_t g, int32_t s, std::string_view name) { names_[Slot(g, s)] = CutGbkWhole(name, NameLimit); }

HqDesignFile::Design& HqDesignFile::DesignAt(int32_t g, int32_t s) { return designs_[Slot(g, s)]; }

void HqDesignStore::Load(const std::filesystem::path& where) {
    path = where;
    // Reset before anything can fail, so each early return below leaves the defaults and nothing
    // of an earlier load.
    file = HqDesignFile{};
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        state = State::Missing;
        return;
    }
    std::string bytes, why;
    if (!platform::ReadWholeFile(path, bytes)) why = "cannot read it";
    // An empty reason means the read succeeded; Parse then writes its own reason into the same
    // string when it refuses the bytes.
    std::optional<HqDesignFile> parsed = why.empty() ? HqDesignFile::Parse(bytes, &why) : std::nullopt;
    if (!parsed) {
        LogError("headquarters designs " + path.string() + ": " + why + "; left as it is");
        state = State::Damaged;
        return;
    }
    if (parsed->Repaired() > 0)
        LogError("headquarters designs " + path.string() + ": " + std::to_string(parsed->Repaired()) +
                 " damaged names or records left out");
    file = std::move(*parsed);
    state = State::Read;
}

bool HqDesignStore::Save(std::string* error) {
    // The state stays Damaged until another Load, so designs changed in memory after a bad read do
    // not reach the disk.
    if (state == State::Damaged) {
        if (error) *error = "the designs file " + path.string() + " could not be read; it is not overwritten";
        return false;
    }
    if (path.empty()) {
        if (error) *error = "no place for the designs file";
        return false;
    }
    std::error_code ec;
    // The error code is not looked at: a folder that could not be made shows up as the failure of
    // the write below.
    std::filesystem::create_directories(path.parent_path(), ec);  // the first save makes the folder
    if (!platform::WriteWholeFile(path, file.Serialize(), error)) return false;
    // After a first save a Missing file counts as Read; a failed write has returned above and
    // leaves the state alone.
    state = State::Read;
    return true;
}

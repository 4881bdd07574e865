/*
 * Loads two scrambled record files, unscrambles them into tables of whole-record strings and
 * merges the second into the first by number. LoadNpcData with mode 0 drives this: ReadNpcFile
 * fills a table and its count, then MergeNpc4IntoNpc3 works the supplement into the base. Lookups
 * go through FindNpcDataIndex, which needs the base ascending by number; FaceOf and TeachingOf
 * then read fields at fixed offsets. BuildIndex is a separate step that belongs after the merge,
 * because inserting a record shifts the positions behind it.
 */
#include "player/npc_data.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "player/table_scramble.h"

namespace {

struct Field {
    size_t offset, width;
};
// Fields with a mask each, in mask order.
constexpr Field OwnMaskFields[] = {
    {0, 2},  {25, 2}, {27, 2}, {29, 4}, {33, 2}, {35, 2}, {37, 4}, {41, 2}, {43, 4}, {47, 1}, {48, 1},
    {49, 1}, {50, 1}, {51, 1}, {52, 1}, {53, 1}, {65, 4}, {69, 4}, {73, 4}, {82, 1},
};
// The 20 fields above take masks 0 to 19, so the lists use 20 to 23. A field's place in the table
// picks its mask: reordering or inserting one changes how the fields after it are read.
constexpr uint32_t ListMask = std::size(OwnMaskFields);  // the 15 values at 93; then the 123 halves, the 187 values

std::string FileName(int32_t mode) { return mode == 2 ? "Npc4.Dat" : "Npc3.Dat"; }

}  // namespace

void ScrambleNpcRecord(std::string& record, uint32_t key) {
    using namespace tablescramble;
    if (record.size() != NpcRecordSize) throw RangeError();
    Reverse(record, 3, 22);
    uint32_t n = 0;
    for (const Field& f : OwnMaskFields) XorField(record, f.offset, f.width, Mask(key, n++));
    for (size_t i = 0; i < 15; ++i) XorField(record, 93 + 2 * i, 2, Mask(key, ListMask));
    // Each 4-byte level is masked as two halves, with one mask for the first halves and another
    // for the second. The loop covers 15 of the 16 levels; the one at 183 is left as it is.
    for (size_t i = 0; i < 15; ++i) {
        XorField(record, 123 + 4 * i, 2, Mask(key, ListMask + 1));
        XorField(record, 125 + 4 * i, 2, Mask(key, ListMask + 2));
    }
    for (size_t i = 0; i < 10; ++i) XorField(record, 187 + 5 * i, 2, Mask(key, ListMask + 3));
}

// Positions past the last one in use stay empty strings, read as all-zero records (Row): a full pair of
// tables would hold 4.7 MB of zeros. Position 0 always holds a whole record.
Tzor_NpcData::Tzor_NpcData() : base(NpcTableRows), supplement(NpcTableRows), NpcNumberIndex(65536, 0) {
    base[0].assign(NpcRecordSize, '\0');
    supplement[0].assign(NpcRecordSize, '\0');
}

const std::string& Tzor_NpcData::Row(int32_t position) const {
    if (position < 0 || position >= NpcTableRows) throw RangeError();
    static const std::string zero(NpcRecordSize, '\0');
    const std::string& r = base[static_cast<size_t>(position)];
    return r.empty() ? zero : r;
}

Tzor_NpcData::~Tzor_NpcData() { forget<Tzor_NpcData>(this); }

void Tzor_NpcData::Say(const std::string& text) {
    LogError(text);
    platform::ShowMessageBox(text, "", platform::MessageButtons::Ok);
}

bool Tzor_NpcData::ReadNpcFile(std::string_view data, int32_t mode, uint32_t key) {
    std::vector<std::string>& table = mode == 2 ? supplement : base;
    uint16_t& n = mode == 2 ? supplementCount : count;
    // Cleared first, so a refused file leaves a count of 0 even though the old rows are still in
    // the table.
    n = 0;
    if (data.size() % NpcRecordSize != 0 || data.size() / NpcRecordSize > static_cast<size_t>(NpcTableRows)) return false;
    const size_t records = data.size() / NpcRecordSize;
    for (size_t i = 0; i < records; ++i) {
        table[i].assign(data.substr(i * NpcRecordSize, NpcRecordSize));
        // The leading record is kept as read; the scramble applies from record 1 on.
        if (i > 0) ScrambleNpcRecord(table[i], key);
    }
    for (size_t i = records; i < table.size(); ++i) std::string().swap(table[i]);
    if (records == 0) table[0].assign(NpcRecordSize, '\0');
    // The leading record is not counted: 711 bytes are 3 records and give a count of 2.
    n = records > 0 ? static_cast<uint16_t>(records - 1) : 0;
    if (mode == 2)
        // The supplement's names carry one extra leading character.
        for (size_t i = 1; i <= n; ++i) {
            std::string& r = table[i];
            const uint8_t len = static_cast<uint8_t>(r[2]);
            if (len == 0) continue;
            // A first byte of 0x81 or more starts a two-byte GBK character, so both bytes go. A
            // 6-byte name then keeps 4, and 16 zeros fill the field back to 20 so that the later
            // offsets hold.
            const size_t drop = len >= 2 && static_cast<uint8_t>(r[3]) >= 0x81 ? 2 : 1;
            const size_t keep = std::min<size_t>(len, 20) - std::min<size_t>(drop, len);
            r.replace(3, 20, r.substr(3 + drop, keep) + std::string(20 - keep, '\0'));
            r[2] = static_cast<char>(keep);
        }
    return true;
}

void Tzor_NpcData::LoadNpcData(int32_t mode, const std::filesystem::path& dataRoot,
                               const std::filesystem::path& workDir, uint32_t key) {
    const std::string name = FileName(mode);
    auto file = platform::ResolveExisting(dataRoot, "Dat\\" + name);
    if (!file) file = platform::ResolveExisting(workDir, name);
    if (!file) {
        Say(name.substr(0, name.size() - 4) + ".Dat" + "档不存在"_gbk);
    } else {
        std::string data;
        if (!platform::ReadWholeFile(*file, data) || !ReadNpcFile(data, mode, key))
            Say(name.substr(0, name.size() - 4) + ".Dat" + "读档错误"_gbk);
    }
    if (mode == 0) {
        // The nested call uses mode 2, so it neither recurses further nor merges. It runs even if
        // the base file failed to load.
        LoadNpcData(2, dataRoot, workDir, key);
        MergeNpc4IntoNpc3();
    }
}

void Tzor_NpcData::MergeNpc4IntoNpc3() {
    constexpr int32_t Last = NpcTableRows - 1;
    for (int32_t s = 1; s <= supplementCount; ++s) {
        const std::string& rec = supplement[static_cast<size_t>(s)];
        const uint16_t number = bytes::GetU16(rec, 0);
        for (int32_t p = 1; p <= Last; ++p) {
            const uint16_t at = NumberAt(p);
            if (p <= count && at == number) {
                base[static_cast<size_t>(p)] = rec;
                break;
            }
            // With base numbers 5 and 9, a supplement record 7 stops at position 2: 9 moves to 3
            // and 7 takes its place. Past count the record is appended.
            if (p > count || at > number) {
                if (count >= Last) {
                    LogError("Npc4.Dat: the merged table would exceed 10,000 NPCs; record dropped");
                    break;
                }
                ++count;
                // Copies from the top down so that no row is overwritten before it has moved.
                for (int32_t q = count; q > p; --q) base[static_cast<size_t>(q)] = base[static_cast<size_t>(q - 1)];
                base[static_cast<size_t>(p)] = rec;
                break;
            }
        }
    }
}

void Tzor_NpcData::BuildIndex() {
    for (int32_t i = 1; i <= count; ++i) NpcNumberIndex[NumberAt(i)] = static_cast<uint16_t>(i);
}

uint16_t Tzor_NpcData::NumberAt(int32_t position) const { return bytes::GetU16(Row(position), 0); }

std::string Tzor_NpcData::NameAt(int32_t position) const {
    const std::string& r = Row(position);
    return r.substr(3, std::min<size_t>(static_cast<uint8_t>(r[2]), 20));
}

uint16_t Tzor_NpcData::FindNpcDataIndex(uint16_t number) const {
    int32_t lo = 0, hi = count;
    // Halves the range until at most 14 positions are left, then scans them in order. As mid is at
    // least 7 above lo, position 0 is never a midpoint.
    while (hi - lo >= 14) {
        const int32_t mid = lo + (hi - lo) / 2;
        const uint16_t at = NumberAt(mid);
        if (number > at) lo = mid + 1;
        else if (number < at) hi = mid - 1;
        else return static_cast<uint16_t>(mid);
    }
    for (int32_t p = lo; p <= hi; ++p)
        if (NumberAt(p) == number) return static_cast<uint16_t>(p);
    return 0;
}

Tzor_NpcData::Face Tzor_NpcData::FaceOf(uint16_t number) const {
    Face face;
    const uint16_t at = FindNpcDataIndex(number);
    if (at == 0 || at >= base.size()) return face;
    bytes::Cursor in(base[at], 2);
    const std::string_view name = in.Text8();
    // Skips to the end of the name's fixed 20-byte field, since the text itself may be shorter.
    in.Seek(23);
    face.portrait = in.U16();
    face.figure = in.U16();
    if (in.Overrun()) return face;
    face.found = true;
    face.name = std::string(name);
    return face;
}

std::vector<std::pair<uint16_t, uint16_t>> Tzor_NpcData::TeachingOf(uint16_t number) const {
    std::vector<std::pair<uint16_t, uint16_t>> entries;
    const uint16_t at = FindNpcDataIndex(number);
    if (at == 0 || at >= base.size() || NumberAt(at) != number || base[at].size() < NpcRecordSize) return entries;
    const std::string& r = base[at];
    for (size_t k = 0; k < 16; ++k) {
        // The sixteenth art sits at 89, because 93 + 2 * 15 = 123 is already the first level.
        const uint16_t art = bytes::GetU16(r, k < 15 ? 93 + 2 * k : 89);
        const int32_t level = bytes::GetI32(r, 123 + 4 * k);
        entries.emplace_back(art, static_cast<uint16_t>(std::clamp(level, 0, 0xFFFF)));
    }
    return entries;
}

/*
 * Turns role numbers, equipment codes and raw file bytes into the names, byte ranges and tables
 * that role drawing asks for. Model, figure and action numbers are mapped to archive and entry
 * names by fixed rules and literal lists, while frame pack heads and palette files are decoded
 * through a bytes::Cursor. The functions share no mutable state; the one lasting structure is the
 * code table in EquipSpriteCodes, which Fill loads from item records and Lookup then reads for a
 * given item and model. Input that cannot be used gives nullopt, nullptr, an empty string or a
 * skipped record.
 */
#include "media/role_files.h"

#include <cstdio>

#include "base/bytes.h"

namespace {

// The pattern must hold exactly one integer conversion. The buffer takes 63 characters and a
// terminator, and snprintf cuts longer results.
std::string Format(const char* pattern, int32_t a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}

// Works on ASCII letters only, so the result doesn't depend on the C locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

std::string UpperCut(std::string_view s, size_t n) {
    std::string out(s.substr(0, n));
    for (char& c : out) c = Upper(c);
    return out;
}

} // namespace

// Reads the record count, the palette and one entry per frame, in that order. Nothing is returned
// unless the whole head was present and each frame passed its size limit.
std::optional<FramePackHead> ReadFramePackHead(std::string_view bytes) {
    bytes::Cursor in(bytes);
    FramePackHead head;
    head.records = in.I32();
    // The count is checked before the resize below, so a damaged count can't cause a negative or
    // huge allocation.
    if (in.Overrun() || head.records < 0 || head.records > FramePackMaxRecords) return std::nullopt;
    for (uint16_t& c : head.palette) c = in.U16();
    head.frames.resize(size_t(head.records));
    for (FrameInfo& f : head.frames) {
        f.x = in.I16();
        f.y = in.I16();
        f.width = in.U16();
        f.height = in.U16();
        f.endOffset = in.I32();
        // Widened to 64 bits because two 16-bit sides can reach 65535 * 65535 = 4294836225, which
        // overflows int32_t.
        if (int64_t(f.width) * f.height > MaxFramePixels) return std::nullopt;
    }
    if (in.Overrun()) return std::nullopt;
    return head;
}

// Finds the stretch of packed data holding one direction's frames. Each frame stores only its end,
// so a start is the end of the frame before it. With 4 frames per direction, direction 2 covers
// frames 8 to 11 and runs from the end of frame 7 to the end of frame 11. The head must hold at
// least 8 * FramesPerDirection() frames, since direction 7 indexes up to the last of them.
std::optional<ByteRange> DirectionBytes(const FramePackHead& head, int32_t direction, int64_t packedSize) {
    const int32_t perDirection = head.FramesPerDirection();
    if (direction < 0 || direction > 7 || perDirection == 0) return std::nullopt;
    const int32_t first = direction * perDirection;
    ByteRange range{first == 0 ? 0 : head.frames[size_t(first - 1)].endOffset, 0};
    int32_t previous = range.first;
    for (int32_t i = first; i < first + perDirection; ++i) {
        const int32_t end = head.frames[size_t(i)].endOffset;
        // Ends may repeat (an empty frame) but never go back. With this order kept, checking the
        // first offset and the last end below bounds every frame between them.
        if (end < previous) return std::nullopt;
        previous = end;
    }
    range.end = previous;
    if (range.first < 0 || range.end > packedSize) return std::nullopt;
    return range;
}

// ---- models ------------------------------------------------------------------------------------------

std::optional<ModelFiles> FilesOfModel(int32_t model) {
    ModelFiles f;
    if (model >= 1 && model <= 9) {
        f = {Format("role\\boy%02d.mrg", model), Format("role\\m%d0000.cp", model), Format("role\\b%d0s.cp", model),
             Format("role\\m%d", model), Format("M%d", model), true};
    } else if (model >= 20 && model <= 25) {
        // Model 22 gives i = 3: archive boy12.mrg, but entry names built on 3 (role\b30000.cp,
        // role\B3, B3), with b100s.cp shared by the whole range.
        const int32_t i = model - 19;
        f = {Format("role\\boy%02d.mrg", 9 + i), Format("role\\b%d0000.cp", i), "role\\b100s.cp",
             Format("role\\B%d", i), Format("B%d", i), true};
    } else if (model == 128) {
        f = {"role\\girl.mrg", "role\\g10000.cp", "role\\g10s.cp", "role\\g1", "G1", false};
    } else if (model >= 129 && model <= 135) {
        // The numbering continues from model 128, whose archive carries no number: 129 gives i = 2
        // and girl02.mrg, 135 gives i = 8 and girl08.mrg.
        const int32_t i = model - 127;
        f = {Format("role\\girl%02d.mrg", i), Format("role\\g%d0000.cp", i), Format("role\\g%d0s.cp", i),
             Format("role\\g%d", i), Format("G%d", i), false};
    } else if (model >= 146 && model <= 151) {
        // The last of these models skips the digit 6 in its names.
        const int32_t i = model - 145, digit = model == 151 ? 7 : i;
        // The archive number follows i while the entry names follow digit, so model 151 takes
        // girl14.mrg together with role\f70000.cp and F7.
        f = {Format("role\\girl%02d.mrg", 8 + i), Format("role\\f%d0000.cp", digit), "role\\b100s.cp",
             Format("role\\F%d", digit), Format("F%d", digit), false};
    } else {
        return std::nullopt;
    }
    return f;
}

// The table is built on the first call and not changed afterwards, so a returned pointer stays
// valid and repeated lookups build no strings. Numbers outside 0..255 and those without files give
// nullptr.
const ModelFiles* FindModelFiles(int32_t model) {
    static const auto table = [] {
        std::vector<std::optional<ModelFiles>> t(256);
        for (int32_t m = 0; m < 256; ++m) t[size_t(m)] = FilesOfModel(m);
        return t;
    }();
    if (model < 0 || model > 255 || !table[size_t(model)]) return nullptr;
    return &*table[size_t(model)];
}

bool RidesFromHorseArchive(int32_t model, int32_t action) {
    return (action == 8 || action == 9) && ((model >= 1 && model <= 5) || (model >= 128 && model <= 131));
}

// These ranges don't overlap the ones FilesOfModel accepts, so a figure model has no ModelFiles;
// keep them apart when adding numbers.
bool IsFigureModel(int32_t model) {
    return (model >= 11 && model <= 18) || (model >= 138 && model <= 145) || model == 250;
}

// Must cover the same ranges as the branches of FilesOfModel that end in true. Any other number,
// unknown ones included, counts as not male.
bool IsMaleModel(int32_t model) { return (model >= 1 && model <= 9) || (model >= 20 && model <= 25); }

std::string PackEntryName(std::string_view pack, int32_t action) {
    return std::string(pack) + std::to_string(action);
}

// For example "role\m3", "MA01" and action 2 give "role\m3MA01.cp2".
std::string LayerEntryName(std::string_view layerPrefix, std::string_view layer, int32_t action) {
    return std::string(layerPrefix) + std::string(layer) + ".cp" + std::to_string(action);
}

std::string FigureNumberText(int32_t figure) { return Format("%04d", figure); }

// Kind 4 has an empty suffix of its own, so its result can't be told from that of a kind outside
// 1..6.
std::string_view FigureKindSuffix(int32_t kind) {
    static constexpr std::string_view Suffixes[] = {"w", "s", "a", "", "w-s", "s-s"};
    return kind >= 1 && kind <= 6 ? Suffixes[kind - 1] : std::string_view();
}

// Figure 12 of kind 5 gives "role\0012w-s.cp"; numbers above 9999 keep all their digits.
std::string FigureEntryName(int32_t figure, int32_t kind) {
    return "role\\" + FigureNumberText(figure) + std::string(FigureKindSuffix(kind)) + ".cp";
}

std::span<const char* const> RoleArchiveNames() {
    static constexpr const char* Names[] = {
        "role\\girl.mrg",   "role\\girl02.mrg", "role\\girl03.mrg", "role\\girl04.mrg", "role\\girl05.mrg",
        "role\\girl06.mrg", "role\\girl07.mrg", "role\\girl08.mrg", "role\\girl09.mrg", "role\\girl10.mrg",
        "role\\girl11.mrg", "role\\girl12.mrg", "role\\girl13.mrg", "role\\girl14.mrg", "role\\boy01.mrg",
        "role\\boy02.mrg",  "role\\boy03.mrg",  "role\\boy04.mrg",  "role\\boy05.mrg",  "role\\boy06.mrg",
        "role\\boy07.mrg",  "role\\boy08.mrg",  "role\\boy09.mrg",  "role\\boy10.mrg",  "role\\boy11.mrg",
        "role\\boy12.mrg",  "role\\boy13.mrg",  "role\\boy14.mrg",  "role\\boy15.mrg",  "role\\NPC.mrg",
        "role\\NPC02.mrg",  "role\\NPC03.mrg",  "role\\NPC04.mrg",  "role\\NPC05.mrg",  "role\\NPC06.mrg",
        "role\\npc07.mrg",  "role\\NPC08.mrg",  "role\\npc09.mrg",  "role\\npc10.mrg",  "role\\npc11.mrg",
        "role\\npc12.mrg",  "role\\npc13.mrg",  "pic\\npc14.mrg",   "role\\npc15.mrg",  "role\\npc16.mrg",
        "role\\npc17.mrg",  "role\\npc18.mrg",  "role\\npc19.mrg",  "role\\npc20.mrg",  "role\\npc21.mrg",
        "role\\npc22.mrg",  "role\\npc101.mrg", "role\\npc102.mrg", "role\\npc23.mrg",  "role\\npc24.mrg",
        "role\\npc25.mrg",  "role\\npc26.mrg",  "role\\npc27.mrg",  "role\\npc28.mrg",  "role\\npc29.mrg",
        "role\\npc30.mrg",  "role\\npc31.mrg",  "role\\npc32.mrg",  "role\\npc33.mrg",  "role\\Horse.mrg",
    };
    static_assert(std::size(Names) == 65);
    return Names;
}

// Holds the same 35 npc archives as RoleArchiveNames, spelled alike but in another order. An
// archive added to one list probably belongs in the other, and both asserted counts must then
// change.
std::span<const char* const> FigureSearchOrder() {
    static constexpr const char* Names[] = {
        "role\\npc11.mrg",  "role\\NPC08.mrg", "role\\NPC06.mrg", "role\\npc09.mrg", "role\\npc07.mrg",
        "role\\NPC05.mrg",  "role\\NPC04.mrg", "role\\NPC03.mrg", "role\\NPC02.mrg", "role\\NPC.mrg",
        "role\\npc12.mrg",  "role\\npc10.mrg", "role\\npc13.mrg", "pic\\npc14.mrg",  "role\\npc15.mrg",
        "role\\npc16.mrg",  "role\\npc17.mrg", "role\\npc18.mrg", "role\\npc19.mrg", "role\\npc20.mrg",
        "role\\npc21.mrg",  "role\\npc22.mrg", "role\\npc101.mrg", "role\\npc102.mrg", "role\\npc23.mrg",
        "role\\npc24.mrg",  "role\\npc25.mrg", "role\\npc26.mrg", "role\\npc27.mrg", "role\\npc28.mrg",
        "role\\npc29.mrg",  "role\\npc30.mrg", "role\\npc31.mrg", "role\\npc32.mrg", "role\\npc33.mrg",
    };
    static_assert(std::size(Names) == 35);
    return Names;
}

// ---- role palettes -----------------------------------------------------------------------------------

std::span<const char* const> RolePaletteFiles() {
    // The names mix padded and unpadded numbers (girl3, girl04), and girl09 to girl14 follow the
    // boys, so the list can't be generated from a pattern. AppendRolePalettes adds at the end, so
    // the order in which files are loaded decides each palette's index.
    static constexpr const char* Order[] = {
        "role\\girl.pal",   "role\\girl2.pal",  "role\\girl3.pal",  "role\\girl04.pal", "role\\girl05.pal",
        "role\\girl06.pal", "role\\girl07.pal", "role\\girl08.pal", "role\\boy01.pal",  "role\\boy02.pal",
        "role\\boy03.pal",  "role\\boy04.pal",  "role\\boy05.pal",  "role\\boy06.pal",  "role\\boy07.pal",
        "role\\boy08.pal",  "role\\boy09.pal",  "role\\boy10.pal",  "role\\boy11.pal",  "role\\boy12.pal",
        "role\\boy13.pal",  "role\\boy14.pal",  "role\\boy15.pal",  "role\\girl09.pal", "role\\girl10.pal",
        "role\\girl11.pal", "role\\girl12.pal", "role\\girl13.pal", "role\\girl14.pal",
    };
    return Order;
}

// Takes whole fixed-size records and ignores a shorter remainder at the end. The limit applies to
// the table as a whole, so entries from earlier calls count towards it.
void AppendRolePalettes(std::string_view fileBytes, std::vector<RolePalette>& table) {
    for (size_t at = 0; at + RolePaletteRecordSize <= fileBytes.size(); at += RolePaletteRecordSize) {
        if (table.size() >= size_t(MaxRolePalettes)) return;
        bytes::Cursor in(fileBytes.substr(at, RolePaletteRecordSize));
        RolePalette p;
        const size_t length = std::min<size_t>(in.U8(), 6);
        // All six name bytes are consumed whatever the length says, which keeps the colours that
        // follow at their fixed place.
        p.name = UpperCut(in.Bytes(6), length);
        for (Palette565& variant : p.variants)
            for (uint16_t& c : variant) c = in.U16();
        table.push_back(std::move(p));
    }
}

// ---- equipment sprite codes --------------------------------------------------------------------------

std::string RemapSpecialCode(std::string_view code) {
    const std::string_view two = code.substr(0, 2);
    if (two == "MA" || two == "MB" || two == "MC") return "MA0100";
    if (two == "PA" || two == "PB" || two == "PC" || two == "PD") return "PA0100";
    if (two.size() == 2 && two[0] == 'W' && two[1] >= 'A' && two[1] <= 'F') return std::string(two) + "0100";
    return std::string(code);
}

EquipSpriteCodes::EquipSpriteCodes() = default;

void EquipSpriteCodes::Clear() { codes_.clear(); }

// Replaces any earlier codes of the item. Two empty codes remove the entry, so each stored entry
// has at least one code.
void EquipSpriteCodes::Set(uint16_t item, std::string_view female, std::string_view male) {
    std::string f = UpperCut(female, 6), m = UpperCut(male, 6);
    if (f.empty() && m.empty()) {
        codes_.erase(item);
        return;
    }
    codes_[item] = Codes{std::move(f), std::move(m)};
}

// An unknown item gives a shared empty string. Otherwise the reference points into the table, so
// copy the text if Set, Clear or Fill may run while it is in use.
const std::string& EquipSpriteCodes::Female(uint16_t item) const {
    static const std::string none;
    const auto it = codes_.find(item);
    return it == codes_.end() ? none : it->second.female;
}

const std::string& EquipSpriteCodes::Male(uint16_t item) const {
    static const std::string none;
    const auto it = codes_.find(item);
    return it == codes_.end() ? none : it->second.male;
}

// Rebuilds the table from nothing. When two records carry the same item number the later one wins,
// and a later one with both codes empty removes the item.
void EquipSpriteCodes::Fill(std::span<const std::string> itemRecords) {
    Clear();
    for (const std::string& record : itemRecords) {
        bytes::Cursor number(record, ItemSpriteNumberOffset);
        const uint16_t item = number.U16();
        if (number.Overrun() || item == 0) continue;
        bytes::Cursor female(record, ItemFemaleCodeOffset), male(record, ItemMaleCodeOffset);
        const std::string_view f = female.Text8(), m = male.Text8();
        // A record cut short keeps what it has: a text that runs past its end counts as empty.
        Set(item, female.Overrun() ? std::string_view() : f, male.Overrun() ? std::string_view() : m);
    }
    // Set after the loop so that it overrides whatever a record gave for this item; Set stores it
    // as "MA0101".
    Set(uint16_t(DefaultOutfitItem), "ma0101", "ma0101");
}

// Picks the code for the model's sex, remaps it for certain models, and splits it into a
// four-character layer and a two-digit variant: "MA0101" gives "MA01" and 1. An item without any
// code gives an empty layer.
EquipmentLayer EquipSpriteCodes::Lookup(uint16_t item, int32_t model) const {
    const bool male = IsMaleModel(model);
    std::string code = male ? Male(item) : Female(item);
    const bool special = model == 5 || model == 131 || (model >= 20 && model <= 25) || (model >= 146 && model <= 151);
    if (special) code = RemapSpecialCode(code);
    // Runs after the remap, so a code borrowed from the other sex is used as stored, even for the
    // special models.
    if (code.empty()) code = male ? Female(item) : Male(item);
    EquipmentLayer out;
    out.layer = code.substr(0, 4);
    if (out.layer.empty()) return out;
    // The size test comes first and guards the two index reads. A code that is shorter or doesn't
    // end in two digits still gives its layer, with variant -1.
    const bool digits = code.size() == 6 && code[4] >= '0' && code[4] <= '9' && code[5] >= '0' && code[5] <= '9';
    out.variant = digits ? (code[4] - '0') * 10 + (code[5] - '0') : -1;
    return out;
}

/*
 * Builds the binary tables in memory from plain specs. Item and NPC records start as zero-filled
 * strings of fixed size, get their fields written at set offsets, and are scrambled last by the
 * file functions, behind a blank record 0 that stays unscrambled. The effect and daily-login
 * tables are instead a count followed by records built by appending, and take no key.
 */
#include "support/table_writer.h"

#include <algorithm>
#include <iterator>

#include "base/bytes.h"

namespace fixtures {

namespace {

// The item record as the item files store it (566 bytes, integers little-endian).
namespace item {
constexpr size_t RecordSize = 566;
// Fields are sized by hand against these offsets: the 7-byte FemaleCode at 186 ends right where
// Description starts at 193, so widening one would overwrite the next.
constexpr size_t Name = 0, Number = 130, Group = 132, Kind = 133, Effect1 = 134, Slot = 162, Battle = 163,
                 UsesMax = 173, Handling = 176, Price = 179, Weight = 183, Icon = 184, FemaleCode = 186,
                 Description = 193, Picture = 450, MaleCode = 460;
}  // namespace item
// The NPC record (237 bytes).
constexpr size_t NpcRecordSize = 237;

// The table scramble client and data kit agree on: field number n of a table is XORed with the low
// bytes of a mask drawn from the table's key setting and n, and some text bytes are reversed. Both steps
// undo themselves.
uint32_t FieldMask(uint32_t key, uint32_t field) {
    // Adding 1 makes field 0 change the key as well. The unsigned arithmetic wraps at 32 bits, and
    // the masks depend on that.
    uint32_t z = key + 0x9E3779B9u * (field + 1);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
// The mask's low byte meets the first byte: 0x11223344 over width 2 applies 0x44, then 0x33. The
// width must not exceed 4, the bytes in a mask.
void XorWith(std::string& r, size_t offset, size_t width, uint32_t mask) {
    for (size_t i = 0; i < width; ++i) r[offset + i] = static_cast<char>(uint8_t(r[offset + i]) ^ uint8_t(mask >> (8 * i)));
}
// last is included, hence the + 1 on the end iterator.
void ReverseBytes(std::string& r, size_t first, size_t last) {
    std::reverse(r.begin() + static_cast<std::ptrdiff_t>(first), r.begin() + static_cast<std::ptrdiff_t>(last) + 1);
}

struct Field {
    size_t offset, width;
};

// Name bytes 1..20 and description bytes 1..254 reversed; the item number, kind, six effect words,
// slot, battle byte, uses maximum, price, weight and icon masked, in that order.
void ScrambleItem(std::string& r, uint32_t key) {
    // A field's place in this list is its number for FieldMask, so inserting or moving an entry
    // changes the masks of others.
    static constexpr Field Masked[] = {
        {item::Number, 2}, {item::Kind, 1},    {item::Effect1, 4},      {item::Effect1 + 4, 4},
        {item::Effect1 + 8, 4}, {item::Effect1 + 12, 4}, {item::Effect1 + 16, 4}, {item::Effect1 + 20, 4},
        {item::Slot, 1},   {item::Battle, 1},  {item::UsesMax, 1},      {item::Price, 4},
        {item::Weight, 1}, {item::Icon, 2},
    };
    // The length byte stays in front, and 20 bytes are reversed whatever the length: "abc" in
    // bytes 1 to 3 ends up as "cba" in bytes 18 to 20.
    ReverseBytes(r, item::Name + 1, item::Name + 20);
    ReverseBytes(r, item::Description + 1, item::Description + 254);
    for (uint32_t n = 0; n < std::size(Masked); ++n) XorWith(r, Masked[n].offset, Masked[n].width, FieldMask(key, n));
}

// The name's 20 character bytes reversed; the marked single fields masked one by one, then one mask for
// the 15 values at 93, one for each half of the entries at 123 (1..15) and one for the 10 entries at 187.
void ScrambleNpc(std::string& r, uint32_t key) {
    static constexpr Field Masked[] = {
        {0, 2},  {25, 2}, {27, 2}, {29, 4}, {33, 2}, {35, 2}, {37, 4}, {41, 2}, {43, 4}, {47, 1}, {48, 1},
        {49, 1}, {50, 1}, {51, 1}, {52, 1}, {53, 1}, {65, 4}, {69, 4}, {73, 4}, {82, 1},
    };
    // The 20 single fields take masks 0 to 19, and the lists below take 20 to 23.
    constexpr uint32_t Lists = std::size(Masked);
    ReverseBytes(r, 3, 22);
    for (uint32_t n = 0; n < Lists; ++n) XorWith(r, Masked[n].offset, Masked[n].width, FieldMask(key, n));
    // One mask serves the whole list, so equal values still look equal after scrambling.
    for (size_t i = 0; i < 15; ++i) XorWith(r, 93 + 2 * i, 2, FieldMask(key, Lists));
    for (size_t i = 0; i < 15; ++i) {
        XorWith(r, 123 + 4 * i, 2, FieldMask(key, Lists + 1));
        XorWith(r, 125 + 4 * i, 2, FieldMask(key, Lists + 2));
    }
    for (size_t i = 0; i < 10; ++i) XorWith(r, 187 + 5 * i, 2, FieldMask(key, Lists + 3));
}

void PutField(std::string& r, size_t offset, size_t width, const std::string& text) {
    // One byte of the width holds the length, so longer text is cut at width - 1. The width may be
    // at most 256, or the length would not fit its byte.
    const size_t n = std::min(text.size(), width - 1);
    r[offset] = static_cast<char>(n);
    text.copy(&r[offset + 1], n);
}

void PutText(std::string& out, size_t width, const std::string& text) {
    std::string field(width, '\0');
    PutField(field, 0, width, text);
    out += field;
}

}  // namespace

// Sets the commonly varied fields; the others keep the defaults of ItemSpec.
ItemSpec MakeItem(uint16_t number, std::string name, uint8_t kind, uint8_t usesMax, uint8_t weight, uint8_t slot) {
    ItemSpec s;
    s.number = number;
    s.name = std::move(name);
    s.kind = kind;
    s.usesMax = usesMax;
    s.weight = weight;
    s.slot = slot;
    return s;
}

// Gives the plain record. Of the six effect words the first two are filled, and the battle byte
// stays zero.
std::string ItemRecordBytes(const ItemSpec& i) {
    std::string r(item::RecordSize, '\0');
    PutField(r, item::Name, 65, i.name);
    bytes::SetLE(r, item::Number, i.number, 2);
    r[item::Group] = static_cast<char>(i.group);
    r[item::Kind] = static_cast<char>(i.kind);
    bytes::SetLE(r, item::Effect1, static_cast<uint32_t>(i.effectCode), 4);
    bytes::SetLE(r, item::Effect1 + 4, static_cast<uint32_t>(i.effectValue), 4);
    r[item::Slot] = static_cast<char>(i.slot);
    r[item::UsesMax] = static_cast<char>(i.usesMax);
    r[item::Handling] = static_cast<char>(i.handling);
    bytes::SetLE(r, item::Price, static_cast<uint32_t>(i.price), 4);
    r[item::Weight] = static_cast<char>(i.weight);
    bytes::SetLE(r, item::Icon, i.icon, 2);
    PutField(r, item::Description, 256, i.description);
    PutField(r, item::Picture, 6, i.picture);
    PutField(r, item::FemaleCode, 7, i.femaleCode);
    PutField(r, item::MaleCode, 7, i.maleCode);
    return r;
}

std::string ItemFileBytes(const std::vector<ItemSpec>& items, uint32_t key) {
    std::string out(item::RecordSize, '\0');  // record 0: read, never an item
    for (const ItemSpec& i : items) {
        std::string r = ItemRecordBytes(i);
        // Scrambling must follow the last plain write, since a field set afterwards would be
        // stored unmasked. Two items give 3 * 566 = 1698 bytes.
        ScrambleItem(r, key);
        out += r;
    }
    return out;
}

std::string NpcRecordBytes(const NpcSpec& n) {
    std::string r(NpcRecordSize, '\0');
    bytes::SetLE(r, 0, n.number, 2);
    // The name has the 20 bytes from 3 to 22; one more would run into the portrait at 23.
    const size_t len = std::min<size_t>(n.name.size(), 20);
    r[2] = static_cast<char>(len);
    n.name.copy(&r[3], len);
    bytes::SetLE(r, 23, n.portrait, 2);
    bytes::SetLE(r, 25, static_cast<uint16_t>(n.value25), 2);
    bytes::SetLE(r, 33, static_cast<uint32_t>(n.life), 4);
    bytes::SetLE(r, 37, static_cast<uint32_t>(n.maxLife), 4);
    r[54] = static_cast<char>(n.footprint);
    for (size_t k = 0; k < n.teaching.size() && k < 16; ++k) {
        // The list at 93 holds 15 values before the entries at 123 begin, so the sixteenth goes to
        // 89. Its second value stays in sequence at 123 + 60 = 183, and pairs past sixteen are
        // dropped.
        bytes::SetLE(r, k < 15 ? 93 + 2 * k : 89, n.teaching[k].first, 2);
        bytes::SetLE(r, 123 + 4 * k, n.teaching[k].second, 4);
    }
    return r;
}

std::string NpcFileBytes(const std::vector<NpcSpec>& npcs, uint32_t key, bool supplement) {
    std::string out(NpcRecordSize, '\0');
    // Taken by value, so the prefix below does not reach the caller's list. The prefix uses one of
    // the 20 name bytes, leaving 19 for the name.
    for (NpcSpec n : npcs) {
        if (supplement) n.name = "_" + n.name;
        std::string r = NpcRecordBytes(n);
        ScrambleNpc(r, key);
        out += r;
    }
    return out;
}

std::string EffectFileBytes(const std::vector<EffectSpec>& effects) {
    std::string out;
    bytes::PutI32(out, static_cast<int32_t>(effects.size()));
    for (const EffectSpec& e : effects) {
        std::string r;
        bytes::PutI32(r, e.number);
        bytes::PutI32(r, e.kind);
        PutText(r, 66, e.listName);
        PutText(r, 256, e.messageName);
        // The zero runs here and below hold the place of fields that are not filled, keeping the
        // later ones at their offsets. With two 4-byte integers a record comes to 1957 bytes.
        r.append(66, '\0');
        PutText(r, 256, e.addedText);
        PutText(r, 256, e.lists[0]);
        r.append(5, '\0');
        for (int k = 1; k < 4; ++k) PutText(r, 256, e.lists[k]);
        r.append(276, '\0');
        out += r;
    }
    return out;
}

std::string DayLoginFileBytes(const std::vector<DayLoginSpec>& days) {
    std::string out;
    bytes::PutI32(out, static_cast<int32_t>(days.size()));
    for (const DayLoginSpec& d : days) {
        bytes::PutI32(out, d.dayKey);
        // Item and count alternate, so a day is its key and three pairs, not three items and then
        // three counts.
        for (int i = 0; i < 3; ++i) {
            bytes::PutU16(out, d.items[i]);
            bytes::PutU16(out, d.counts[i]);
        }
    }
    return out;
}

}  // namespace fixtures

#include "support/table_writer.h"

#include "base/bytes.h"
#include "media/role_files.h"
#include "player/npc_data.h"
#include "player/zor_items.h"

namespace fixtures {

namespace {

void PutField(std::string& r, size_t offset, size_t width, const std::string& text) {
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

std::string ItemRecordBytes(const ItemSpec& i) {
    std::string r(ItemRecordSize, '\0');
    PutField(r, itemrec::Name, 65, i.name);
    bytes::SetLE(r, itemrec::Number, i.number, 2);
    r[itemrec::Group] = static_cast<char>(i.group);
    r[itemrec::Kind] = static_cast<char>(i.kind);
    bytes::SetLE(r, itemrec::Effects, static_cast<uint32_t>(i.effectCode), 4);
    bytes::SetLE(r, itemrec::Effects + 4, static_cast<uint32_t>(i.effectValue), 4);
    r[itemrec::Slot] = static_cast<char>(i.slot);
    r[itemrec::UsesMax] = static_cast<char>(i.usesMax);
    r[itemrec::Class] = static_cast<char>(i.handling);
    bytes::SetLE(r, itemrec::Price, static_cast<uint32_t>(i.price), 4);
    r[itemrec::Weight] = static_cast<char>(i.weight);
    bytes::SetLE(r, itemrec::Icon, i.icon, 2);
    PutField(r, itemrec::Description, 256, i.description);
    PutField(r, itemrec::Picture, 6, i.picture);
    PutField(r, ItemFemaleCodeOffset, 7, i.femaleCode);
    PutField(r, ItemMaleCodeOffset, 7, i.maleCode);
    return r;
}

std::string ItemFileBytes(const std::vector<ItemSpec>& items, uint32_t key) {
    std::string out(ItemRecordSize, '\0');  // record 0: read, never an item
    for (const ItemSpec& i : items) {
        std::string r = ItemRecordBytes(i);
        ScrambleItemRecord(r, key);
        out += r;
    }
    return out;
}

std::string NpcRecordBytes(const NpcSpec& n) {
    std::string r(NpcRecordSize, '\0');
    bytes::SetLE(r, 0, n.number, 2);
    const size_t len = std::min<size_t>(n.name.size(), 20);
    r[2] = static_cast<char>(len);
    n.name.copy(&r[3], len);
    bytes::SetLE(r, 25, static_cast<uint16_t>(n.value25), 2);
    return r;
}

std::string NpcFileBytes(const std::vector<NpcSpec>& npcs, uint32_t key, bool supplement) {
    std::string out(NpcRecordSize, '\0');
    for (NpcSpec n : npcs) {
        if (supplement) n.name = "_" + n.name;
        std::string r = NpcRecordBytes(n);
        ScrambleNpcRecord(r, key);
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
        for (int i = 0; i < 3; ++i) {
            bytes::PutU16(out, d.items[i]);
            bytes::PutU16(out, d.counts[i]);
        }
    }
    return out;
}

}  // namespace fixtures

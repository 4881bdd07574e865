#include "sea/ship_files.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"

namespace {

std::string ShipFileName(std::string_view field, size_t maxBytes) {
    // A length byte and the bytes; a length beyond the field keeps only the field.
    const size_t n = std::min<size_t>(static_cast<uint8_t>(field[0]), maxBytes);
    return std::string(field.substr(1, n));
}

}  // namespace

std::vector<ShipItemRecord> ReadShipItems(std::string_view file) {
    bytes::Cursor in(file);
    const uint32_t count = in.U32();
    in.Require();
    if (count > in.Remaining() / ShipItemRecord::Bytes) throw RangeError("ShipItem.dat: shorter than its record count");
    std::vector<ShipItemRecord> items;
    items.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const std::string_view raw = in.Bytes(ShipItemRecord::Bytes);
        bytes::Cursor r(raw);
        ShipItemRecord rec;
        rec.id = r.U8();
        rec.name = ShipFileName(r.Bytes(1 + ShipItemRecord::NameBytes), ShipItemRecord::NameBytes);
        rec.durability = r.U8();
        r.Skip(1);
        for (auto& m : rec.materials) {
            m.item = r.U16();
            m.count = r.U8();
            r.Skip(1);
        }
        for (auto& s : rec.skills) {
            s.skill = r.U8();
            s.level = r.U8();
        }
        rec.power = r.I8();
        rec.fittingClass = r.U8();
        rec.load = r.U8();
        r.Skip(1);
        r.Require();
        items.push_back(std::move(rec));
    }
    return items;
}

ServerShipTable ReadServerShips(std::string_view file) {
    std::string raw(ServerShipCapacity * ServerShipRecord::Bytes, '\0');
    const size_t n = std::min(file.size(), raw.size());
    std::copy_n(file.begin(), n, raw.begin());
    ServerShipTable table{};
    bytes::Cursor in(raw);
    for (ServerShipRecord& rec : table) {
        rec.id = in.I32();
        rec.name = ShipFileName(in.Bytes(1 + ServerShipRecord::NameBytes), ServerShipRecord::NameBytes);
        rec.homeX = in.U16();
        rec.homeY = in.U16();
    }
    return table;
}

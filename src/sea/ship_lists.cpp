#include "sea/ship_lists.h"


#include "base/errors.h"
#include "sea/ship_files.h"

namespace shiplists {

namespace {

uint8_t ShipListKind(bytes::Cursor& in) {
    const uint8_t kind = in.U8();
    if (kind < 1 || kind > KindCount) throw RangeError();
    return kind;
}

int32_t ShipListAmount(bytes::Cursor& in) {
    const int32_t amount = in.I32();
    if (amount < 0) throw RangeError();
    return amount;
}

}  // namespace

MarketEntry ReadMarketEntry(bytes::Cursor& in) {
    MarketEntry e;
    e.id = in.U8();
    e.kind = ShipListKind(in);
    e.price = ShipListAmount(in);
    e.name = std::string(in.Text8());
    in.Require();
    return e;
}

ShipChoiceRow ReadShipChoiceRow(bytes::Cursor& in, ShipChoiceAction action) {
    ShipChoiceRow row;
    const bool byRow = action == ShipChoiceAction::Rebuild || action == ShipChoiceAction::LoadShells;
    if (!byRow) row.shipId = in.U8();
    row.kind = ShipListKind(in);
    row.name = std::string(in.Text8());
    if (byRow) {
        row.repairFlag = in.U8();
    } else if (action == ShipChoiceAction::Sell || action == ShipChoiceAction::Consign ||
               action == ShipChoiceAction::Repair) {
        row.value = ShipListAmount(in);
    }
    in.Require();
    return row;
}

void ReadShipChoiceRows(std::string_view payload, ShipChoiceAction action, std::vector<ShipChoiceRow>& rows) {
    bytes::Cursor in(payload);
    while (!in.AtEnd()) rows.push_back(ReadShipChoiceRow(in, action));
}

std::string TrimBlanks(std::string_view text) {
    while (!text.empty() && static_cast<uint8_t>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<uint8_t>(text.back()) <= ' ') text.remove_suffix(1);
    return std::string(text);
}

std::string ShipItemName(const std::vector<ShipItemRecord>& items, uint8_t id) {
    for (const ShipItemRecord& r : items)
        if (r.id == id) return r.name;
    return {};
}

}  // namespace shiplists

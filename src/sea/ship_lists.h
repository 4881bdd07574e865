#pragma once
// The shipyard's lists as the server sends them: the consignment market's entries (message 186
// sub-codes 104 and 105) and the own ships offered for a shipyard action (sub-codes 14, 15, 44, 47, 49
// and 83). Pure readers of bytes; the shipyard windows keep what they read. A record whose ship kind lies
// outside 1..8, whose price, value or cost is negative, or which is cut short raises RangeError, so the
// rest of its message is dropped and the records read before it stay.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

struct ShipItemRecord;

namespace shiplists {

constexpr uint8_t KindCount = 8;
constexpr uint8_t GhostKind = 7;      // the ghost speedboat
constexpr uint8_t ExplosiveKind = 8;  // the explosive ship
// Ship names are cut to this many bytes (never inside a double-byte character) where a request carries
// them.
constexpr size_t NameBytes = 16;

// One ship up for consignment.
struct MarketEntry {
    uint8_t id = 0;  // the consignment id
    uint8_t kind = 0;
    int32_t price = 0;
    std::string name;  // GBK, as sent
};
MarketEntry ReadMarketEntry(bytes::Cursor& in);

// What a click on an own ship does.
enum class ShipChoiceAction : uint8_t {
    Rebuild = 1,
    Launch = 2,
    Supply = 3,
    Sell = 4,
    Repair = 5,
    LoadShells = 6,
    Consign = 7,
};

// One own ship of a choice list. Which fields a record carries depends on the action: rebuild and shells
// have no ship id but a repair flag; sell and consign carry the value, repair the repair cost (in value).
struct ShipChoiceRow {
    uint8_t shipId = 0;
    uint8_t kind = 0;
    std::string name;
    uint8_t repairFlag = 0;  // 1: the ship waits for repair
    int32_t value = 0;
};
ShipChoiceRow ReadShipChoiceRow(bytes::Cursor& in, ShipChoiceAction action);
// Every record of a payload; the first bad record raises after `rows` received the good ones.
void ReadShipChoiceRows(std::string_view payload, ShipChoiceAction action, std::vector<ShipChoiceRow>& rows);

// Leading and trailing blanks and control bytes removed.
std::string TrimBlanks(std::string_view text);
// The name of the first ship item whose id byte is `id`; empty when none has it.
std::string ShipItemName(const std::vector<ShipItemRecord>& items, uint8_t id);

}  // namespace shiplists

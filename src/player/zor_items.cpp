#include "player/zor_items.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"

Tzor_ItemTable::Tzor_ItemTable()
    : records(static_cast<size_t>(ItemTableRows), std::string(ItemRecordSize, '\0')), index(65536, 0) {}

Tzor_ItemTable::~Tzor_ItemTable() { forget<Tzor_ItemTable>(this); }

void Tzor_ItemTable::SetRecord(int32_t row, std::string_view record) {
    if (row < 1 || row >= ItemTableRows) throw RangeError();
    std::string& r = records[static_cast<size_t>(row)];
    r.assign(record.substr(0, ItemRecordSize));
    r.resize(ItemRecordSize, '\0');
    index[ItemNumberAt(row)] = row;
}

int32_t Tzor_ItemTable::GetItemRecordIndex(uint16_t item) const { return index[item]; }

const std::string& Tzor_ItemTable::Row(int32_t row) const {
    if (row < 0 || row >= ItemTableRows) throw RangeError();
    return records[static_cast<size_t>(row)];
}

uint16_t Tzor_ItemTable::ItemNumberAt(int32_t row) const {
    return static_cast<uint16_t>(bytes::GetU16(Row(row), ItemNumberOffset));
}

uint8_t Tzor_ItemTable::ClassAt(int32_t row) const { return bytes::At(Row(row), ItemClassOffset); }

#pragma once
// The item table: one 566-byte record per item kind, looked up by item number through the item index.
// The table file's loader fills it at start-up; the rules of storage, shops and the child's bag read
// two fields of a record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t ItemRecordSize = 566;
inline constexpr size_t ItemNumberOffset = 130;  // uint16
inline constexpr size_t ItemClassOffset = 176;   // uint8
inline constexpr int32_t ItemTableRows = 30001;  // row 0 is never a loaded item

class Tzor_ItemTable {
public:
    Tzor_ItemTable();
    ~Tzor_ItemTable();

    // Puts a record (shorter ones are padded with zeros) at the row and indexes its item number.
    // RangeError for a row outside 1..30000.
    void SetRecord(int32_t row, std::string_view record);
    // The row of the item number (0 when unknown).
    int32_t GetItemRecordIndex(uint16_t item) const;
    uint16_t ItemNumberAt(int32_t row) const;
    uint8_t ClassAt(int32_t row) const;

    std::vector<std::string> records;  // ItemTableRows records of ItemRecordSize bytes
    std::vector<int32_t> index;        // item number -> row

private:
    const std::string& Row(int32_t row) const;
};

// The server's listing of a player's own tickets of one purchase kind, as the picks list and the prize
// window show it: byte 0 the kind (0..7), bytes 1-2 the count (little-endian), the rest the records. The
// listing never takes more than whole records inside the data, nor more records than the count.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "events/lotto_purchase_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const uint8_t kind = data[0] % 8;
    const uint16_t count = static_cast<uint16_t>(data[1] | data[2] << 8);
    const std::string_view records(reinterpret_cast<const char*>(data + 3), size - 3);
    size_t used = 0;
    const auto lines = LottoPurchaseLines(kind, count, records, &used);
    const size_t record = LottoPurchaseRecordBytes(kind);
    if (used > records.size()) __builtin_trap();
    if (record == 0 ? (used != 0 || !lines.empty()) : (used % record != 0 || used / record > count)) __builtin_trap();
    return 0;
}

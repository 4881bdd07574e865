// The two ship tables: byte 0 picks the reader (even: dat\ShipItem.dat, odd: dat\SerShip.Dat), the rest
// is the file. A short ShipItem.dat is refused whole; a read never passes the file's end, and what is
// kept stays within its fields.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "sea/ship_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    // An exact-size copy, so that a read past the file is caught.
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        try {
            const auto items = ReadShipItems(file);
            if (items.size() * ShipItemRecord::Bytes > file.size()) __builtin_trap();
            for (const ShipItemRecord& r : items)
                if (r.name.size() > ShipItemRecord::NameBytes) __builtin_trap();
        } catch (const ClientError&) {
            // A count beyond the bytes: the table is not loaded.
        }
    } else {
        const ServerShipTable table = ReadServerShips(file);
        for (const ServerShipRecord& r : table)
            if (r.name.size() > ServerShipRecord::NameBytes) __builtin_trap();
    }
    return 0;
}

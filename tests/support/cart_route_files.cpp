/*
 * Builds the bytes of the three carriage route files in memory. Each writer puts an int32 count
 * first and then appends records of one fixed size: 36 bytes a station, 572 a line, 256 a path.
 * Lists that are too long are cut and short ones padded, so a record keeps its size even when the
 * count it claims is false.
 */
#include "support/cart_route_files.h"

#include <algorithm>

#include "base/bytes.h"

namespace fixtures {

namespace {
// A negative claim means the real count; 0 or more is written as given, so a file with rows can
// claim to have none.
void CartCount(std::string& out, size_t n, int32_t claimed) {
    bytes::PutI32(out, claimed >= 0 ? claimed : static_cast<int32_t>(n));
}
}  // namespace

std::string CartStationFile(const std::vector<CartStationRow>& rows, int32_t claimedCount) {
    std::string out;
    CartCount(out, rows.size(), claimedCount);
    for (const CartStationRow& r : rows) {
        std::string rec;
        bytes::PutU16(rec, r.code);
        rec.append(18, '\0');
        for (uint16_t v : {r.stopAx, r.stopAy, r.stopBx, r.stopBy, r.alightAx, r.alightAy, r.alightBx, r.alightBy})
            bytes::PutU16(rec, v);
        out += rec;
    }
    return out;
}

std::string CartLineFile(const std::vector<CartLineRow>& rows, int32_t claimedCount) {
    std::string out;
    CartCount(out, rows.size(), claimedCount);
    for (const CartLineRow& r : rows) {
        std::string rec(26, '\0');
        const size_t stops = std::min<size_t>(r.stops.size(), 30), maps = std::min<size_t>(r.maps.size(), 30);
        // The claim is narrowed to 16 bits: 65537 is written as 1.
        bytes::PutU16(rec, uint16_t(r.claimedStops >= 0 ? r.claimedStops : int32_t(stops)));
        for (size_t k = 0; k < 30; ++k) {
            // Slots past the given stops get a default row, which keeps the map count at byte 328
            // (26 + 2 + 30 * 10).
            const CartStopRow s = k < stops ? r.stops[k] : CartStopRow{};
            bytes::PutU16(rec, s.code);
            bytes::PutI32(rec, s.arrive);
            bytes::PutI32(rec, s.depart);
        }
        bytes::PutI32(rec, r.claimedMaps >= 0 ? r.claimedMaps : int32_t(maps));
        for (size_t k = 0; k < 30; ++k) {
            const CartMapRow m = k < maps ? r.maps[k] : CartMapRow{};
            bytes::PutU16(rec, uint16_t(m.map));
            bytes::PutU16(rec, m.minute);
            bytes::PutU16(rec, m.x);
            bytes::PutU16(rec, m.y);
        }
        out += rec;
    }
    return out;
}

std::string CartPathFile(const std::vector<CartPathRow>& rows, int32_t claimedCount) {
    std::string out;
    CartCount(out, rows.size(), claimedCount);
    for (const CartPathRow& r : rows) {
        std::string rec;
        // 49 points fill the record exactly: 11 header bytes + 49 * 5 = 256. One more would be cut
        // by the resize below.
        const size_t n = std::min<size_t>(r.points.size(), 49);
        bytes::PutU8(rec, r.line);
        bytes::PutU8(rec, r.number);
        bytes::PutU8(rec, 0);
        // Only the low byte of a claim is kept, so 300 is written as 44.
        bytes::PutU8(rec, uint8_t(r.claimedPoints >= 0 ? r.claimedPoints : int32_t(n)));
        rec.append(7, '\0');
        for (size_t k = 0; k < n; ++k) {
            bytes::PutU8(rec, 0);
            bytes::PutU16(rec, r.points[k].first);
            bytes::PutU16(rec, r.points[k].second);
        }
        rec.resize(256, '\0');
        out += rec;
    }
    return out;
}

}  // namespace fixtures

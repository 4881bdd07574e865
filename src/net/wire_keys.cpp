/*
 * Derives the shared wire values by drawing from a seeded generator. Every draw moves its state,
 * so two sides agree only if they draw in the same order with the same bounds. TheWireTables keeps
 * one set for the current key, while CheckValueSource seeds its own generator per connection to
 * choose a position in those tables.
 */
#include "net/wire_keys.h"

#include <memory>
#include <utility>

#include "base/settings.h"

WireTables MakeWireTables(uint32_t key) {
    WireTables t;
    t.key = key;
    WireRandom g(key);
    t.k1 = static_cast<uint8_t>(g.Draw(256));
    t.k2 = static_cast<uint8_t>(g.Draw(256));
    t.k3 = static_cast<uint8_t>(g.Draw(256));

    std::array<uint8_t, 255> a{};
    for (int i = 0; i < 255; ++i) a[i] = static_cast<uint8_t>(i + 1);
    // Shuffles 1..255 by swapping downwards, so each value stays present exactly once and
    // typeUnsub can invert typeSub.
    for (int i = 254; i >= 1; --i) {
        uint32_t j = g.Draw(static_cast<uint32_t>(i + 1));
        std::swap(a[i], a[j]);
    }
    for (int type = 1; type <= 255; ++type) {
        t.typeSub[type] = a[type - 1];
        t.typeUnsub[a[type - 1]] = static_cast<uint8_t>(type);
    }

    for (int row = 0; row < MarkerRows; ++row) {
        for (int col = 0; col < MarkerColumns; ++col) {
            // Column 0 takes no length draw; the others get 3 to 6 bytes.
            uint32_t length = col == 0 ? 2 : 3 + g.Draw(4);
            std::string& s = t.shortMarkers[row][col];
            std::string& l = t.longMarkers[row][col];
            for (uint32_t i = 0; i < length; ++i) s.push_back(static_cast<char>(g.Draw(256)));
            for (uint32_t i = 0; i < length; ++i) l.push_back(static_cast<char>(g.Draw(256)));
        }
    }
    t.proofFirst = g.Draw(0xFFFFFFFFu);
    t.proofSecond = g.Draw(0xFFFFFFFFu);
    t.autoCombineValue = g.Draw(0x7FFFFFFFu);
    t.catchManMask = static_cast<uint16_t>(g.Draw(0x10000u));
    return t;
}

const WireTables& TheWireTables() {
    static std::unique_ptr<WireTables> tables;
    uint32_t key = TheSharedKeys().wireKey;
    // A changed key replaces the object, which ends references from earlier calls.
    if (!tables || tables->key != key) tables = std::make_unique<WireTables>(MakeWireTables(key));
    return *tables;
}

uint8_t TakeSeededType(uint16_t seed) { return static_cast<uint8_t>(WireRandom(seed).Draw(256)); }

void CheckValueSource::Rekey(uint32_t seed) {
    c_ = seed;
    WireRandom g(seed);
    variant_ = static_cast<uint8_t>(g.Draw(7));
    row_ = static_cast<uint8_t>(g.Draw(MarkerRows));
    column_ = static_cast<uint8_t>(g.Draw(MarkerColumns));
}

uint8_t CheckValueSource::CheckByte(std::string_view messageSoFar) const {
    // With a seed of 5 and bytes 153 and 200 the sum is 358, giving 102.
    uint32_t sum = c_ & 0xFF;
    for (unsigned char b : messageSoFar) sum += b;
    return static_cast<uint8_t>(sum & 0xFF);
}

#pragma once
// Bodies of the scene and directory messages as the server writes them, and a bench with the scene
// controller, its managers and the own role made, the own character's id 77.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/game_session.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "handlers/scene.h"
#include "player/zor_role.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace scenetest {

constexpr int32_t OwnId = 77;

inline std::string Slot(std::string_view text, size_t width) {
    std::string s(1, static_cast<char>(text.size()));
    s += text;
    s.resize(1 + width, '\0');
    return s;
}

struct Followers {
    uint16_t cargo = 0;
    uint8_t marker = 0;
    uint8_t speedLevel = 5;
};

// The compact entry's fields from its offset 5 on (43 bytes).
inline std::string Tail(const Followers& f) {
    std::string s;
    for (int i = 0; i < 3; ++i) bytes::PutU16(s, 0);
    bytes::PutU16(s, 2000);
    s += std::string(5, '\0');
    bytes::PutU16(s, f.cargo);
    bytes::PutU8(s, f.marker);
    bytes::PutU16(s, 0);
    s += Slot("", 10);
    bytes::PutU16(s, 0);
    s += Slot("", 10);
    bytes::PutU8(s, f.speedLevel);
    return s;
}

// i32 id, u16 map, the 90-byte view entry.
inline std::string ViewEntry(int32_t id, uint16_t map, uint16_t x, uint16_t y, std::string_view name,
                             int16_t party = 0, const Followers& f = {}) {
    std::string s;
    bytes::PutI32(s, id);
    bytes::PutU16(s, map);
    bytes::PutU16(s, x);
    bytes::PutU16(s, y);
    bytes::PutU8(s, 2);
    s += Slot(name, 16) + Slot("nick", 16);
    bytes::PutU16(s, 11);  // sect
    bytes::PutU16(s, 0);   // guild
    bytes::PutU16(s, static_cast<uint16_t>(party));
    bytes::PutU8(s, 1);  // face
    bytes::PutU8(s, 3);  // figure
    s += Tail(f);
    return s;
}

// i32 id, u16 map, the 48-byte compact entry.
inline std::string CompactEntry(int32_t id, uint16_t map, uint16_t x, uint16_t y, const Followers& f = {}) {
    std::string s;
    bytes::PutI32(s, id);
    bytes::PutU16(s, map);
    bytes::PutU16(s, x);
    bytes::PutU16(s, y);
    bytes::PutU8(s, 4);
    s += Tail(f);
    return s;
}

// The own character's 50-byte short entry.
inline std::string ShortEntry(uint16_t map, uint16_t x, uint16_t y, std::string_view name = "me") {
    std::string s;
    bytes::PutI32(s, OwnId);
    s += Slot(name, 16) + Slot("", 16);
    bytes::PutU16(s, map);
    bytes::PutU16(s, 0);
    bytes::PutU16(s, x);
    bytes::PutU16(s, 0);
    bytes::PutU16(s, y);
    s.resize(50, '\0');
    return s;
}

// A bag block: u16 count and 5-byte entries (item, value, uses).
inline std::string BagBlock(std::initializer_list<uint16_t> items) {
    std::string s;
    bytes::PutU16(s, static_cast<uint16_t>(items.size()));
    for (uint16_t item : items) {
        bytes::PutU16(s, item);
        bytes::PutU16(s, 0);
        bytes::PutU8(s, 1);
    }
    return s;
}

// The stats block and the entry message's tail: `front` then zeros up to their length.
inline std::string StatsAndTail(std::string_view front) {
    std::string s(front);
    if (s.size() < 879 + 22) s.resize(879 + 22, '\0');
    return s;
}

// The state block of types 30 and 29: the bag block, `gap` bytes, the short entry, then the stats block
// (and tail) starting with `after`.
inline std::string StateBlock(std::initializer_list<uint16_t> items, size_t gap, const std::string& shortEntry,
                              std::string_view after) {
    return BagBlock(items) + std::string(gap, '\x5') + shortEntry + StatsAndTail(after);
}

struct SceneBench : ::testing::Test {
    void SetUp() override {
        FrameTick = 1'000'000;
        SceneHooks() = SceneHandlerHooks{};
        // The game stage's session, with the own id but no own character yet: the tests place it.
        make<GameSession>(std::nullopt);
        the<Tzor_ManManager>().ownId = OwnId;
        the<Tzor_Role>().id = OwnId;
    }
    void TearDown() override {
        SceneHooks() = SceneHandlerHooks{};
        destroy<GameSession>();
    }
    Tzor_ManManager& men() { return the<Tzor_ManManager>(); }
    Tzor_SceneCtrl& scene() { return the<Tzor_SceneCtrl>(); }
    Tzor_Man* Man(int32_t id) { return men().FindMan(id); }
    Tzor_Player* Player(int32_t id) {
        auto& players = the<Tzor_PlayerManager>();
        return players.GetPlayer(players.IndexOfId(id));
    }
};

}  // namespace scenetest

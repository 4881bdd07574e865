/*
 * Holds the fixed interior doors and monster counts, and builds monster contact and clock messages
 * without keeping any state.
 */
#include "devserver/practice_interiors.h"

#include "base/bytes.h"

bool HasInteriorDoor(uint16_t from, uint16_t to) {
    // Each pair is one direction, so a two-way door needs both entries.
    static constexpr std::pair<uint16_t, uint16_t> InteriorDoors[] = {{1000, 103}, {103, 1000}, {103, 104}, {104, 103},
                                                                            {103, 2808}, {2808, 103}};
    for (auto [a, b] : InteriorDoors)
        if (a == from && b == to) return true;
    return false;
}

// Monster ids run from 0 to the count less one: scene 104 accepts 0 to 3, and a scene with no
// count accepts none.
int32_t PracticeMonsterCount(uint16_t scene) { return scene == 103 ? 1 : scene == 104 ? 4 : 0; }

std::vector<std::string> AnswerMonsterContact(int32_t ownId, uint16_t scene, const std::string& message) {
    bytes::Cursor in(message);
    const uint8_t type = in.U8();
    const uint16_t id = in.U16();
    if (in.Overrun() || (type != 130 && type != 131)) return {};
    // A real server checks the monster belongs to the sender's scene before it moves it.
    if (static_cast<int32_t>(id) >= PracticeMonsterCount(scene)) return {};
    std::string state(1, char(161));
    bytes::PutU16(state, id);
    // Contact type 130 yields state 1, and 131 yields 3.
    bytes::PutU8(state, type == 130 ? 1 : 3);
    bytes::PutI32(state, ownId);
    return {state};
}

std::string PracticeClockMessage(int32_t clock, int32_t age) {
    std::string m(1, char(51));
    bytes::PutI32(m, clock);
    bytes::PutI32(m, age);
    return m;
}

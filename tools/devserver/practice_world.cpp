#include "devserver/practice_world.h"

#include "devserver/practice_scene.h"

#include "base/bytes.h"
#include "platform/codepage.h"

const PracticeWorld& ThePracticeWorld() {
    static const PracticeWorld world{
        "练习生",  // the character
        1000,      // the scene: the open country, a world map the data kit draws
        800, 760,  // where it stands, in map pixels: the walkers' routes cross the view
        4,         // facing
        1200,      // the game clock
    };
    return world;
}

void PutFixedText(std::string& out, const std::string& text, size_t width) {
    const size_t n = text.size() < width ? text.size() : width;
    out.push_back(static_cast<char>(n));
    out += text.substr(0, n);
    out.append(width - n, '\0');
}

std::string EnterWorldMessage(int32_t ownId, const PracticeWorld& world, uint16_t x, uint16_t y, bool gameMaster) {
    std::string m(1, char(30));
    bytes::PutI32(m, world.gameClock);
    m += EnterWorldBagPart(ThePracticeRole());
    const size_t entryAt = m.size();
    bytes::PutI32(m, ownId);
    PutFixedText(m, platform::Utf8ToGbk(world.characterName), 16);
    PutFixedText(m, "", 16);
    // Map, x and y each take four bytes of the entry, the upper two unused; the entry carries no facing.
    bytes::PutU16(m, world.scene);
    bytes::PutU16(m, 0);
    bytes::PutU16(m, x);
    bytes::PutU16(m, 0);
    bytes::PutU16(m, y);
    m.append(50 - (m.size() - entryAt), '\0');
    PracticeRole role = ThePracticeRole();
    if (gameMaster) role.gameMaster = 1;
    m += EnterWorldStatsPart(role);
    return m;
}

std::string PlaceCharacterMessage(int32_t id, uint16_t x, uint16_t y, uint8_t direction) {
    std::string m(1, char(7));
    bytes::PutI32(m, id);
    bytes::PutU16(m, x);
    bytes::PutU16(m, y);
    bytes::PutU8(m, direction);
    return m;
}

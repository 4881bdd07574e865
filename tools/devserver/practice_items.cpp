#include "devserver/practice_items.h"

#include "base/bytes.h"
#include "devserver/practice_scene.h"

namespace {

void PutTriple(std::string& s, uint16_t item, uint16_t value, uint8_t uses) {
    bytes::PutU16(s, item);
    bytes::PutU16(s, value);
    bytes::PutU8(s, uses);
}

} // namespace

std::vector<std::string> SceneItemMessages(int32_t ownId, uint16_t x, uint16_t y) {
    std::vector<std::string> out;
    // Type 61: medicine and a tool lying a few steps east of the character, far enough apart to be
    // dragged onto it.
    std::string ground(1, char(61));
    for (auto [item, dx] : {std::pair<uint16_t, uint16_t>{20001, 60}, {45001, 100}}) {
        PutTriple(ground, item, 0, 1);
        bytes::PutU16(ground, static_cast<uint16_t>(x + dx));
        bytes::PutU16(ground, y);
    }
    out.push_back(ground);
    // Type 66: the corpse of a fallen wolf left behind.
    std::string corpses(1, char(66));
    bytes::PutI32(corpses, 900001);
    bytes::PutU16(corpses, 20001);
    bytes::PutU16(corpses, 1);  // an odd value marks a corpse
    bytes::PutU16(corpses, static_cast<uint16_t>(x >= 70 ? x - 70 : x + 140));
    bytes::PutU16(corpses, static_cast<uint16_t>(y + 3));
    out.push_back(corpses);
    // Type 23: the own character's worn items restated, as the scene shows them.
    std::string worn(1, char(23));
    bytes::PutI32(worn, ownId);
    const PracticeRole& role = ThePracticeRole();
    for (size_t slot = 0; slot < role.worn.size(); ++slot) {
        const PracticeRole::Item& i = role.worn[slot];
        if (i.item == 0) continue;
        bytes::PutU8(worn, static_cast<uint8_t>(slot + 1));
        PutTriple(worn, i.item, i.value, i.uses);
    }
    out.push_back(worn);
    // Type 119: two more medicines given; type 123: the money (code 60) confirmed, above 2^31 so that the
    // flag marks it unsigned.
    std::string given(1, char(119));
    PutTriple(given, 20001, 3, 1);
    bytes::PutU8(given, 2);
    out.push_back(given);
    std::string attrs(1, char(123));
    bytes::PutU8(attrs, 60);
    bytes::PutU8(attrs, 1);
    bytes::PutU32(attrs, static_cast<uint32_t>(ThePracticeRole().attrs.at(60)));
    out.push_back(attrs);
    return out;
}

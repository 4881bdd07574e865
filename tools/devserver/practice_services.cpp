#include "devserver/practice_services.h"


#include "base/bytes.h"

namespace {

constexpr PracticeCatalogueRow PsGmTeleport() {
    // 155/57 with map, x and y: 8 bytes.
    PracticeCatalogueRow r = PracticeSubRow(155, 57, 57, 8, 8);
    r.gate = PracticeCatalogueRow::Gate::GameMasterTools;
    return r;
}

// The event and service requests of type 49 by their sub-code, with their whole length: most are the two
// bytes alone, a few carry a choice byte, an NPC's value, a weapon key or a character id.
constexpr PracticeCatalogueRow Ps49(uint8_t sub, uint16_t minLength, uint16_t maxLength) {
    return PracticeSubRow(49, sub, sub, minLength, maxLength);
}

constexpr PracticeCatalogueRow kPsRows[] = {
    PsGmTeleport(),
    Ps49(8, 2, 2), Ps49(12, 3, 3), Ps49(13, 3, 3), Ps49(21, 2, 2), Ps49(28, 3, 3), Ps49(48, 2, 2), Ps49(49, 2, 2),
    Ps49(57, 4, 4), Ps49(58, 4, 4), Ps49(68, 2, 2), Ps49(88, 2, 2), Ps49(95, 2, 2), Ps49(96, 2, 2), Ps49(97, 2, 2),
    Ps49(98, 2, 2), Ps49(99, 2, 2), Ps49(101, 2, 2), Ps49(107, 2, 2), Ps49(117, 4, 4), Ps49(134, 2, 2),
    Ps49(135, 2, 2), Ps49(137, 2, 2), Ps49(138, 3, 3), Ps49(139, 2, 2), Ps49(150, 2, 2), Ps49(165, 2, 2),
    Ps49(166, 2, 2), Ps49(169, 2, 2), Ps49(173, 2, 2), Ps49(174, 13, 13), Ps49(175, 3, 5), Ps49(176, 2, 2),
    Ps49(178, 2, 2), Ps49(179, 7, 7), Ps49(180, 3, 4), Ps49(182, 3, 3), Ps49(188, 2, 2), Ps49(189, 3, 3),
    Ps49(190, 2, 2), Ps49(192, 3, 3), Ps49(193, 3, 3), Ps49(194, 3, 3), Ps49(200, 2, 2), Ps49(201, 2, 2),
    Ps49(202, 2, 2), Ps49(204, 2, 2),
    // 209: the event-battle sign-ups (209/1/n) and their queue request.
    PracticeSubRow(209, 1, 1, 3, 3), PracticeSubRow(209, 15, 15, 2, 2),
};

void PsPut16(std::string& m, uint32_t v) {
    m.push_back(static_cast<char>(v));
    m.push_back(static_cast<char>(v >> 8));
}
void PsPut32(std::string& m, uint32_t v) {
    PsPut16(m, v & 0xFFFF);
    PsPut16(m, v >> 16);
}

}  // namespace

void AddCatalogueServices(PracticeCatalogue& catalogue) { catalogue.Add(kPsRows); }

std::vector<std::string> AnswerBattleRequest(const std::string& request, uint16_t scene) {
    bytes::Cursor c(request);
    c.U8();  // type
    c.U32();  // target
    for (int i = 0; i < 6; ++i) c.U8();  // kind, options A and B, ground kind, options C and D
    const uint32_t battle = c.U32();
    c.U32();  // seed
    const uint16_t object = c.U16();
    if (c.Overrun() || object == 0) return {};
    std::string m(1, char(209));
    PsPut16(m, 0);        // screen value
    PsPut32(m, battle);   // the battle the script named
    m.push_back(1);       // started
    m.push_back(1);       // own side
    m.push_back(0);       // side byte
    m.push_back(1);       // the practice battles fight the war record's enemies (mode 1)
    m.push_back(0);       // camp option
    m.push_back(0);       // type byte
    PsPut32(m, scene);
    PsPut32(m, 0);        // extra
    PsPut16(m, object);   // the event object (effect) whose war record sets the battle up
    PsPut16(m, 0);        // enemy object
    return {m};
}

#include "devserver/practice_services.h"

#include <array>

#include "base/bytes.h"

namespace {

constexpr PracticeCatalogueRow PsGmTeleport() {
    // 155/57 with map, x and y: 8 bytes.
    PracticeCatalogueRow r = PracticeSubRow(155, 57, 57, 8, 8);
    r.gate = PracticeCatalogueRow::Gate::GameMasterTools;
    return r;
}

constexpr std::array<PracticeCatalogueRow, 1> kPsRows{PsGmTeleport()};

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

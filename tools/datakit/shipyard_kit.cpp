// The shipyard: the building scene's archive pic\DaskBoat.mrg (basin and hull, place frames, part
// pictures in three construction stages, the four worker strips, the item previews) and the materials a
// new ship costs, as items of the supplement table.
#include "platform/codepage.h"
#include "datakit.h"
#include "support/shipyard_art.h"
#include "support/table_writer.h"

namespace datakit {

std::vector<fixtures::ItemSpec> ShipyardKitItems() {
    struct Row {
        uint16_t number;
        const char* name;
    };
    const Row rows[] = {{44151, "练习柚木"}, {44152, "练习樟木"}, {44153, "练习松木"}, {44154, "练习杉木"},
                        {44155, "练习竹材"}, {44169, "练习铁板"}, {44016, "练习铜钉"}, {44017, "练习铁钉"},
                        {44018, "练习麻绳"}, {44019, "练习桐油"}};
    std::vector<fixtures::ItemSpec> out;
    for (const Row& r : rows) out.push_back(fixtures::MakeItem(r.number, platform::Utf8ToGbk(r.name), 34, 200, 1));
    return out;
}

namespace {

void WriteShipyardKit(const Folders& f) { fixtures::WriteMrg(f.data / "pic" / "DaskBoat.mrg", fixtures::ShipyardArchiveEntries()); }

const bool shipyardKitRegistered = AddStep("shipyard", WriteShipyardKit);

}  // namespace

}  // namespace datakit

// The ship decks (scenes 9902 and 9903 in dat\WSG11.dat, their painted backgrounds in pic\SceneBG9.mrg) and
// the event script of the practice sea map 9804: a squall south of the start that rains on a ship
// sailing into it.
#include "datakit.h"
#include "devserver/practice_sea.h"
#include "support/mrg_writer.h"
#include "support/sea_deck_art.h"

namespace datakit {
std::vector<fixtures::MrgEntry> SeaMapObjects();
std::vector<fixtures::MrgEntry> SeaMapEvents();
}  // namespace datakit

namespace {

void WriteSeaDecks(const datakit::Folders& f) {
    fixtures::WriteMrg(f.data / "dat" / fixtures::SeaDeckLayoutArchive, fixtures::SeaDeckLayouts());
    fixtures::WriteMrg(f.data / "pic" / fixtures::SeaDeckBackgroundArchive, fixtures::SeaDeckBackgrounds());
}

const bool seaDecksRegistered = datakit::AddStep("ship decks", WriteSeaDecks);

}  // namespace

std::vector<fixtures::MrgEntry> datakit::SeaMapObjects() {
    return {fixtures::SeaSquallObjects(PracticeSea::SeaMap, PracticeSea::SquallCellX, PracticeSea::SquallCellY,
                                       PracticeSea::SquallWidth, PracticeSea::SquallHeight)};
}

std::vector<fixtures::MrgEntry> datakit::SeaMapEvents() { return {fixtures::SeaSquallEvents(PracticeSea::SeaMap)}; }

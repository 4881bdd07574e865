// The ship decks (scenes 9902 and 9903 in dat\WSG11.dat, their painted backgrounds in pic\SceneBG9.mrg).
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/sea_deck_art.h"

namespace {

void WriteSeaDecks(const datakit::Folders& f) {
    fixtures::WriteMrg(f.data / "dat" / fixtures::SeaDeckLayoutArchive, fixtures::SeaDeckLayouts());
    fixtures::WriteMrg(f.data / "pic" / fixtures::SeaDeckBackgroundArchive, fixtures::SeaDeckBackgrounds());
}

const bool seaDecksRegistered = datakit::AddStep("ship decks", WriteSeaDecks);

}  // namespace

// The map shows' artwork: the weather pictures (pic\ItemNpc1.mrg snow, pic\ItemNpc3.mrg rain, leaves,
// flowers and maple leaves, pic\ItemNpc6.mrg the zodiac ball's pieces), the sky lanterns and their ground
// marks (role\npc15.mrg), and the two cut-scenes (pic\smlanti.mrg) with their window's background.
#include "datakit.h"
#include "support/shows_art.h"

namespace {

void WriteShowsArt(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "ItemNpc1.mrg", fixtures::WeatherEntries({1}));
    datakit::WriteUiArchive(f, "ItemNpc3.mrg", fixtures::WeatherEntries({3, 4, 5, 6}));
    datakit::WriteUiArchive(f, "ItemNpc6.mrg", fixtures::WeatherEntries({10}));
    fixtures::WriteMrg(f.data / "role" / "npc15.mrg", fixtures::SkyLanternFigureEntries());
    datakit::WriteUiArchive(f, "smlanti.mrg", fixtures::CutSceneEntries());
    datakit::WriteUiArchive(f, "DaskGame4.mrg", {fixtures::CutSceneBackground()});
}

bool registered = datakit::AddStep("shows art", WriteShowsArt);

}  // namespace

// The catch-the-falling game's, the needle game's and the falling-ball duel's pictures: their own
// archives (the catch field and the catcher) and their entries in the archives they share with other
// games. The needle game's hit pictures join "pic\CatchPic.mrg" in the catching games' step, and the
// third catch variant's figures "pic\KongFu9.mrg" in the martial arts' step.
#include "datakit.h"
#include "support/falling_art.h"
#include "support/mrg_writer.h"

namespace {

void WriteFallingGameArchives(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "CatchMan.mrg", fixtures::CatchManFieldEntries());
    datakit::WriteUiArchive(f, "CatchMp.mrg", fixtures::CatchManCatcherEntries());
    datakit::WriteUiArchive(f, "ItemNpc1.mrg", fixtures::CatchManItemNpc1Entries());
    datakit::WriteUiArchive(f, "ItemNpc2.mrg", fixtures::CatchManItemNpc2Entries());
    datakit::WriteUiArchive(f, "DaskGB2.mrg", fixtures::CarveBeeBackgroundEntries());
    datakit::WriteUiArchive(f, "DaskGame2.mrg", fixtures::CarveBeeSpriteEntries());
    std::vector<fixtures::MrgEntry> game3 = fixtures::CarveBeeCreatureEntries();
    for (auto& e : fixtures::MagicBallSpriteEntries()) game3.push_back(std::move(e));
    datakit::WriteUiArchive(f, "DaskGame3.mrg", std::move(game3));
    datakit::WriteUiArchive(f, "DaskGame4.mrg", fixtures::MagicBallStoneEntries());
    datakit::WriteUiArchive(f, "DaskGB3.mrg", fixtures::MagicBallBackgroundEntries());
}

bool registered = datakit::AddStep("catch, needle and falling-ball games", WriteFallingGameArchives);

}  // namespace

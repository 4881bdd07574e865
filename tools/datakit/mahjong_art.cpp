// The four-seat mahjong table's pictures, added to "pic\DaskGame4.mrg" beside the other games' entries,
// and its turn arrow in "FightPic\FightPic.mrg".
#include "datakit.h"
#include "support/mahjong_art.h"
#include "support/mrg_writer.h"

namespace {

void WriteMahjongArt(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "DaskGame4.mrg", fixtures::MahjongTableEntries());
    datakit::WriteDataFile(f.data / "FightPic" / "FightPic.mrg", fixtures::BuildMrg(fixtures::MahjongTurnArrowEntries()));
}

bool registered = datakit::AddStep("mahjong table pictures", WriteMahjongArt);

}  // namespace

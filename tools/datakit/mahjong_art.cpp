// The four-seat mahjong table's pictures, added to "pic\DaskGame4.mrg" beside the other games' entries.
#include "datakit.h"
#include "support/mahjong_art.h"

namespace {

void WriteMahjongArt(const datakit::Folders& f) { datakit::WriteUiArchive(f, "DaskGame4.mrg", fixtures::MahjongTableEntries()); }

bool registered = datakit::AddStep("mahjong table pictures", WriteMahjongArt);

}  // namespace

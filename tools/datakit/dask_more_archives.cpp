// The training games' second and third sprite archives ("pic\DaskGame2.mrg", "pic\DaskGame3.mrg") and
// their second background archive ("pic\DaskGB2.mrg"). Several games draw from each, so each game adds
// its entries to these lists in one labelled block rather than writing an archive of its own.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/big_eagle_art.h"
#include "support/vosk_hos_art.h"

namespace {

void WriteMoreDaskArchives(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> game2, game3, backgrounds2;
    // --- great-eagle climbing and hospital ---
    for (auto& e : fixtures::EagleSpriteEntries()) game2.push_back(std::move(e));
    for (auto& e : fixtures::EagleSkyEntries()) backgrounds2.push_back(std::move(e));
    for (auto& e : fixtures::HosSpriteEntries()) game3.push_back(std::move(e));
    // --- end of great-eagle climbing and hospital ---
    datakit::WriteUiArchive(f, "DaskGame2.mrg", std::move(game2));
    datakit::WriteUiArchive(f, "DaskGame3.mrg", std::move(game3));
    datakit::WriteUiArchive(f, "DaskGB2.mrg", std::move(backgrounds2));
}

bool registered = datakit::AddStep("training games 2 and 3 sprites and 2 backgrounds", WriteMoreDaskArchives);

}  // namespace

// The quick-blade duel's pictures: its sprites in "pic\DaskGame4.mrg" and its background in
// "pic\DaskGB3.mrg". The other games of those archives add their entries to these lists.
#include "datakit.h"
#include "support/fastblade_art.h"
#include "support/mrg_writer.h"
#include "support/dask_jigsaw_art.h"
#include "support/halvo_game_art.h"
#include "support/mirv_passriver_art.h"

namespace {

void WriteDuelArchives(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> sprites, backgrounds;
    // --- quick-blade duel ---
    for (auto& e : fixtures::FastBladeSpriteEntries()) sprites.push_back(std::move(e));
    for (auto& e : fixtures::FastBladeBackgroundEntries()) backgrounds.push_back(std::move(e));
    // --- end of the quick-blade duel ---
    // --- river crossing, jigsaw, spot-the-difference ---
    for (auto& e : fixtures::PassRiverSpriteEntries()) sprites.push_back(std::move(e));
    for (auto& e : fixtures::PassRiverBackgroundEntries()) backgrounds.push_back(std::move(e));
    for (auto& e : fixtures::JigsawThumbEntries()) sprites.push_back(std::move(e));
    for (auto& e : fixtures::JigsawPictureEntries()) backgrounds.push_back(std::move(e));
    for (auto& e : fixtures::FindErrorSpriteEntries()) sprites.push_back(std::move(e));
    for (auto& e : fixtures::FindErrorBackgroundEntries()) backgrounds.push_back(std::move(e));
    // --- end of river crossing, jigsaw, spot-the-difference ---
    datakit::WriteDataFile(f.data / "pic" / "DaskGame4.mrg", fixtures::BuildMrg(sprites));
    datakit::WriteDataFile(f.data / "pic" / "DaskGB3.mrg", fixtures::BuildMrg(backgrounds));
}

bool registered = datakit::AddStep("training games 4 sprites and 3 backgrounds", WriteDuelArchives);

}  // namespace

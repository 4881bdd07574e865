// The catching games' archives "pic\CatchBG.mrg" (backgrounds) and "pic\CatchPic.mrg" (sprites). Other
// games that draw from them add their entries to these lists in one labelled block.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/quen_catchfish_art.h"
#include "support/falling_art.h"

namespace {

void WriteCatchArchives(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> backgrounds, sprites;
    // --- catch-fish ---
    for (auto& e : fixtures::CatchFishBackgroundEntries()) backgrounds.push_back(std::move(e));
    for (auto& e : fixtures::CatchFishSpriteEntries()) sprites.push_back(std::move(e));
    // --- end of catch-fish ---
    // --- the needle game's hit pictures ---
    for (auto& e : fixtures::CarveBeeHitEntries()) sprites.push_back(std::move(e));
    // --- end of the needle game's hit pictures ---
    datakit::WriteDataFile(f.data / "pic" / "CatchBG.mrg", fixtures::BuildMrg(std::move(backgrounds)));
    datakit::WriteDataFile(f.data / "pic" / "CatchPic.mrg", fixtures::BuildMrg(std::move(sprites)));
}

bool registered = datakit::AddStep("catching games backgrounds and sprites", WriteCatchArchives);

}  // namespace

// The quick-blade duel's pictures: its sprites in "pic\DaskGame4.mrg" and its background in
// "pic\DaskGB3.mrg". The other games of those archives add their entries to these lists.
#include "datakit.h"
#include "support/fastblade_art.h"
#include "support/wantcake_art.h"
#include "support/finddirtdoll_art.h"
#include "support/interforce_art.h"
#include "support/killassassin_art.h"
#include "support/mrg_writer.h"
#include "support/ivr_flapfly_art.h"
#include "support/vosk_hos_art.h"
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
    // --- find the cake ---
    for (auto& e : fixtures::WantCakeSpriteEntries()) sprites.push_back(std::move(e));
    for (auto& e : fixtures::WantCakeBackgroundEntries()) backgrounds.push_back(std::move(e));
    // --- end of find the cake ---
    // --- fly-stabbing and hospital ---
    for (auto& e : fixtures::FlapFlySpriteEntries()) sprites.push_back(std::move(e));
    for (auto& e : fixtures::FlapFlyBackgroundEntries()) backgrounds.push_back(std::move(e));
    for (auto& e : fixtures::HosBackgroundEntries()) backgrounds.push_back(std::move(e));
    // --- end of fly-stabbing and hospital ---
    // --- clay dolls, inner force, assassins ---
    for (auto* list : {fixtures::FindDirtDollSpriteEntries, fixtures::InterForceSpriteEntries, fixtures::KillAssassinSpriteEntries})
        for (auto& e : list()) sprites.push_back(std::move(e));
    for (auto* list : {fixtures::FindDirtDollBackgroundEntries, fixtures::InterForceBackgroundEntries,
                       fixtures::KillAssassinBackgroundEntries})
        for (auto& e : list()) backgrounds.push_back(std::move(e));
    // --- end of clay dolls, inner force, assassins ---
    // --- river crossing, jigsaw, spot-the-difference ---
    for (auto& e : fixtures::PassRiverSpriteEntries()) sprites.push_back(std::move(e));
    for (auto& e : fixtures::PassRiverBackgroundEntries()) backgrounds.push_back(std::move(e));
    for (auto& e : fixtures::JigsawThumbEntries()) sprites.push_back(std::move(e));
    for (auto& e : fixtures::JigsawPictureEntries()) backgrounds.push_back(std::move(e));
    for (auto& e : fixtures::FindErrorSpriteEntries()) sprites.push_back(std::move(e));
    for (auto& e : fixtures::FindErrorBackgroundEntries()) backgrounds.push_back(std::move(e));
    // --- end of river crossing, jigsaw, spot-the-difference ---
    datakit::WriteUiArchive(f, "DaskGame4.mrg", std::move(sprites));
    datakit::WriteUiArchive(f, "DaskGB3.mrg", std::move(backgrounds));
}

bool registered = datakit::AddStep("training games 4 sprites and 3 backgrounds", WriteDuelArchives);

}  // namespace

// The training games' number board in "pic\DaskGame.mrg": its big digits and its board.
#include "datakit.h"
#include "support/dask_number_art.h"
#include "support/drink_art.h"
#include "support/bird_art.h"
#include "support/enemyfight_art.h"
#include "support/flystone_art.h"
#include "support/hitlight_art.h"
#include "support/paper_art.h"
#include "support/mrg_writer.h"
#include "support/big_eagle_art.h"
#include "support/poison_art.h"

namespace {

void WriteDaskNumber(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries = fixtures::DaskNumberEntries();
    // --- the drinking contest's sheets ---
    for (auto& e : fixtures::DrinkSpriteEntries()) entries.push_back(std::move(e));
    // --- the frame strips of the eagle, hospital and other training games (added once) ---
    fixtures::AddTrainingFrameStrips(entries);
    // --- the acupoint, dodging, jumping, bird and paper games' sheets ---
    for (auto* list : {fixtures::HitLightSpriteEntries, fixtures::DodgeSpriteEntries, fixtures::JumpSpriteEntries,
                       fixtures::BirdSpriteEntries, fixtures::PaperSpriteEntries})
        for (auto& e : list()) entries.push_back(std::move(e));
    // --- poison gathering ---
    for (auto& e : fixtures::PoisonSpriteEntries()) entries.push_back(std::move(e));
    datakit::WriteUiArchive(f, "DaskGame.mrg", std::move(entries));
}

bool registered = datakit::AddStep("training game number board", WriteDaskNumber);

}  // namespace

// The training games' JPEG backgrounds in "pic\DaskGB.mrg".
#include "datakit.h"
#include "support/drink_art.h"
#include "support/bird_art.h"
#include "support/enemyfight_art.h"
#include "support/flystone_art.h"
#include "support/hitlight_art.h"
#include "support/paper_art.h"
#include "support/mrg_writer.h"
#include "support/poison_art.h"

namespace {

void WriteDaskBackgrounds(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries = fixtures::DrinkBackgroundEntries();
    // Each further game adds its backgrounds here, in one labelled block.
    // --- the acupoint, dodging, jumping, bird and paper games' backgrounds ---
    for (auto* list : {fixtures::HitLightBackgroundEntries, fixtures::DodgeBackgroundEntries,
                       fixtures::JumpBackgroundEntries, fixtures::BirdBackgroundEntries,
                       fixtures::PaperBackgroundEntries})
        for (auto& e : list()) entries.push_back(std::move(e));
    // --- poison gathering ---
    for (auto& e : fixtures::PoisonBackgroundEntries()) entries.push_back(std::move(e));
    datakit::WriteUiArchive(f, "DaskGB.mrg", std::move(entries));
}

bool registered = datakit::AddStep("training game backgrounds", WriteDaskBackgrounds);

}  // namespace

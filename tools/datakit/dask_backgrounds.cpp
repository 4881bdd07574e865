// The training games' JPEG backgrounds in "pic\DaskGB.mrg".
#include "datakit.h"
#include "support/drink_art.h"
#include "support/mrg_writer.h"
#include "support/poison_art.h"

namespace {

void WriteDaskBackgrounds(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries = fixtures::DrinkBackgroundEntries();
    // Each further game adds its backgrounds here, in one labelled block.
    // --- poison gathering ---
    for (auto& e : fixtures::PoisonBackgroundEntries()) entries.push_back(std::move(e));
    datakit::WriteDataFile(f.data / "pic" / "DaskGB.mrg", fixtures::BuildMrg(std::move(entries)));
}

bool registered = datakit::AddStep("training game backgrounds", WriteDaskBackgrounds);

}  // namespace

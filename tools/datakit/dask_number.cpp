// The training games' number board in "pic\DaskGame.mrg": its big digits and its board.
#include "datakit.h"
#include "support/dask_number_art.h"
#include "support/drink_art.h"
#include "support/mrg_writer.h"
#include "support/poison_art.h"

namespace {

void WriteDaskNumber(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries = fixtures::DaskNumberEntries();
    // --- the drinking contest's sheets ---
    for (auto& e : fixtures::DrinkSpriteEntries()) entries.push_back(std::move(e));
    // --- poison gathering ---
    for (auto& e : fixtures::PoisonSpriteEntries()) entries.push_back(std::move(e));
    datakit::WriteDataFile(f.data / "pic" / "DaskGame.mrg", fixtures::BuildMrg(std::move(entries)));
}

bool registered = datakit::AddStep("training game number board", WriteDaskNumber);

}  // namespace

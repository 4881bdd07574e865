// The training games' JPEG backgrounds in "pic\DaskGB.mrg".
#include "datakit.h"
#include "support/drink_art.h"
#include "support/mrg_writer.h"

namespace {

void WriteDaskBackgrounds(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "pic" / "DaskGB.mrg", fixtures::BuildMrg(fixtures::DrinkBackgroundEntries()));
}

bool registered = datakit::AddStep("training game backgrounds", WriteDaskBackgrounds);

}  // namespace

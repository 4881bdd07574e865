// The training games' number board in "pic\DaskGame.mrg": its big digits and its board.
#include "datakit.h"
#include "support/dask_number_art.h"
#include "support/mrg_writer.h"

namespace {

void WriteDaskNumber(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "pic" / "DaskGame.mrg", fixtures::BuildMrg(fixtures::DaskNumberEntries()));
}

bool registered = datakit::AddStep("training game number board", WriteDaskNumber);

}  // namespace

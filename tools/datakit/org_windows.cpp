// The sect help pages (dat\Simulate.dat) and the organisation and sect windows' pictures the standard
// archives lack (pic\menu6.mrg).
#include "datakit.h"
#include "support/simulate_file.h"

namespace {

void WriteOrgWindows(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "dat" / "Simulate.dat", fixtures::SimulateFileBytes(fixtures::SampleSimulatePages()));
    datakit::WriteUiArchive(f, "menu6.mrg", fixtures::OrgWindowPictures());
}

}  // namespace

// --- the organisation and sect windows ---
const bool orgWindowsRegistered = datakit::AddStep("organisation and sect windows", WriteOrgWindows);

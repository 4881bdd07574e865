// The river crossing's go button of the simplified-character display, a UI picture.
#include "datakit.h"
#include "support/mirv_passriver_art.h"

namespace {

void WritePassRiverUiPictures(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "menu10.mrg", fixtures::PassRiverUiEntries());
}

// --- river crossing go button ---
const bool registered = datakit::AddStep("river crossing UI pictures", WritePassRiverUiPictures);

}  // namespace

// The UI picture archives (window artwork, portrait frames, run-length pictures, small maps) and the news
// archive with the splash pictures.
#include "datakit.h"
#include "support/ui_art.h"

namespace {

void WriteUiPictures(const datakit::Folders& f) { fixtures::WriteUiArchives(f.data); }

bool registered = datakit::AddStep("ui pictures", WriteUiPictures);

}  // namespace

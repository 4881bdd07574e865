// The mercenary window's pictures and the house kinds' picture (pic\menu4.mrg).
#include "datakit.h"
#include "support/mercenary_art.h"

namespace {
const bool mercenaryPicturesRegistered = datakit::AddStep("mercenary window pictures", [](const datakit::Folders& f) {
    fixtures::WriteMercenaryWindowArchive(f.data);
});
}  // namespace

// The martial-arts panel's pictures (pic\rtmenu1.mrg).
#include "datakit.h"
#include "support/wugon_art.h"

namespace {
const bool wugonPanelPicturesRegistered = datakit::AddStep("martial-arts panel pictures", [](const datakit::Folders& f) {
    fixtures::WriteWugonPanelArchive(f.data);
});
}  // namespace

// The list window's and the talk window's extra backgrounds and the NPC portraits.
#include "datakit.h"
#include "support/list_art.h"

namespace {
const bool listWindowPicturesRegistered = datakit::AddStep("list window pictures", [](const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "menu6.mrg", fixtures::ListWindowPictures());
});
}  // namespace

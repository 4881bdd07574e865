// The character panels', stunt-point, rebirth and confirmation windows' pictures (pic\menu7.mrg).
#include "datakit.h"
#include "support/char_panel_art.h"

namespace {
const bool charPanelPicturesRegistered = datakit::AddStep("character panel pictures", [](const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "menu7.mrg", fixtures::CharPanelPictures());
});
}  // namespace

// The character panels', stunt-point, rebirth and confirmation windows' pictures (pic\menu7.mrg), and
// the pointer shown after a stunt-point request (cursor\cur29_02.ani; the kit's small animated pointer).
#include "datakit.h"
#include "support/char_panel_art.h"
#include "support/fruit_bee_art.h"

namespace {
const bool charPanelPicturesRegistered = datakit::AddStep("character panel pictures", [](const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "menu7.mrg", fixtures::CharPanelPictures());
    const auto pointers = fixtures::BeeCursorFiles();
    if (!pointers.empty()) datakit::WriteDataFile(f.data / "cursor" / "cur29_02.ani", pointers.front().second);
});
}  // namespace

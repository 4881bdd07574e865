// The command panel's and the shortcut row's pictures.
#include "datakit.h"
#include "support/command_art.h"

namespace {
const bool commandPanelPicturesRegistered = datakit::AddStep("command panel pictures", [](const datakit::Folders& f) {
    // menu7 is shared with the top-up buttons: the archive gathers every step's pictures.
    datakit::WriteUiArchive(f, "menu7.mrg", fixtures::CommandPanelPictures());
});
}  // namespace

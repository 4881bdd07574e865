// The command panel's and the shortcut row's pictures.
#include "datakit.h"
#include "support/command_art.h"

namespace {
const bool commandPanelPicturesRegistered = datakit::AddStep("command panel pictures", [](const datakit::Folders& f) {
    fixtures::WriteCommandPanelArchive(f.data);
});
}  // namespace

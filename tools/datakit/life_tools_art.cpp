// The repair, radar, workers, furnace and crystal refining windows' artwork (pic\menu10.mrg) and the
// refining fire and smoke strips (pic\ItemNpc5.mrg).
#include "datakit.h"
#include "support/life_tools_art.h"

namespace {

void WriteLifeToolsArt(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "menu10.mrg", fixtures::LifeToolsWindowPictures());
    datakit::WriteUiArchive(f, "ItemNpc5.mrg", fixtures::RefiningFramePictures());
}

bool registered = datakit::AddStep("life tools art", WriteLifeToolsArt);

}  // namespace

// The map decorations' artwork: the battle fog (pic\ItemNpc3.mrg), the arrows and traps
// (pic\ItemNpc5.mrg), the wish lanterns and the wish windows' pictures (pic\menu10.mrg).
#include "datakit.h"
#include "support/decoration_art.h"

namespace {

void WriteDecorationArt(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "ItemNpc3.mrg", fixtures::FogPictures());
    datakit::WriteUiArchive(f, "ItemNpc5.mrg", fixtures::ArrowAndTrapPictures());
    datakit::WriteUiArchive(f, "menu10.mrg", fixtures::WishLanternPictures());
}

bool registered = datakit::AddStep("map decoration art", WriteDecorationArt);

}  // namespace

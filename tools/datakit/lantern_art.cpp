// The flower and sky-lantern windows' artwork, their lists' backgrounds and the feature choice lists'
// frame the standard archives lack (pic\menu10.mrg).
#include "datakit.h"
#include "support/gift_art.h"

namespace {

void WriteGiftArt(const datakit::Folders& f) { datakit::WriteUiArchive(f, "menu10.mrg", fixtures::GiftWindowPictures()); }

bool registered = datakit::AddStep("gift window art", WriteGiftArt);

}  // namespace

// The pet shark, shark race and guardian god windows' artwork (pic\menu10.mrg).
#include "datakit.h"
#include "support/shark_art.h"

namespace {

void WriteSharkArt(const datakit::Folders& f) { datakit::WriteUiArchive(f, "menu10.mrg", fixtures::SharkWindowPictures()); }

bool registered = datakit::AddStep("shark art", WriteSharkArt);

}  // namespace

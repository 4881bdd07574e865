// The sect windows' pictures (pic\menu8.mrg).
#include "datakit.h"
#include "support/sect_window_art.h"

namespace {

void WriteSectWindowArt(const datakit::Folders& f) { datakit::WriteUiArchive(f, "menu8.mrg", fixtures::SectWindowPictures()); }

bool registered = datakit::AddStep("sect window art", WriteSectWindowArt);

}  // namespace

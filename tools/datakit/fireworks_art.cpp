// The ground fireworks' spark strips and the wedding show's hearts (pic\menu10.mrg).
#include "datakit.h"
#include "support/firework_art.h"

namespace {

void WriteShowArt(const datakit::Folders& f) { datakit::WriteUiArchive(f, "menu10.mrg", fixtures::ShowPictures()); }

bool registered = datakit::AddStep("show art", WriteShowArt);

}  // namespace

// The pet pack and pet errand windows' artwork (pic\menu10.mrg).
#include "datakit.h"
#include "support/pet_pack_art.h"

namespace {

void WritePetPackArt(const datakit::Folders& f) { datakit::WriteUiArchive(f, "menu10.mrg", fixtures::PetPackWindowPictures()); }

bool registered = datakit::AddStep("pet pack art", WritePetPackArt);

}  // namespace

// The pet status window's artwork.
#include "datakit.h"
#include "support/pet_art.h"

namespace {

void WritePetWindows(const datakit::Folders& f) { fixtures::WritePetWindowArchive(f.data); }

bool registered = datakit::AddStep("pet windows", WritePetWindows);

}  // namespace

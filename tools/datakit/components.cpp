// Pictures of the world map's placed components, named as the catalogue names them (a tree, a house and a
// flickering stele). They go into "pic\Vosk_Com2.mrg", which the component drawing searches before the
// base archive.
#include "datakit.h"
#include "support/component_art.h"

namespace {

void WriteComponents(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "pic" / "Vosk_Com2.mrg", fixtures::ComponentArchive());
}

bool registered = datakit::AddStep("map components", WriteComponents);

}  // namespace

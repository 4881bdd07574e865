// The martial-arts data: the three art tables, the effect scripts and the effect pictures.
#include "datakit.h"
#include "support/kf_writer.h"

// --- self-created art layers (self_art_pictures.cpp) ---
namespace datakit {
void WriteSelfArtLayers(const Folders& f);
void WriteTeleportArt(const Folders& f);  // teleport_art.cpp
}

namespace {

void WriteMartialArts(const datakit::Folders& f) {
    fixtures::WriteKfData(f.data);
    datakit::WriteSelfArtLayers(f);  // after the effect archives it adds to
    datakit::WriteTeleportArt(f);    // the same
}

bool martialRegistered = datakit::AddStep("martial arts and skill effects", WriteMartialArts);

}  // namespace

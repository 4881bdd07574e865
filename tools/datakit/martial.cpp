// The martial-arts data: the three art tables, the effect scripts and the effect pictures.
#include "datakit.h"
#include "support/kf_writer.h"

namespace {

void WriteMartialArts(const datakit::Folders& f) { fixtures::WriteKfData(f.data); }

bool martialRegistered = datakit::AddStep("martial arts and skill effects", WriteMartialArts);

}  // namespace

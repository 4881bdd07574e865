// The fire-toad game's archives: the burning field in "pic\ToadBG.mrg" and its sprites in
// "pic\ToadPic.mrg".
#include "datakit.h"
#include "support/firetoad_art.h"
#include "support/mrg_writer.h"

namespace {

void WriteFireToadArchives(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "pic" / "ToadBG.mrg", fixtures::BuildMrg(fixtures::FireToadBackgroundEntries()));
    datakit::WriteDataFile(f.data / "pic" / "ToadPic.mrg", fixtures::BuildMrg(fixtures::FireToadSpriteEntries()));
}

bool registered = datakit::AddStep("fire toad pictures", WriteFireToadArchives);

}  // namespace

// The fruit and bee games' archives "pic\ozt_jpg.mrg" and "pic\ozt_bmp.mrg", and the bee-net pointers.
#include "datakit.h"
#include "support/fruit_bee_art.h"
#include "support/mrg_writer.h"

namespace {

void WriteFruitBeeArchives(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "pic" / "ozt_jpg.mrg", fixtures::BuildMrg(fixtures::OztBackgroundEntries()));
    datakit::WriteDataFile(f.data / "pic" / "ozt_bmp.mrg", fixtures::BuildMrg(fixtures::OztSpriteEntries()));
    for (const auto& [name, bytes] : fixtures::BeeCursorFiles()) datakit::WriteDataFile(f.data / name, bytes);
}

bool registered = datakit::AddStep("fruit and bee pictures", WriteFruitBeeArchives);

}  // namespace

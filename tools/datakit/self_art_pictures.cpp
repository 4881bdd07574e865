// The self-created-art designer and preview: the light cells and panels in pic\DaskGame4.mrg, the
// preview's background "g10002" in pic\SceneBG.mrg, light layers in pic\KongFu7.mrg (added to what the
// martial-arts step wrote there, through WriteSelfArtLayers) and the partner-pick pointer cursor\cur24_02.ani.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "datakit.h"
#include "media/zor_file.h"
#include "support/mrg_writer.h"
#include "support/self_art_art.h"

namespace {

// Lights of both frame counts: a full page set of six-frame lights and the first twelve-frame ones.
constexpr int32_t LayerLights[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                   17, 18, 19, 20, 21, 22, 23, 24, 81, 82, 83, 84, 85, 86, 87, 88};

void WriteSelfArtPictures(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "DaskGame4.mrg", fixtures::SelfArtDesignerEntries());
    datakit::WriteUiArchive(f, "SceneBG.mrg", {{"g10002", fixtures::SelfArtPreviewBackground()}});
    datakit::WriteDataFile(f.data / "cursor" / "cur24_02.ani", fixtures::SelfArtPartnerCursor());
}

bool registered = datakit::AddStep("self-created art pictures", WriteSelfArtPictures);

}  // namespace

namespace datakit {

// Called by the martial-arts step once it has written the effect archives: KongFu7 keeps the entries
// it has and the layers are added after them.
void WriteSelfArtLayers(const Folders& f) {
    const auto path = f.data / "pic" / "KongFu7.mrg";
    std::vector<fixtures::MrgEntry> layers = ReadArchiveEntries(path);
    for (int32_t light : LayerLights) {
        char name[8];
        std::snprintf(name, sizeof name, "1%03d", light);
        layers.push_back({name, fixtures::SelfArtLayer(light)});
    }
    WriteDataFile(path, fixtures::BuildMrg(layers));
}

}  // namespace datakit

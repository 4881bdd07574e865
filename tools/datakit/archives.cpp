// The data folders the client moves old files into, and the scene background archives: painted
// backgrounds of our own (colour gradients with a light frame and a dot every tile) as JPEG entries.
#include <filesystem>

#include "datakit.h"
#include "media/zor_file.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"

namespace {

std::string Background(int width, int height, uint32_t seed) {
    return fixtures::EncodeJpeg(fixtures::GradientPicture(width, height, seed), width, height, 3,
                                {.quality = 85, .fullColour = false});
}

void WriteDataFolders(const datakit::Folders& f) {
    for (const char* name : MovedDataFolders) std::filesystem::create_directories(f.data / name);
}

void WriteSceneBackgrounds(const datakit::Folders& f) {
    // Through the shared join: other steps add their backgrounds to this archive.
    datakit::WriteUiArchive(f, "SceneBG.mrg", {{"scene01", Background(1600, 1200, 1)}, {"scene02", Background(1000, 700, 2)}});
    fixtures::WriteMrg(f.data / "pic" / "SceneBG2.mrg",
                       {{"battle01", Background(800, 600, 3)}, {"narrow01", Background(500, 400, 4)}});
}

bool folders = datakit::AddStep("data folders", WriteDataFolders);
bool backgrounds = datakit::AddStep("scene backgrounds", WriteSceneBackgrounds);

}  // namespace

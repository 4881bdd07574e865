// The item picture archives (icons, item pictures, ground pictures for picture numbers 1..200), the mask
// pictures and the bones picture shared by the scene drawing.
#include "datakit.h"
#include "support/ui_art.h"

namespace {

constexpr int ItemPictureCount = 200;

void WriteItemPictures(const datakit::Folders& f) { fixtures::WriteItemArchives(f.data, ItemPictureCount); }

bool registered = datakit::AddStep("item pictures", WriteItemPictures);

}  // namespace

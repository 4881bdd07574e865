// The bag window's data: the tips file dat\tip.dat and the window's backgrounds, tabs, bag button and
// tooltip plate (pic\menu9.mrg). The item icons it shows come with the item picture archives.
#include "datakit.h"
#include "support/itemwin_data.h"

namespace {

void WriteItemWindowData(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "dat" / "tip.dat", fixtures::TipFileBytes(fixtures::PracticeTips()));
    fixtures::WriteItemWindowArchive(f.data);
}

bool registered = datakit::AddStep("item window data", WriteItemWindowData);

}  // namespace

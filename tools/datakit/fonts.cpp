// The bitmap fonts (simplified and traditional sets, 16 and 24 pixels) and the two font-order files,
// scrambled with the keys the client reads from setting\Setting.ini.
#include "datakit.h"
#include "base/settings.h"
#include "support/font_writer.h"

namespace {

void WriteFonts(const datakit::Folders& f) {
    fixtures::WriteFontFiles(f.data, TheSharedKeys().fontKey);
    fixtures::WriteFontOrderFiles(f.data, TheSharedKeys().fontOrderKey);
}

bool registered = datakit::AddStep("fonts", WriteFonts);

}  // namespace

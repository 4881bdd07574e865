// The ground pictures the practice items' records name ("g1000" + kind): each item kind lies on the
// ground as its own small shape, in the second add-on archive pic\add2.mrg.
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

constexpr int GroundKinds = 51;  // kinds 0..50 of the practice items

void WriteGroundPictures(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries;
    for (int kind = 0; kind < GroundKinds; ++kind) {
        const fixtures::Canvas art = fixtures::DrawArt(fixtures::ArtStyle::Ground, 36, 36, 1 + kind);
        entries.push_back({"g" + std::to_string(1000 + kind), fixtures::RawPictureEntry(36, 36, art.pixels)});
    }
    fixtures::WriteMrg(f.data / "pic" / "add2.mrg", std::move(entries));
}

bool registered = datakit::AddStep("ground pictures", WriteGroundPictures);

}  // namespace

// The prize machines' pictures (pic\menu10.mrg), our own artwork at the sizes their windows draw and hit:
// the big/small machine ("LabaForm" 522 x 480, the strips "LabaB1".."LabaB3" of 184 x 41 in two halves,
// start "LabaB4", lamp "LabaB5", guess light "LabaB6", cover "LabaB8" and a 56 x 56 prize picture "Lab<item>"
// for every prize of the three groups), the treasure-box machine ("trbox03".."trbox07"), the key machine
// ("m10_001", "m10_017" and the overlay "m10_002" of 720 x 600, the lamp frame "m10_015" of 120 x 120, the
// button strips "m10_003".."m10_014" of 216 x 34 in two halves) and the poke board ("HaPoke1" 680 x 520,
// the label strip "HaPoke2"/"HaPoke2s" 560 x 50, the poked mark "HaPoke6"/"HaPoke6s" 54 x 38).
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

// The big/small machine's prizes: every item of its three groups, and the shared pictures some use.
std::vector<uint16_t> MachinePrizePictureItems() {
    std::vector<uint16_t> items{34130, 34150, 34190, 34110, 34210, 34170, 34350, 34310, 34330, 34230, 34270, 34290,
                                34250, 28292, 28286, 28296, 28303, 28282, 28202, 28170, 58181, 28205, 28168, 58383,
                                31081, 28291, 28172, 44015, 28285, 28173};
    for (uint16_t i = 45421; i <= 45440; ++i) items.push_back(i);
    return items;
}

// A keyed picture that is transparent inside a frame `edge` pixels wide.
fixtures::Canvas MachineRim(int32_t w, int32_t h, int32_t edge, uint16_t colour) {
    fixtures::Canvas cv(w, h, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (x < edge || y < edge || x >= w - edge || y >= h - edge) cv.Set(x, y, colour);
    return cv;
}

void WriteMachinesArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    std::vector<fixtures::UiArtEntry> art = {
        {"LabaForm", 522, 480, ArtStyle::Panel}, {"LabaB4", 40, 40, ArtStyle::Button},
        {"LabaB8", 60, 20, ArtStyle::Caret},     {"trbox03", 313, 264, ArtStyle::Panel},
        {"trbox04", 24, 24, ArtStyle::Button},   {"trbox06", 70, 30, ArtStyle::Button},
        {"m10_001", 720, 600, ArtStyle::Panel},  {"m10_017", 720, 600, ArtStyle::Panel},
        {"HaPoke1", 680, 520, ArtStyle::Panel},  {"HaPoke6", 54, 38, ArtStyle::Thumb},
        {"HaPoke6s", 54, 38, ArtStyle::Thumb},   {"HaPoke2", 560, 50, ArtStyle::Track},
        {"HaPoke2s", 560, 50, ArtStyle::Track},
    };
    // Strips of two halves: plain on the left, lit on the right.
    for (const char* strip : {"LabaB1", "LabaB2", "LabaB3"}) art.push_back({strip, 184, 41, ArtStyle::Button, 2});
    art.push_back({"trbox07", 140, 30, ArtStyle::Button, 2});
    for (int32_t n = 3; n <= 14; ++n)
        art.push_back({std::string("m10_0") + (n < 10 ? "0" : "") + std::to_string(n), 216, 34, ArtStyle::Button, 2});
    for (uint16_t item : MachinePrizePictureItems()) art.push_back({"Lab" + std::to_string(item), 56, 56, ArtStyle::Icon});
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 211;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    // Lamps and frames lie over the prizes: only their rims are drawn.
    const std::vector<std::pair<const char*, fixtures::Canvas>> rims = {
        {"LabaB5", MachineRim(64, 64, 4, 0xFFE0)},  {"LabaB6", MachineRim(100, 49, 4, 0xF800)},
        {"trbox05", MachineRim(38, 38, 3, 0xFFE0)}, {"m10_015", MachineRim(120, 120, 5, 0xFFE0)},
        {"m10_002", MachineRim(720, 600, 12, 0x8410)},
    };
    for (const auto& [name, cv] : rims) entries.push_back({name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the prize machines' pictures ---
const bool machinesArtRegistered = datakit::AddStep("prize machine pictures", WriteMachinesArt);

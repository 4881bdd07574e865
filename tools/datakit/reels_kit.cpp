// The reel machine, the zodiac draw, the 0-31 lottery and the colour-ball card: the keepers on the start
// map whose scene effects run the machine's event service 196 (variant 4), the zodiac choice (service 51
// with its parameter 1) and the 0-31 lottery (service 27), and our own pictures at the sizes the windows
// draw and hit (pic\menu10.mrg).
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"
#include "datakit.h"
#include "support/event_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace datakit {

std::vector<CartStationKeeper> ReelKeepers() {
    std::string zodiac(1, char(27));  // a service with a parameter: number, then the parameter
    bytes::PutI32(zodiac, 51);
    bytes::PutI32(zodiac, 1);
    return {{22, 13, "拉霸特使"_gbk, fixtures::EffectNumber(19, 196)},
            {22, 15, "生肖签注员"_gbk, zodiac},
            {22, 17, "彩券小贩"_gbk, fixtures::EffectNumber(19, 27)}};
}

}  // namespace datakit

namespace {

void WriteReelPictures(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    std::vector<fixtures::UiArtEntry> art = {
        // the reel machine: background and the lever strip of five 49 x 257 frames
        {"Laba01", 622, 450, ArtStyle::Panel}, {"Laba01n", 622, 450, ArtStyle::Panel},
        {"Laba02", 49, 257, ArtStyle::Button, 5}, {"Laba02n", 49, 257, ArtStyle::Button, 5},
        // the zodiac band and its choice window
        {"Band", 800, 101, ArtStyle::Panel}, {"Ball_Luc", 100, 60, ArtStyle::Thumb}, {"Ball_Bac", 100, 60, ArtStyle::Thumb},
        {"ash004", 300, 400, ArtStyle::Panel}, {"org007", 48, 20, ArtStyle::Button}, {"org008", 48, 20, ArtStyle::Button},
        // the 0-31 lottery
        {"flw001", 200, 100, ArtStyle::Panel}, {"flw002", 48, 20, ArtStyle::Button}, {"flw002s", 48, 20, ArtStyle::Button},
        {"flw003", 48, 20, ArtStyle::Button}, {"flw003s", 48, 20, ArtStyle::Button},
        // the colour-ball gift window and the word choice
        {"lottery1", 450, 468, ArtStyle::Panel}, {"lottery2", 11, 11, ArtStyle::ArrowUp},
        {"lottery3", 11, 11, ArtStyle::ArrowDown}, {"lottery4", 18, 16, ArtStyle::ArrowUp},
        {"lottery5", 18, 16, ArtStyle::ArrowDown}, {"ctg005", 97, 30, ArtStyle::Button},
        {"ash002", 254, 240, ArtStyle::Panel},
        // the colour-ball trade window: confirm and trade cells of two frames, the lists and money frames
        {"clrball3", 500, 399, ArtStyle::Panel}, {"clrball4", 181, 201, ArtStyle::Track},
        {"clrball5", 190, 28, ArtStyle::Frame}, {"cwugon21", 15, 200, ArtStyle::Track},
        {"cwugon22", 15, 15, ArtStyle::ArrowUp}, {"cwugon23", 15, 15, ArtStyle::ArrowDown},
        {"cwugon24", 13, 13, ArtStyle::Thumb},
    };
    for (const char* cell : {"clrball1", "clrball2", "clrball6", "clrball7"}) art.push_back({cell, 70, 30, ArtStyle::Button, 2});
    for (int32_t z = 1; z <= 12; ++z) art.push_back({"Year_" + std::to_string(z), 140, 100, ArtStyle::Portrait});
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 401;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

const bool reelPicturesRegistered = datakit::AddStep("reel machine, zodiac, 0-31 and colour-ball pictures", WriteReelPictures);

}  // namespace

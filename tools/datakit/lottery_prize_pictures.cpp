// The number lottery prize window's pictures (pic\rtmenu2.mrg): the window, and the query and claim
// buttons (normal and pressed frames side by side) in both script variants.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

std::string LotteryPrizeArt(fixtures::ArtStyle style, int32_t w, int32_t h, uint32_t tone) {
    const fixtures::Canvas cv = fixtures::DrawArt(style, w, h, tone);
    return fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels);
}

const bool lotteryPrizePicturesRegistered = datakit::AddStep("number lottery prize window pictures", [](const datakit::Folders& f) {
    using fixtures::ArtStyle;
    datakit::WriteUiArchive(f, "rtmenu2.mrg",
                       {{"lote04", LotteryPrizeArt(ArtStyle::Panel, 317, 449, 31)},
                        {"lote11", LotteryPrizeArt(ArtStyle::Button, 172, 30, 32)},
                        {"lote11s", LotteryPrizeArt(ArtStyle::Button, 172, 30, 33)},
                        {"lote12", LotteryPrizeArt(ArtStyle::Button, 172, 30, 34)},
                        {"lote12s", LotteryPrizeArt(ArtStyle::Button, 172, 30, 35)}});
});

}  // namespace

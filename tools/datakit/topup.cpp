// The top-up windows' buttons: the choice window's three (point card, Alipay, WeChat), the QR window's
// refresh, and the stored-value window's refresh and its ATM and MyCard buttons, in pic\menu7.mrg.
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

using fixtures::ArtStyle;

// A button strip: the face and its pressed frame side by side.
std::string Button(const char* name, int32_t w, int32_t h, uint32_t tone) {
    const fixtures::Canvas c = fixtures::DrawEntry({name, w, h, ArtStyle::Button, 2}, tone);
    return fixtures::UiPictureEntry(c.width, c.height, c.pixels);
}

void WriteTopUpPictures(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "menu7.mrg",
                            {{"dianka", Button("dianka", 48, 20, 1)},
                             {"an_zhifubao", Button("an_zhifubao", 65, 20, 2)},
                             {"an_weixin", Button("an_weixin", 48, 20, 3)},
                             {"shuaxin", Button("shuaxin", 48, 20, 4)},
                             {"mcdfresh", Button("mcdfresh", 66, 28, 5)},
                             {"Mcd001", Button("Mcd001", 128, 64, 6)},
                             {"Mcd003", Button("Mcd003", 128, 64, 7)}});
}

const bool topUpPicturesRegistered = datakit::AddStep("top-up pictures", WriteTopUpPictures);

}  // namespace

// The number lottery draw's pictures (pic\menu10.mrg).
#include "datakit.h"
#include "support/lottery_draw_art.h"

namespace {
const bool lotteryDrawPicturesRegistered = datakit::AddStep("lottery draw pictures", [](const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "menu10.mrg", fixtures::LotteryDrawPictures());
});
}  // namespace

// The secure trade window's artwork (pic\menu10.mrg; names another window already wrote are kept).
#include "datakit.h"
#include "support/player_trade_art.h"

namespace {

void WritePlayerTradeArt(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "menu10.mrg", fixtures::PlayerTradeWindowPictures());
}

bool registered = datakit::AddStep("player trade art", WritePlayerTradeArt);

}  // namespace

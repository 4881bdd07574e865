// The pet trade, item pick, pet shop, boarded pet list and little-devil windows' artwork (pic\menu10.mrg).
#include "datakit.h"
#include "support/pet_trade_art.h"

namespace {

void WritePetTradeArt(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "menu10.mrg", fixtures::PetTradeWindowPictures());
}

bool registered = datakit::AddStep("pet trade art", WritePetTradeArt);

}  // namespace

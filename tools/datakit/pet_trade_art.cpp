// The pet trade, item pick, pet shop, boarded pet list and little-devil windows' artwork (pic\menu10.mrg),
// the little devil's items (the devil itself and its foods of the three stages) and the first guardian
// god's item, all on the third bag page.
#include "base/gbk.h"
#include "datakit.h"
#include "support/pet_trade_art.h"
#include "support/table_writer.h"

namespace datakit {

std::vector<fixtures::ItemSpec> PetKitItems() {
    return {
        fixtures::MakeItem(45030, "小鬼"_gbk, 35, 1, 1),
        fixtures::MakeItem(46010, "成熟期小鬼食物"_gbk, 35, 1, 1),
        fixtures::MakeItem(46011, "成长期小鬼食物"_gbk, 35, 1, 1),
        fixtures::MakeItem(46012, "魂胎期小鬼食物"_gbk, 35, 1, 1),
        fixtures::MakeItem(37186, "二郎神像"_gbk, 35, 1, 1),  // the first guardian god's item
    };
}

}  // namespace datakit

namespace {

void WritePetTradeArt(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "menu10.mrg", fixtures::PetTradeWindowPictures());
}

bool registered = datakit::AddStep("pet trade art", WritePetTradeArt);

}  // namespace

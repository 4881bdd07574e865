// The card collection, the daily gift, the prize choice and the item exchange: the practice card sets as
// dat\Xancard1.dat with two set-count bonuses in dat\Xancard2.dat (the practice server's own sets), a
// small dat\Exchange.dat (a medicine and money for a gift item on the first tab, a free gift item on the
// second), the card items 16101..16104 and the daily gifts' items 30001..30007 for the item table, and the
// windows' pictures at their sizes in pic\menu6.mrg, drawn in our own style.
#include <string>
#include <vector>

#include "base/gbk.h"
#include "datakit.h"
#include "devserver/practice_cards_collection.h"
#include "platform/codepage.h"
#include "support/card_files_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/table_writer.h"
#include "support/ui_art.h"

namespace datakit {

// The item table's supplement rows of the cards and the daily gifts (items.cpp adds them).
std::vector<fixtures::ItemSpec> CardKitItems() {
    std::vector<fixtures::ItemSpec> out;
    int n = 1;
    for (uint16_t card : PracticeCollectionCards)
        out.push_back(fixtures::MakeItem(card, "练习卡片"_gbk + std::to_string(n++), 44, 1, 0));
    for (int32_t day = 1; day <= PracticeGiftDays; ++day)
        out.push_back(fixtures::MakeItem(static_cast<uint16_t>(30000 + day), "练习礼物"_gbk + std::to_string(day), 30, 1, 1));
    return out;
}

}  // namespace datakit

namespace {

void WriteCardKit(const datakit::Folders& f) {
    std::vector<fixtures::CardSetSpec> sets;
    for (const PracticeCollectionSet& s : PracticeCollectionSets()) {
        std::vector<uint16_t> cards(s.cards.begin(), s.cards.end());
        fixtures::CardSetSpec spec = fixtures::MakeCardSet(s.number, platform::Utf8ToGbk(s.name), cards);
        spec.reward1 = std::to_string(s.rewardItem);
        spec.reward1Count = std::to_string(s.rewardCount);
        spec.amount = std::to_string(s.amount);
        spec.description = "集齐三张练习卡片可领取奖励"_gbk;
        sets.push_back(spec);
    }
    datakit::WriteDataFile(f.data / "dat" / "Xancard1.dat", fixtures::CardSetFileBytes(sets));
    datakit::WriteDataFile(f.data / "dat" / "Xancard2.dat", fixtures::CardBonusFileBytes({{1, 6, 5, 0, 0}, {2, 1, 50, 13, 10}}));

    fixtures::ExchangeRecipeSpec medicine;
    medicine.id = 1;
    medicine.tab = 1;
    medicine.product = 30001;
    medicine.productCount = 1;
    medicine.ingredients[0] = {20001, 1};
    medicine.money = 10;
    fixtures::ExchangeRecipeSpec free;
    free.id = 2;
    free.tab = 2;
    free.product = 30002;
    free.productCount = 1;
    datakit::WriteDataFile(f.data / "dat" / "Exchange.dat", fixtures::ExchangeFileBytes({medicine, free}));

    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"Card_BG", 700, 500, ArtStyle::Panel},    {"Card_Br1", 620, 60, ArtStyle::Frame},
        {"Card_F1", 280, 30, ArtStyle::Frame},     {"Card_F2", 320, 30, ArtStyle::Frame},
        {"Card_F3", 320, 30, ArtStyle::Frame},     {"Card_br3", 70, 130, ArtStyle::Frame},
        {"Box001", 42, 42, ArtStyle::Frame},       {"Card_R1", 42, 42, ArtStyle::Caret},
        {"Card_R2", 42, 42, ArtStyle::Frame},      {"Card_ic1", 36, 36, ArtStyle::Icon},
        {"Card_Tk", 16, 16, ArtStyle::Icon},       {"Card_R3", 40, 40, ArtStyle::Icon},
        {"Card_Br2", 248, 34, ArtStyle::Frame},    {"Card_b1", 68, 34, ArtStyle::Button, 2},
        {"Card_b3", 228, 35, ArtStyle::Button, 2}, {"Card_b4", 228, 35, ArtStyle::Button, 2},
        {"Card_b5", 252, 35, ArtStyle::Button, 2}, {"scr079", 27, 800, ArtStyle::Track},
        {"scr078", 27, 28, ArtStyle::ArrowUp},     {"scr077", 27, 29, ArtStyle::ArrowDown},
        {"scr009", 12, 12, ArtStyle::Thumb},       {"scr003", 24, 20, ArtStyle::Thumb},
        {"gif001", 511, 413, ArtStyle::Panel},     {"gif001s", 511, 413, ArtStyle::Panel},
        {"gif002", 194, 30, ArtStyle::Button, 2},  {"gif003", 194, 30, ArtStyle::Button, 2},
        {"gif004", 16, 18, ArtStyle::ArrowUp},     {"gif005", 16, 18, ArtStyle::ArrowDown},
        {"yes001", 96, 20, ArtStyle::Button, 2},   {"cls002", 16, 16, ArtStyle::Close},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 60;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu6.mrg", std::move(entries));
}

}  // namespace

// --- card sets, exchange recipes and the card, gift, prize and exchange windows' pictures ---
const bool cardKitRegistered = datakit::AddStep("card collection, gift and exchange", WriteCardKit);

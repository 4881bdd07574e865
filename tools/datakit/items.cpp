// The item, NPC and start-up tables: Dat\Item3.dat and Dat\Item4.dat (the practice items: every kind the
// bag pages and rules tell apart, the robes, hats and weapons dressed in the sprites' layers), Dat\Npc3.Dat
// and its supplement Dat\Npc4.Dat, dat\Effect.dat and dat\DayLoginItem.dat, all in their file formats and
// scrambled with the shared keys. They all go into the one dat folder: the client finds each name whatever
// its case.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/settings.h"
#include "datakit.h"
#include "platform/codepage.h"
#include "support/practice_items.h"
#include "support/table_writer.h"

namespace fs = std::filesystem;

namespace datakit {
std::vector<fixtures::NpcSpec> PracticeEventNpcs();  // events.cpp
std::vector<fixtures::NpcSpec> BattleFigureNpcs();   // battle_figures.cpp
std::vector<fixtures::ItemSpec> CartTicketItems();  // cart_npc_kit.cpp
std::vector<fixtures::ItemSpec> CardKitItems();  // cards_kit.cpp
std::vector<fixtures::ItemSpec> WorldObjectItems();  // world_objects_kit.cpp
std::vector<fixtures::ItemSpec> ShipyardKitItems();  // shipyard_kit.cpp
std::vector<fixtures::ItemSpec> HouseFurnitureItems();  // house_editor_art.cpp
std::vector<fixtures::ItemSpec> HousePurchaseGoods();   // house_purchase_goods.cpp
std::vector<fixtures::ItemSpec> PetKitItems();  // pet_trade_art.cpp
}

namespace {

std::string Gbk(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }

void WriteTables(const datakit::Folders& f) {
    const SharedKeys keys;
    datakit::WriteDataFile(f.data / "dat" / "Item3.dat",
                           fixtures::ItemFileBytes(fixtures::PracticeItems(), keys.itemTableKey));
    std::vector<fixtures::ItemSpec> supplementItems = fixtures::PracticeSupplementItems();
    for (const fixtures::ItemSpec& ticket : datakit::CartTicketItems()) supplementItems.push_back(ticket);  // carriage tickets
    for (const fixtures::ItemSpec& card : datakit::CardKitItems()) supplementItems.push_back(card);  // cards and daily gifts
    for (const fixtures::ItemSpec& item : datakit::WorldObjectItems()) supplementItems.push_back(item);  // camp fires, sand, food
    for (const fixtures::ItemSpec& item : datakit::ShipyardKitItems()) supplementItems.push_back(item);  // ship materials
    for (const fixtures::ItemSpec& item : datakit::HouseFurnitureItems()) supplementItems.push_back(item);  // furniture
    for (const fixtures::ItemSpec& item : datakit::HousePurchaseGoods()) supplementItems.push_back(item);  // the purchase stall's goods
    for (const fixtures::ItemSpec& item : datakit::PetKitItems()) supplementItems.push_back(item);  // the little devil and a guardian god
    // The prize of a solved riddle lantern (the practice server's PracticeRiddlePrize), named under the lantern.
    supplementItems.push_back(fixtures::MakeItem(31129, Gbk("灯谜彩头"), 30, 1, 1));
    datakit::WriteDataFile(f.data / "dat" / "Item4.dat", fixtures::ItemFileBytes(supplementItems, keys.itemTableKey));

    std::vector<fixtures::NpcSpec> npcs;
    for (uint16_t n = 1; n <= 40; ++n)
        npcs.push_back({static_cast<uint16_t>(n * 10), Gbk("练习人物") + std::to_string(n * 10), int16_t(n)});
    datakit::WriteDataFile(f.data / "dat" / "Npc3.Dat", fixtures::NpcFileBytes(npcs, keys.npcTableKey, false));
    std::vector<fixtures::NpcSpec> supplement = {{20, Gbk("练习掌柜"), 2}, {25, Gbk("练习镖师"), 3}, {900, Gbk("练习守卫"), 4}};
    // The NPCs and monsters of the practice scenes' event scripts.
    for (const fixtures::NpcSpec& npc : datakit::PracticeEventNpcs()) supplement.push_back(npc);
    // The battlefield's buildings and giants.
    for (const fixtures::NpcSpec& npc : datakit::BattleFigureNpcs()) supplement.push_back(npc);
    datakit::WriteDataFile(f.data / "dat" / "Npc4.Dat", fixtures::NpcFileBytes(supplement, keys.npcTableKey, true));

    std::vector<fixtures::EffectSpec> effects = {
        {1, 14, Gbk("狂暴"), Gbk("狂暴丹"), Gbk("狂暴丹生效"), {"CheckPlayTime:3;", "NewKuangBaoDan:10;", "", ""}},
        {2, 15, Gbk("铁甲"), Gbk("铁甲丹"), Gbk("铁甲丹生效"), {"CheckPlayTime:3;CheckPlayTimeLowTo:10", "", "", ""}},
        {3, 12, Gbk("练功"), Gbk("练功丹"), Gbk("练功加速"), {"", "AddTrainWuGongExp:50;", "", ""}},
    };
    datakit::WriteDataFile(f.data / "dat" / "Effect.dat", fixtures::EffectFileBytes(effects));
    std::vector<fixtures::DayLoginSpec> days;
    for (int32_t d = 1; d <= 7; ++d)
        days.push_back({d, {static_cast<uint16_t>(30000 + d), 0, 0}, {static_cast<uint16_t>(d), 0, 0}});
    datakit::WriteDataFile(f.data / "dat" / "DayLoginItem.dat", fixtures::DayLoginFileBytes(days));
}

bool registered = datakit::AddStep("item, NPC and start-up tables", WriteTables);

}  // namespace

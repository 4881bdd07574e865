// The item, NPC and start-up tables: Dat\Item3.dat and Dat\Item4.dat (items of every kind the bag pages
// and rules tell apart), Dat\Npc3.Dat and its supplement Dat\Npc4.Dat, dat\Effect.dat and
// dat\DayLoginItem.dat, all in their file formats and scrambled with the shared keys. They all go into the
// one dat folder: the client finds each name whatever its case.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/settings.h"
#include "datakit.h"
#include "platform/codepage.h"
#include "support/table_writer.h"

namespace fs = std::filesystem;

namespace {


std::string Gbk(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }

// The equipment slot a kind is worn in (kinds 0..9 are weapons and clothes of the first page).
uint8_t SlotOfKind(uint8_t kind) { return kind <= 8 ? uint8_t(kind + 1) : 0; }

std::vector<fixtures::ItemSpec> BaseItems() {
    std::vector<fixtures::ItemSpec> items;
    std::vector<uint8_t> kinds;
    for (uint8_t k = 0; k <= 47; ++k) kinds.push_back(k);
    kinds.push_back(50);
    for (uint8_t kind : kinds)
        for (uint16_t i = 1; i <= 3; ++i) {
            fixtures::ItemSpec s;
            s.number = static_cast<uint16_t>(10000 + kind * 1000 + i);
            s.name = Gbk("练习物品") + std::to_string(s.number);
            s.kind = kind;
            s.group = static_cast<uint8_t>(kind % 4);
            s.slot = SlotOfKind(kind);
            s.usesMax = kind <= 9 ? 50 : 30;
            s.weight = static_cast<uint8_t>(1 + kind % 5);
            s.price = 10 * (kind + 1) * i;
            s.icon = static_cast<uint16_t>(1 + kind);
            s.description = Gbk("练习服的物品，种类") + std::to_string(kind);
            s.picture = "g" + std::to_string(1000 + kind);
            items.push_back(s);
        }
    // Items the rules name by number: the two letters of warning, the load boosters, costumes, a pet.
    const std::pair<uint16_t, uint8_t> named[] = {{58119, 38}, {58137, 38}, {40331, 30}, {40515, 30},
                                                  {37387, 30}, {50060, 40}, {50521, 40}, {52008, 42}};
    for (auto [number, kind] : named) {
        fixtures::ItemSpec s;
        s.number = number;
        s.name = Gbk("练习物品") + std::to_string(number);
        s.kind = kind;
        s.usesMax = 1;
        s.weight = 1;
        items.push_back(s);
    }
    return items;
}

void WriteTables(const datakit::Folders& f) {
    const SharedKeys keys;
    datakit::WriteDataFile(f.data / "dat" / "Item3.dat", fixtures::ItemFileBytes(BaseItems(), keys.itemTableKey));
    // The supplement file: a renamed copy of an early item and item 50042, which start-up makes class 4.
    const fixtures::ItemSpec renamed = fixtures::MakeItem(10001, Gbk("练习长剑"), 0, 60, 3, 6);
    const fixtures::ItemSpec ticket = fixtures::MakeItem(50042, Gbk("练习票券"), 40, 1, 1);
    datakit::WriteDataFile(f.data / "dat" / "Item4.dat", fixtures::ItemFileBytes({renamed, ticket}, keys.itemTableKey));

    std::vector<fixtures::NpcSpec> npcs;
    for (uint16_t n = 1; n <= 40; ++n)
        npcs.push_back({static_cast<uint16_t>(n * 10), Gbk("练习人物") + std::to_string(n * 10), int16_t(n)});
    datakit::WriteDataFile(f.data / "dat" / "Npc3.Dat", fixtures::NpcFileBytes(npcs, keys.npcTableKey, false));
    datakit::WriteDataFile(f.data / "dat" / "Npc4.Dat",
               fixtures::NpcFileBytes({{20, Gbk("练习掌柜"), 2}, {25, Gbk("练习镖师"), 3}, {900, Gbk("练习守卫"), 4}},
                                      keys.npcTableKey, true));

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

#include "support/practice_items.h"

#include <cstdio>

#include "platform/codepage.h"

namespace fixtures {

namespace {

std::string Gbk(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }

// The equipment slot a kind is worn in (kinds 0..9 are weapons and clothes of the first page). Kind 1 is
// the sword the practice server's character wears in the weapon slot (item 11001), so it goes there too.
uint8_t SlotOfKind(uint8_t kind) {
    if (kind == 1) return 6;
    return kind <= 8 ? uint8_t(kind + 1) : 0;
}

// Wearable items the artwork draws get its layer in both sexes' codes; the variants 2 … 4 set them apart
// from each other and from the default outfit (variant 1).
void Dress(ItemSpec& item, int32_t variant) {
    for (const PracticeLayer& p : PracticeLayers())
        if (p.slot == item.slot) item.femaleCode = item.maleCode = PracticeSpriteCode(p.layer, variant);
}

}  // namespace

std::span<const PracticeLayer> PracticeLayers() {
    static constexpr PracticeLayer Layers[] = {{1, "MA01", ArtPart::Robe}, {3, "HA01", ArtPart::Hat}, {6, "WA01", ArtPart::Weapon}};
    return Layers;
}

std::string PracticeSpriteCode(const char* layer, int32_t variant) {
    char code[16];
    std::snprintf(code, sizeof code, "%.4s%02d", layer, int(variant % 100));
    std::string out = code;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::vector<ItemSpec> PracticeItems() {
    std::vector<ItemSpec> items;
    std::vector<uint8_t> kinds;
    for (uint8_t k = 0; k <= 47; ++k) kinds.push_back(k);
    kinds.push_back(50);
    for (uint8_t kind : kinds)
        for (uint16_t i = 1; i <= 3; ++i) {
            ItemSpec s;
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
            Dress(s, 1 + i);
            items.push_back(s);
        }
    // Items the rules name by number: the two letters of warning, the load boosters, costumes, a pet, and
    // the product a workbench composes from the starting bag's medicine.
    const std::pair<uint16_t, uint8_t> named[] = {{58119, 38}, {58137, 38}, {40331, 30}, {40515, 30},
                                                  {37387, 30}, {50060, 40}, {50521, 40}, {52008, 42},
                                                  {63757, 30}};
    for (auto [number, kind] : named) {
        ItemSpec s;
        s.number = number;
        s.name = Gbk("练习物品") + std::to_string(number);
        s.kind = kind;
        s.usesMax = 1;
        s.weight = 1;
        items.push_back(s);
    }
    return items;
}

std::vector<ItemSpec> PracticeSupplementItems() {
    // Start-up makes item 50042 class 4; the renamed copy replaces the earlier item of its number.
    ItemSpec renamed = MakeItem(10001, Gbk("练习长剑"), 0, 60, 3, 6);
    Dress(renamed, 2);
    std::vector<ItemSpec> out{renamed, MakeItem(50042, Gbk("练习票券"), 40, 1, 1)};
    // The midwife's call of the starting bag: ten uses, each calling up the midwife's services.
    out.push_back(MakeItem(58414, Gbk("练习产婆铃"), 38, 10, 1));
    // The two stall items of the starting bag: the portable stall and the street stall.
    out.push_back(MakeItem(37148, Gbk("练习随身摊"), 38, 1, 1));
    out.push_back(MakeItem(58257, Gbk("练习摆摊令"), 38, 1, 1));
    // --- items the movement guards name: two switchable items and a bound one (class 9) ---
    out.push_back(MakeItem(11178, Gbk("练习启用剑"), 1, 255, 2));
    out.push_back(MakeItem(26098, Gbk("练习启用符"), 16, 1, 1));
    ItemSpec bound = MakeItem(12170, Gbk("练习绑定帽"), 2, 50, 1);
    bound.handling = 9;
    out.push_back(bound);
    // --- the bank's portable items (bag page 3) and the practice shop's goods with the uses the shop
    // sells them with: a good bought takes the item table's uses, and the shop buys back only what
    // matches its own record (the armour 12001 already has its 50 uses) ---
    out.push_back(MakeItem(48012, Gbk("练习随身钱庄"), 30, 10, 1));
    out.push_back(MakeItem(48015, Gbk("练习随身钱袋"), 30, 10, 1));
    // --- the wedding invitation card (bag page 3), which the practice server hands out and takes back ---
    out.push_back(MakeItem(40386, Gbk("练习喜帖"), 30, 1, 0));
    for (ItemSpec good : PracticeItems()) {
        if (good.number == 20001) {  // the medicine, sold and bought back with one use
            good.usesMax = 1;
            out.push_back(good);
        }
        if (good.number == 11001) {  // the starting sword, of a class a stall may offer
            good.handling = 1;
            out.push_back(good);
        }
    }
    // --- the headquarters necklaces (bag page 2) and attribute stones (page 4), and a holy-beast feed
    // item that every beast eats (first effect code 8004) ---
    for (uint16_t k = 0; k < 5; ++k) {
        out.push_back(MakeItem(static_cast<uint16_t>(24034 + k), Gbk("练习总坛项链") + std::to_string(k + 1), 14, 1, 1));
        out.push_back(MakeItem(static_cast<uint16_t>(44037 + k), Gbk("练习属性石") + std::to_string(k + 1), 34, 1, 1));
    }
    ItemSpec feed = MakeItem(45190, Gbk("练习圣兽饲料"), 34, 1, 1);
    feed.effectCode = 8004;
    out.push_back(feed);
    // --- teleports and practice potions (bag page 3): the place scroll and ticket, the 乾坤诀 scroll and
    // the two potions the practice caves use up by themselves ---
    out.push_back(MakeItem(58117, Gbk("练习传送卷"), 30, 1, 1));
    out.push_back(MakeItem(48022, Gbk("练习传送令"), 30, 1, 1));
    out.push_back(MakeItem(58118, Gbk("练习乾坤诀"), 30, 10, 1));
    out.push_back(MakeItem(28203, Gbk("练功丹"), 30, 1, 1));
    out.push_back(MakeItem(28204, Gbk("内力练功丹"), 30, 1, 1));
    // --- a few items of each item family the bag's right click knows: pills and consumables, books and
    // stored points, tools, festival items, equipment items, keys and boxes, sect items, escort cargo and
    // a food the automatic eating takes (40 essence) ---
    const std::pair<uint16_t, const char*> families[] = {
        {28280, "练习大补丸"}, {28283, "练习名声丹"}, {58525, "练习幸运之星"}, {28216, "练习烈日丹"},
        {58264, "练习记忆天书"}, {58265, "练习记忆天书(满)"}, {57001, "练习活动秘本"},
        {58107, "练习雪球"}, {40774, "练习烟火"}, {40420, "练习丐帮令"},
        {48030, "练习修理箱"}, {37257, "练习经典金钥"}, {37156, "练习经典秘宝"}, {33719, "练习毕业令"},
        {47001, "练习镖局包裹"}, {47150, "练习保镖货物"}};
    for (const auto& [number, name] : families) out.push_back(MakeItem(number, Gbk(name), 30, 10, 1));
    out.push_back(MakeItem(45003, Gbk("练习合成工具"), 35, 10, 1));
    out.push_back(MakeItem(45007, Gbk("练习矿镐"), 35, 10, 1));
    out.push_back(MakeItem(44069, Gbk("练习养成石"), 34, 10, 1));
    // --- a craftsman's tools: the sun mining prospecting tool, the pick-a-player repair tool and the
    // alchemy furnace ---
    out.push_back(MakeItem(45201, Gbk("练习日矿探勘器"), 35, 20, 1));
    out.push_back(MakeItem(45233, Gbk("练习修复邀请器"), 35, 20, 1));
    out.push_back(MakeItem(58256, Gbk("练习炼金炉"), 38, 1, 1));
    // --- a farmer's seed and hoe, for the farm plots east of the start ---
    out.push_back(MakeItem(44201, Gbk("练习种子"), 35, 1, 1));
    out.push_back(MakeItem(45014, Gbk("练习锄头"), 35, 20, 1));
    ItemSpec food = MakeItem(28001, Gbk("练习干粮"), 30, 1, 1);
    food.effectCode = 22;
    food.effectValue = 40;
    out.push_back(food);
    return out;
}

}  // namespace fixtures

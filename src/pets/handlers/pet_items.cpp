/*
 * Keeps the store of items the pet carries, the role's bag and the pet's money in step with the
 * server's answers. HandlePetItems picks the routine by sub-code: the full list, items put on,
 * items taken back, or the result of an errand. The store is one shared object, which also holds
 * the total weight and the entries of a put or take still waiting for its answer. Errand results
 * change the store too and end by setting the own pet's mood and clearing its errand flags, which
 * the errand file reads before it lets the pet play.
 */
#include "pets/handlers/pet_items.h"

#include <array>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/pet_items.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_followers.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr uint8_t Colour = 2;

Tfyx_Pet* OwnPet() {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->pet.get() : nullptr;
}

int32_t WeightOf(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->WeightOf(item) : 0;
}

// The whole entries from an offset; a cut entry at the end is dropped.
std::vector<PetWireItem> EntriesFrom(const std::string& body, size_t offset) {
    std::vector<PetWireItem> entries;
    // string_view::substr throws when the offset lies past the end, hence the test; an offset
    // equal to the size gives no entries.
    if (offset <= body.size()) ReadPetWireItems(std::string_view(body).substr(offset), entries);
    return entries;
}

std::vector<PetWireItem> Pending(const std::string& text) {
    std::vector<PetWireItem> entries;
    ReadPetWireItems(text, entries);
    return entries;
}

void StoreItems(const std::string& body) {
    PetItemStore& store = ThePetItemStore();
    // The message is the full list, so the old content goes first and nothing is counted twice.
    store.Clear();
    for (const PetWireItem& e : EntriesFrom(body, 1)) {
        // The backpack is an item like the others and is stored as well; the flag on the pet is
        // set in addition.
        if (e.item == PetBackpackItem)
            if (Tfyx_Pet* pet = OwnPet()) pet->backpack = 1;
        store.Add(e);
        store.weight += WeightOf(e.item);
    }
}

void ItemsPutOn(const std::string& body) {
    const std::vector<PetWireItem> entries = EntriesFrom(body, 1);
    // An answer without a whole entry means failure.
    if (entries.empty()) return notices::Notice("将物品放于宠物身上失败"_gbk, Colour);
    PetItemStore& store = ThePetItemStore();
    auto* role = find<Tzor_Role>();
    // The pending entries go back to the role first, then the confirmed ones are taken below. With
    // three pending and two of them confirmed, the role ends up one item richer than before this
    // message.
    if (role)
        for (const PetWireItem& e : Pending(store.pendingPut)) role->AddItem(e.item, e.value, 0, e.uses);
    store.pendingPut.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        const PetWireItem& e = entries[i];
        store.weight += WeightOf(e.item);
        // Posted at the last entry, so the notice appears once however many items were moved.
        if (i + 1 == entries.size()) notices::Notice("已成功将物品放于宠物身上"_gbk, Colour);
        if (role) role->RemoveItem(e.item, e.value, 0, e.uses);
        store.Add(e);
    }
}

void ItemsTakenBack(const std::string& body) {
    const std::vector<PetWireItem> entries = EntriesFrom(body, 1);
    if (entries.empty()) return notices::Notice("将宠物身上物品取回失败"_gbk, Colour);
    PetItemStore& store = ThePetItemStore();
    auto* role = find<Tzor_Role>();
    // The mirror image of putting on: the pending entries leave the role, then the confirmed ones
    // are added. With three pending and two confirmed, the role ends up one item poorer than
    // before this message.
    if (role)
        for (const PetWireItem& e : Pending(store.pendingTake)) role->RemoveItem(e.item, e.value, 0, e.uses);
    store.pendingTake.clear();
    for (const PetWireItem& e : entries) {
        store.weight -= WeightOf(e.item);
        if (role) role->AddItem(e.item, e.value, 0, e.uses);
        store.Remove(e);
    }
    notices::Notice("已成功从宠物身上取回物品"_gbk, Colour);
}

// The farming area a search names, "" for maps outside 9501..9521.
std::string FarmingPlace(uint16_t map) {
    static const std::array<std::string, 21> places{
        "西夏"_gbk, "星宿海"_gbk, "恒山"_gbk, "恒山"_gbk, "恒山"_gbk, "华山"_gbk, "青城"_gbk,
        "血刀门"_gbk, "大理"_gbk, "崆峒"_gbk, "崆峒"_gbk, "崆峒"_gbk, "峨嵋"_gbk, "京城"_gbk,
        "京城"_gbk, "少林寺"_gbk, "武当"_gbk, "灵鹫宫"_gbk, "梅村"_gbk, "扬州小镇"_gbk, "欣合村"_gbk,
    };
    if (map < 9501 || map > 9521) return {};
    // The table follows the map numbers, which is why names repeat: 9501 is index 0, 9506 index 5
    // (华山) and 9521 index 20, the last. A new map needs its place in the table and a new upper
    // bound.
    return places[static_cast<size_t>(map - 9501)];
}

bool Overseas(uint16_t map) {
    return map == 9122 || (map >= 9801 && map <= 9825) || (map >= 10100 && map <= 10102) || map == 10200 ||
           map == 10201 || (map >= 10300 && map <= 10311) || (map >= 10400 && map <= 10404);
}

std::string PlayerName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
    return p ? p->GetName() : std::string();
}

int32_t NonNegative(bytes::Cursor& in) {
    const int32_t v = in.I32();
    if (in.Overrun() || v < 0) throw RangeError();
    return v;
}

// The search answer; true when the pet counts as successful.
bool SearchResult(const std::string& body, uint8_t outcome) {
    if (outcome == 2) {
        notices::Notice("Q宝找不到你想找的人！"_gbk, Colour);
        return false;
    }
    // Any other outcome means the same scene: it counts as success, and the search marker of the
    // scene is left alone.
    if (outcome != 1) {
        notices::Notice("你要找的人跟你同场景"_gbk, Colour);
        return true;
    }
    auto* scene = find<Tzor_SceneCtrl>();
    if (scene) scene->searchTick = FrameTick;
    // Sub-code, errand and outcome fill bytes 0 to 2. Then follow the id at 3, the map at 7, x at
    // 9 and y at 13.
    bytes::Cursor in(body, 3);
    const int32_t id = NonNegative(in);
    const uint16_t map = in.U16();
    const int32_t x = NonNegative(in);
    const int32_t y = NonNegative(in);
    const std::string name = PlayerName(id);
    std::string text = "你的宠物已成功找到"_gbk + name;
    if (Overseas(map)) text += "行踪  但此人正在海外 位置将不会显示于地图"_gbk;
    else if (const std::string place = FarmingPlace(map); !place.empty()) text += "行踪  此人正在"_gbk + place + "的耕种区"_gbk;
    else text += "行踪  位置将显示于地图(用绿点表示)"_gbk;
    if (scene) {
        scene->searchMap = map;
        // An overseas target gets -2000 for both coordinates in place of the ones sent, matching
        // the text that says its position is not shown.
        scene->searchX = Overseas(map) ? -2000 : x;
        scene->searchY = Overseas(map) ? -2000 : y;
    }
    notices::Notice(text, Colour);
    return true;
}

void ErrandResult(const std::string& body) {
    const uint8_t errand = bytes::At(body, 1);
    Tfyx_Pet* pet = OwnPet();
    int32_t succeeded = -1;  // -1: the pet's mood is left
    if (errand >= 1 && errand <= 6) {
        const uint8_t outcome = bytes::At(body, 2);
        static const std::array<std::pair<std::string, std::string>, 5> texts{{
            {std::string(), "Q宝没将物品卖掉！"_gbk},
            {"Q宝购买物品回来了。"_gbk, "Q宝没买到你要的物品！"_gbk},
            {"Q宝帮你把物品寄放好了。"_gbk, "Q宝没帮你寄放物品！"_gbk},
            {"Q宝帮你把物品修好了。"_gbk, "Q宝没修理物品！"_gbk},
            {"Q宝帮你把物品送出去了。"_gbk, "Q宝送东西失败！"_gbk},
        }};
        PetItemStore& store = ThePetItemStore();
        auto* role = find<Tzor_Role>();
        // The search comes first because texts has five rows, for errands 1 to 5; index 5 would
        // lie past its end.
        if (errand == 6) {
            succeeded = SearchResult(body, outcome);
        } else if (outcome != 1) {
            notices::Notice(texts[errand - 1u].second, Colour);
            succeeded = 0;
        } else {
            // Errands 1 to 4 carry the pet's money in bytes 3 to 6, so their items start at 7;
            // errand 5 has no money and its items start at 3.
            size_t from = 3;
            int32_t gain = 0;
            if (errand <= 4) {
                bytes::Cursor in(body, 3);
                const int32_t money = NonNegative(in);
                // The server sends the new total, so the gain must be worked out before the old
                // total is replaced: 620 sent with 500 held gives 120. The gain is shown for a
                // sale alone.
                gain = money - (role ? role->GetPetMoney() : 0);
                if (role) role->SetPetMoney(money);
                from = 7;
            }
            for (const PetWireItem& e : EntriesFrom(body, from)) {
                // Bought items join the store, repaired ones get their new uses, and sold,
                // deposited or delivered ones leave it.
                if (errand == 2) store.Add(e);
                else if (errand == 4) store.SetUses(e);
                else store.Remove(e);
            }
            notices::Notice(errand == 1 ? "Q宝卖掉物品带回来"_gbk + std::to_string(gain) + "元。"_gbk
                                        : texts[errand - 1u].first,
                            Colour);
            succeeded = 1;
        }
    } else if (errand == 99) {
        // Coming back from play counts as success without a notice; other values outside 1 to 6
        // leave the mood as it was.
        succeeded = 1;
    }
    // Items and money are settled by now, so they do not depend on the own pet being on the scene.
    if (!pet) return;
    if (succeeded >= 0) pet->returnMood = static_cast<uint8_t>(succeeded);
    for (size_t k = 1; k <= 6; ++k) pet->errandFlags[k] = 0;
}

}  // namespace

void HandlePetItems(const std::string& body) {
    switch (bytes::At(body, 0)) {
        case 35: StoreItems(body); break;
        case 36: ItemsPutOn(body); break;
        case 37: ItemsTakenBack(body); break;
        case 38: ErrandResult(body); break;
        default: break;
    }
}

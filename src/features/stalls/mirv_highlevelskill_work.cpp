// The work cycle with advanced tools, exploring, restoring, the pick-a-player tools and the porter.
#include <algorithm>
#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/texthelpers.h"
#include "base/global.h"
#include "base/frametick.h"
#include "base/notices.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "features/stalls/vosk_compos.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/objects/world_objects.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"
#include "world/zor_mapctrl.h"

namespace {

// All steps of a work cycle leave through here and differ in the action: StartWork sends 1,
// ContinueWork 2 and StopWork 3. Results come back separately through ApplyWorkResult.
void HlwSendWork(uint8_t action, uint8_t kind, uint16_t object, uint16_t tool, uint16_t value, uint8_t uses) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendWorkRequest(action, kind, object, tool, value, uses, 4);
}

// The item's name for a gained-item line: the item table's, at most 69 bytes cut at a whole character.
std::string HlwItemName(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    std::string name = items ? items->NameOf(item) : std::string();
    return CutGbkWhole(name, 69);
}

// An item that the item index places beyond its 30,000 rows is refused (and logged) before it is shown or added.
void HlwRequireIndexed(uint16_t item, const char* what) {
    // Without an item table the row counts as 0 and the item passes.
    const auto* items = find<Tzor_ItemTable>();
    const int32_t row = items ? items->GetItemRecordIndex(item) : 0;
    if (row > Tmirv_HighLevelSkill::ItemIndexLimit) {
        LogError(std::string(what) + ": item " + std::to_string(item) + " lies beyond the item index");
        throw RangeError();
    }
}

}  // namespace

// --- work with advanced tools ---

void Tmirv_HighLevelSkill::StartWork(uint8_t kind, uint16_t object, uint16_t tool, uint16_t value, uint8_t uses) {
    // Kept for later steps: StopRunningWork repeats these values, ApplyWorkResult picks its
    // failure line by workKind, and IsWithinWorkRange measures with the held tool.
    workKind = kind;
    workObject = object;
    heldTool = {tool, value, uses};
    // Kind 4 only keeps the values and sends the request; it starts neither the work action nor
    // the automatic work.
    if (kind != 4) {
        SetOwnWorkAction(2);
        // The advanced work now repeats on its own until it is stopped; the bag's panel button and the
        // work line under the message window read this.
        autoWork = 1;
        notices::Notice("工作中... 自动做进阶技能启动"_gbk);
    }
    HlwSendWork(1, kind, object, tool, value, uses);
}

// Only sends; the kind, object and tool kept by StartWork stay unchanged.
void Tmirv_HighLevelSkill::ContinueWork(uint8_t kind, uint16_t object, uint16_t tool, uint16_t value, uint8_t uses) {
    HlwSendWork(2, kind, object, tool, value, uses);
}

// Ends the work locally at once, without waiting for an answer. The kind, object and held tool
// stay in their fields; StopRunningWork may pass those fields because the parameters are copies.
void Tmirv_HighLevelSkill::StopWork(uint8_t kind, uint16_t object, uint16_t tool, uint16_t value, uint8_t uses) {
    SetOwnWorkAction(0);
    autoWork = 0;
    HlwSendWork(3, kind, object, tool, value, uses);
    SetWorkState(1);
    // 0 means none, so no record stays marked as changed or in training after the work.
    changedRecord = practisedRecord = 0;
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->SetMode(0);
        cursor->SetActionMode(false);
        // The scene's working flag goes with the pointer's.
        if (cursor->hooks.setSceneAction) cursor->hooks.setSceneAction(false);
    }
    notices::Notice("工作结束"_gbk);
}

// The body takes 10 bytes: item, four single bytes, then experience. It is read and the item
// checked before the first change, so a refused body leaves bag and skills as they were.
void Tmirv_HighLevelSkill::ApplyWorkResult(std::string_view body) {
    bytes::Cursor in(body);
    const uint16_t item = in.U16();
    const uint8_t count = in.U8(), tier = in.U8(), skillClass = in.U8(), level = in.U8();
    const int32_t experience = in.I32();
    in.Require();
    // With count 0 nothing is added, so the item number is not checked.
    if (count > 0) HlwRequireIndexed(item, "work result");
    if (count == 0) {
        switch (workKind) {
        case 1: notices::Notice("好硬的木头,手都长水泡了..."_gbk); break;
        case 2: notices::Notice("鱼都不吃饵,等到快睡着..."_gbk); break;
        case 3: notices::Notice("好难挖,手都长水泡了..."_gbk); break;
        default: break;
        }
    } else {
        notices::Notice("得到 "_gbk + HlwItemName(item));
        if (auto* role = find<Tzor_Role>()) role->ChangeItemCount(item, count, 0);
    }
    // Progress is stored even when the cycle brought no item. A skill the role has no record of is
    // skipped, but an item gained above stays.
    const int32_t r = FindRecord(skillClass, tier);
    if (r < 0) return;
    the<Tzor_Role>().SetLifeSkillProgress(static_cast<size_t>(r), level, experience);
    changedRecord = static_cast<uint8_t>(r + 1);
    changeTime = FrameTick;
}

bool Tmirv_HighLevelSkill::IsWithinWorkRange(int32_t x, int32_t y) const {
    // With no tool held there is no range to keep, so any point passes.
    if (heldTool.item == 0) return true;
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!own) return false;
    const auto* map = find<Tzor_MapCtrl>();
    // Map position less the view's corner gives the character's screen position. Own x 1000, view
    // x 600 and point x 350 give dx = 50; with dy = 120 the sum is 16900, to be compared with the
    // squared range, limit included. The 64-bit type keeps the squares from overflowing.
    const int64_t dx = int64_t{own->GetX()} - (map ? map->viewX : 0) - x;
    const int64_t dy = int64_t{own->GetY()} - (map ? map->viewY : 0) - y;
    return dx * dx + dy * dy <= ToolRangeSquared(heldTool.item);
}

// The first slot of page 1 with this item wins. Its value and uses also go to the role's work tool
// copy, so a search changes the role although the method is const. On false the two outputs keep
// their old values.
bool Tmirv_HighLevelSkill::FindToolInBag(uint16_t item, uint16_t& value, uint8_t& uses) const {
    auto* role = find<Tzor_Role>();
    if (!role || item == 0) return false;
    const BagPage& page = role->Page(1);
    // The page's length is held to 0..Slots, so a wrong length cannot lead past the slot array.
    const int32_t shown = std::clamp(page.length, 0, BagPage::Slots);
    for (int32_t i = 0; i < shown; ++i) {
        const InventorySlot& s = page.slots[static_cast<size_t>(i)];
        if (s.item != item) continue;
        value = s.value;
        uses = s.uses;
        role->SetWorkToolCopy(s.value, s.uses);
        return true;
    }
    return false;
}

bool Tmirv_HighLevelSkill::HasEnoughEssence() const {
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    // A relief of 80 lowers the need from 30 to 20. The division drops the rest, so 87 gives 20 as
    // well; from 240 up the need is 0 or less.
    const int64_t need = 30 - EssenceRelief() / 8;
    return role->Attr(22) >= need;
}

// --- exploring ---

namespace {

// The tier's character in a resource name.
const std::string& HlwTierChar(int32_t tier) {
    // Any tier other than 2 and 3 gets the first-tier character.
    return tier == 2 ? "月"_gbk : tier == 3 ? "星"_gbk : "日"_gbk;
}

}  // namespace

// Each of the four skills yields exactly 30 names, and their order is part of the request:
// OnExploreChosen adds the row to the base item. A name inserted or moved would make the rows
// after it ask for another resource.
std::vector<std::string> Tmirv_HighLevelSkill::ResourceNames(int32_t skillClass, int32_t tier) {
    std::vector<std::string> out;
    const std::string& t = HlwTierChar(tier);
    if (skillClass == 6) {
        // The first three names begin with the tier character, the other 27 have it in the middle:
        // for tier 2, row 4 is 晶月石.
        for (const std::string& c : {"烁"_gbk, "耀"_gbk, "辉"_gbk}) out.push_back(t + c + "石"_gbk);
        for (const std::string& c : {"晶"_gbk, "玉"_gbk, "璃"_gbk, "琼"_gbk, "瑶"_gbk, "珀"_gbk, "琥"_gbk, "玛"_gbk, "瑙"_gbk,
                                     "碧"_gbk, "翠"_gbk, "琳"_gbk, "琅"_gbk, "珂"_gbk, "瑾"_gbk, "瑜"_gbk, "璇"_gbk, "玑"_gbk,
                                     "琨"_gbk, "瑛"_gbk, "璨"_gbk, "璋"_gbk, "琮"_gbk, "珏"_gbk, "璧"_gbk, "玲"_gbk, "珑"_gbk})
            out.push_back(c + t + "石"_gbk);
    } else if (skillClass == 1) {
        out.push_back(t + "杨木"_gbk);
        for (const std::string& c : {"垂"_gbk, "埠"_gbk, "松"_gbk, "柏"_gbk, "桦"_gbk, "榆"_gbk, "槐"_gbk, "樟"_gbk, "楠"_gbk,
                                     "檀"_gbk, "桐"_gbk, "椿"_gbk, "枫"_gbk, "柳"_gbk, "杉"_gbk, "桂"_gbk, "榕"_gbk, "栎"_gbk,
                                     "楸"_gbk, "梓"_gbk, "柘"_gbk, "椴"_gbk, "榉"_gbk, "橡"_gbk, "棕"_gbk, "檫"_gbk, "楝"_gbk, "樱"_gbk})
            out.push_back(c + t + "木"_gbk);
        // The 30th row, reached only with grade 30, that is at level 100.
        out.push_back("乌"_gbk + t + "铁木"_gbk);
    } else if (skillClass == 9) {
        for (const std::string& c : {"拨"_gbk, "阳"_gbk}) out.push_back(c + t + "草种子"_gbk);
        out.push_back("麝"_gbk + t + "香花种子"_gbk);
        for (const std::string& c : {"兰"_gbk, "菊"_gbk, "莲"_gbk, "葵"_gbk, "茉"_gbk, "芷"_gbk, "蕙"_gbk, "芸"_gbk, "蘅"_gbk,
                                     "菖"_gbk, "艾"_gbk, "荷"_gbk, "萱"_gbk, "薇"_gbk, "蓉"_gbk, "芙"_gbk, "芍"_gbk, "茱"_gbk,
                                     "萸"_gbk, "藤"_gbk, "茗"_gbk, "苓"_gbk, "芩"_gbk, "蒲"_gbk, "荠"_gbk, "蓼"_gbk})
            out.push_back(c + t + "草种子"_gbk);
        out.push_back("捣阳山毛榉种子"_gbk);
    } else if (skillClass == 10) {
        // These names carry no tier character, as this skill is explored with tier 0 only.
        out.push_back("巨鳞甲鱼"_gbk);
        out.push_back("虎斑曳尾雕"_gbk);
        for (const std::string& c : {"鲈"_gbk, "鲤"_gbk, "鲫"_gbk, "鳜"_gbk, "鲢"_gbk, "鳙"_gbk, "鲂"_gbk, "鳊"_gbk, "鲶"_gbk,
                                     "鳗"_gbk, "鲷"_gbk, "鲳"_gbk, "鲑"_gbk, "鳕"_gbk, "鲽"_gbk, "鲆"_gbk, "鳟"_gbk, "鲮"_gbk,
                                     "鳝"_gbk, "鲨"_gbk, "鲸"_gbk, "鳐"_gbk, "鲟"_gbk, "鳀"_gbk, "鲱"_gbk, "鲅"_gbk, "鳓"_gbk})
            out.push_back("青"_gbk + c + "鱼"_gbk);
        out.push_back("褐腹鲭鱼"_gbk);
    }
    return out;
}

// Tool 45262 lies in the set from 45256 with n = 6, so its base is 59300 + 33 = 59333. Bases 33
// apart leave room for the 30 rows of a series. The sets don't overlap, so a place without a
// series falls through to 0.
uint16_t Tmirv_HighLevelSkill::ExploreBase(uint16_t tool) {
    // The prospecting tools come in three sets of the same order (45201.., 45256.., 45308..); within a set,
    // the sun, moon and star tool of a skill follow each other, and each names its resource series.
    for (uint16_t first : {45201, 45256, 45308}) {
        if (tool < first || tool > first + 22) continue;
        const int32_t n = tool - first;
        if (n <= 2) return static_cast<uint16_t>(59000 + 33 * n);
        if (n >= 5 && n <= 7) return static_cast<uint16_t>(59300 + 33 * (n - 5));
        if (n == 9) return 59500;
        // The range test above ends at 22, so this covers 20..22 only.
        if (n >= 20) return static_cast<uint16_t>(59600 + 33 * (n - 20));
    }
    return 0;
}

// Works with the tool already in heldTool: the answer reads it again to find the base item, so it
// must be set before the list opens.
void Tmirv_HighLevelSkill::OpenExploreList(int32_t skillClass, int32_t tier) {
    const bool gathering = ((skillClass == 1 || skillClass == 6 || skillClass == 9) && tier >= 1 && tier <= 3) ||
                           (skillClass == 10 && tier == 0);
    if (!gathering) return;
    const int32_t r = FindRecord(skillClass, tier);
    // The grade is also the number of rows shown: level 100 gives all 30, level 97 gives 29. A
    // missing record counts as grade 0, the same as level 0.
    const int32_t grade = r < 0 ? 0 : AdvancedSkillGrade(the<Tzor_Role>().lifeSkills[static_cast<size_t>(r)].level);
    if (grade == 0) {
        notices::Notice("此进阶技能等级不足 无法探勘"_gbk);
        return;
    }
    std::vector<std::string> rows = ResourceNames(skillClass, tier);
    // The minimum keeps resize from padding the list with empty names, whose rows could then be
    // chosen.
    rows.resize(std::min<size_t>(rows.size(), static_cast<size_t>(grade)));
    if (auto& show = TheAdvancedSkillHooks().showList)
        show("请选择欲探勘的资源"_gbk, 1397, rows, [this](int32_t row) { OnExploreChosen(row); });
}

void Tmirv_HighLevelSkill::OnExploreChosen(int32_t row) {
    const uint16_t base = ExploreBase(heldTool.item);
    // 30 is the length of the longest list, so a larger row would leave the tool's own series.
    if (base == 0 || row < 1 || row > 30) return;
    std::string p;
    bytes::PutU16(p, heldTool.item);
    bytes::PutU16(p, heldTool.value);
    bytes::PutU8(p, heldTool.uses);
    // Row 1 with tool 45256 asks for item 59001; the base itself is never sent.
    bytes::PutU16(p, static_cast<uint16_t>(base + row));
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendLifeSkillRequest1(p);
}

// --- restoring ---

void Tmirv_HighLevelSkill::OpenRestoreList(uint16_t tool, uint16_t value, uint8_t uses) {
    // The place within its set of three decides both the item band and the skill tier. Tool 45283
    // has place 1, so it restores item numbers ending in 601..630 and needs tier 2 skills.
    int32_t place = -1;
    for (uint16_t first : {45227, 45282, 45334})
        if (tool >= first && tool <= first + 2) place = tool - first;
    if (place < 0) return;
    // The recipes are read from this object, so it is created when it does not exist yet.
    if (!find<TVosk_ComPos>()) make<TVosk_ComPos>();
    heldTool = {tool, value, uses};
    restoreList.clear();
    const auto* role = find<Tzor_Role>();
    const auto* recipes = find<TVosk_ComPos>();
    if (!role || !recipes) return;
    const int32_t bandLow = 501 + 100 * place, tier = place + 1;
    // Item 12615 ends in 615 and fits place 1; its thousands, 12, are tested separately as the
    // family.
    const auto inBand = [&](uint16_t n) { return n % 1000 >= bandLow && n % 1000 <= bandLow + 29; };
    const auto skillLevel = [&](int32_t skillClass) {
        const int32_t r = FindRecord(skillClass, tier);
        // -1 for a missing record stays below a recipe level of 0, so even such a recipe is left
        // out without the skill.
        return r < 0 ? -1 : int32_t{role->lifeSkills[static_cast<size_t>(r)].level};
    };
    const auto scan = [&](int32_t pageNo, auto isFamily, int32_t skillClass) {
        const BagPage& page = role->Page(pageNo);
        const int32_t shown = std::clamp(page.length, 0, BagPage::Slots);
        // The limit of 500 entries holds for both scans together, as they fill the same list.
        for (int32_t i = 0; i < shown && restoreList.size() < RestoreCapacity; ++i) {
            const InventorySlot& s = page.slots[static_cast<size_t>(i)];
            if (s.item == 0 || !isFamily(s.item / 1000) || !inBand(s.item)) continue;
            // 0 means the item has no recipe and is passed over silently; other numbers outside
            // 1..17000 are logged too.
            const int32_t recipe = recipes->RecordOf(s.item);
            // Recipe numbers outside the table's range are refused: the request would name no recipe.
            if (recipe < 1 || recipe > RecipeLimit) {
                if (recipe != 0) LogError("restore list: recipe " + std::to_string(recipe) + " outside 1..17000");
                continue;
            }
            const RecipeRecord* rec = recipes->Record(recipe);
            if (!rec) continue;
            if (skillLevel(skillClass) < rec->level) continue;
            restoreList.push_back({s.item, s.value, static_cast<uint16_t>(recipe), s.uses, rec->level, HlwItemName(s.item)});
        }
    };
    // Page 1 items are measured against class 7, page 2 items against class 3, both at the tool's
    // tier.
    scan(1, [](int32_t f) { return (f >= 11 && f <= 15) || f == 18; }, 7);
    scan(2, [](int32_t f) { return f == 20 || f == 22 || f == 25 || f == 26 || f == 27; }, 3);
    if (restoreList.empty()) {
        notices::Notice("根据你的等级目前无适合物品可还原"_gbk);
        return;
    }
    std::vector<std::string> rows;
    // Rows follow restoreList one to one, so row n of the answer is entry n - 1.
    for (const Rmirv_RestoreItem& e : restoreList) rows.push_back(e.name);
    if (auto& show = TheAdvancedSkillHooks().showList)
        show("请选择要还原的物品"_gbk, 2113, rows, [this](int32_t row) {
            // Tested when the answer comes, against the list as it is then. The choice is only
            // noted here; nothing is sent.
            if (row >= 1 && static_cast<size_t>(row) <= restoreList.size()) chosenRestore = row;
        });
}

// --- the pick-a-player tools ---

void Tmirv_HighLevelSkill::OnPartnerPicked() {
    auto* windows = find<Tzor_MenuHandler>();
    const auto* object = windows ? dynamic_cast<Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
    // Only a character with a number can be a partner; a click on anything else is ignored without
    // a notice.
    if (!object || object->kind != Tzor_MapObject::Kind::Character || object->characterId == 0) return;
    // A player's directory record names the team it is in.
    auto* players = find<Tzor_PlayerManager>();
    // A character without a directory record counts as not being in a team, so the pick goes on.
    const Tzor_Player* record = players ? players->GetPlayer(players->IndexOfId(object->characterId)) : nullptr;
    PartnerPicked(object->characterId, record && record->partyId != 0);
}

void Tmirv_HighLevelSkill::PartnerPicked(int32_t id, bool inTeam) {
    const auto* role = find<Tzor_Role>();
    const bool self = role && id == role->id;
    // The team rule holds for other players only; the player may pick himself while in a team.
    if (!self && inTeam) {
        notices::Notice("对方在组队状态下,无法邀请"_gbk);
        return;
    }
    pickedTarget = 1;
    if (self) pickedSelf = 1;
    repairFlag = true;
    // The request takes 9 bytes: the character's number first, then item, value and uses of the
    // held tool, which must still be the one the pick began with.
    std::string p;
    bytes::PutI32(p, id);
    bytes::PutU16(p, heldTool.item);
    bytes::PutU16(p, heldTool.value);
    bytes::PutU8(p, heldTool.uses);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendLifeSkillRequest11(p);
}

void Tmirv_HighLevelSkill::WorkerPicked(int32_t id) {
    const auto* role = find<Tzor_Role>();
    if (role && id == role->id) return;
    // The resource zone's authorised workers, as the zone object on the map keeps them (0 a free place).
    std::array<int32_t, 4> workers{};
    // Without a zone object the four places stay 0, so neither refusal below applies and the
    // request still goes out.
    const auto* objects = find<TDask_ItemNpcManager>();
    if (const TDask_ItemNpc* zone = objects ? objects->GetObject(objects->FindObject(workerObject, TDask_ItemNpc::WorkArea)) : nullptr)
        workers = zone->Workers;
    // Tested before the full list, so someone already authorised in a full zone gets the notice
    // that fits him.
    if (std::find(workers.begin(), workers.end(), id) != workers.end()) {
        notices::Notice("此人已被授权在此资源区工作"_gbk);
        return;
    }
    // The zone is full when none of its four places is 0.
    if (std::find(workers.begin(), workers.end(), 0) == workers.end()) {
        notices::Notice("授权人数已满"_gbk);
        return;
    }
    std::string p;
    bytes::PutU16(p, workerObject);
    bytes::PutI32(p, id);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendLifeSkillRequest3(p);
}

// The advanced life-skill engine joined to the pointer, the bag, the shortcut rows and the list window.
#include "crafts/advanced_skill_links.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "account/dask_form.h"
#include "base/frametick.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "hud/shortcut_rows.h"
#include "hud/shortcut_use.h"
#include "itemwin/zor_itemform.h"
#include "player/item_use_frame.h"
#include "player/role_stalls.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "player/battle_services.h"
#include "world/monsters.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"

namespace {

Tmirv_HighLevelSkill* AswSkills() { return find<Tmirv_HighLevelSkill>(); }

// The skill class and tier a tool explores, false for a tool that explores nothing.
bool AswExploreSkill(uint16_t tool, int32_t& skillClass, int32_t& tier) {
    const uint16_t base = Tmirv_HighLevelSkill::ExploreBase(tool);
    if (base == 0) return false;
    if (base == 59500) {
        skillClass = 10, tier = 0;
        return true;
    }
    const int32_t group = base / 100 * 100;  // 59000 mining, 59300 woodcutting, 59600 farmer
    skillClass = group == 59000 ? 6 : group == 59300 ? 1 : 9;
    tier = (base - group) / 33 + 1;
    return true;
}

// The element panel in the bag window: every attack on one row, every defence below it, the lines
// coming in attack-defence pairs (sun, moon, star, plain, ice) that take one column each; rows further
// down would lie over the bag's page tabs and cells.
// The own fighter's battle array while a battle runs: its number, whether it is formed and the byte
// its formation record carries as the array's level.
Tmirv_HighLevelSkill::PanelEffect AswOwnArrayEffect() {
    const BattleServices::Array array = TheBattleServices().OwnArray();
    return {array.number, array.formed, array.level};
}

void AswDrawTotals(int32_t left, int32_t top) {
    const auto* skills = AswSkills();
    if (!skills) return;
    const auto lines = skills->ElementPanelLines(AswOwnArrayEffect());
    UiPainter& paint = Painter();
    static constexpr int32_t columns[5] = {82, 154, 227, 299, 371};
    for (size_t i = 0; i < lines.size() && i / 2 < std::size(columns); ++i) {
        const int32_t x = left + columns[i / 2];
        const int32_t y = top + (i % 2 == 0 ? 75 : 103);
        // One line each: the wrap width holds the whole caption (a width of 0 would put every glyph on
        // its own line).
        const std::string caption = lines[i].label + lines[i].value;
        paint.DrawText(0, x, y, 0, lines[i].colour, 0, 8 * static_cast<int32_t>(caption.size()), 15, caption, true);
    }
}

}  // namespace

bool OpenPracticeBook(std::string_view what, uint16_t item, int32_t slot) {
    if (what != "advanced practice book" && what != "ordinary practice book") return false;
    auto* skills = AswSkills();
    auto* role = find<Tzor_Role>();
    if (!skills || !role) return true;
    const int32_t pageNo = role->PageOfItem(item);
    if (pageNo < 1 || pageNo > Tzor_Role::Pages) return true;
    const BagPage& page = role->Page(pageNo);
    // The slot the click named, or the first slot holding the book when it names another.
    const InventorySlot* book = nullptr;
    if (slot >= 0 && slot < BagPage::Slots && page.slots[static_cast<size_t>(slot)].item == item) book = &page.slots[static_cast<size_t>(slot)];
    for (int32_t i = 0; !book && i < std::min(page.length, BagPage::Slots); ++i)
        if (page.slots[static_cast<size_t>(i)].item == item) book = &page.slots[static_cast<size_t>(i)];
    if (!book) return true;
    skills->StartBookPractice(item, book->value, book->uses);
    return true;
}

void ClearAdvancedWorkTarget() {
    if (auto* s = AswSkills()) s->workObject = 0, s->workKind = 0;
}

void ChooseToolList(const ItemRowUse& use, int32_t mode) {
    auto* s = AswSkills();
    if (!s) return;
    if (mode == 2) return s->OpenRestoreList(use.item, use.value, use.uses);
    int32_t skillClass = 0, tier = 0;
    if (mode != 3 || !AswExploreSkill(use.item, skillClass, tier)) return;
    s->heldTool = {use.item, use.value, use.uses};
    s->OpenExploreList(skillClass, tier);
}

void WireAdvancedSkillCursorHooks(Tzor_Cursor& cursor) {
    cursor.hooks.continueAdvancedWork = [] {
        if (auto* s = AswSkills()) s->ContinueWork(s->workKind, s->workObject, s->heldTool.item, s->heldTool.value, s->heldTool.uses);
    };
    cursor.hooks.endAdvancedWork = [] {
        if (auto* s = AswSkills()) s->StopRunningWork();
    };
}

void WireAdvancedSkill() {
    AdvancedSkillHooks& a = TheAdvancedSkillHooks();
    a.showList = [](const std::string& title, int32_t listId, const std::vector<std::string>& rows,
                    std::function<void(int32_t)> answer) {
        auto* list = find<TDask_Form>();
        if (!list) return;
        list->CloseForRefill();
        // These lists keep the place of the list shown before them; a list window never placed yet has
        // no size, and no row of it could be drawn or clicked, so it takes the place the list dialog
        // has with this background elsewhere.
        if (list->width == 0 || list->height == 0) list->SetBounds(285, 85, 295, 326);
        list->backgroundName = "cwugon2";
        list->title = title;
        list->ClearLines();
        for (const std::string& row : rows) list->AddLine(row);
        list->SetRowHeight(20);
        list->SetFirstLineTop(58);
        list->onClick = [answer = std::move(answer), listId](int32_t line) {
            (void)listId;
            answer(line);
        };
        list->ShowList(TDask_Form::ScrollMode);
    };

    AbortActionHooks().stopAdvancedWork = [] {
        if (auto* s = AswSkills()) s->EndBookPractice();
    };
    Tzor_HunterManager::Hooks().advancedSkill = [] {
        const auto* s = AswSkills();
        return s && s->workState == 0;
    };
    Tzor_ItemForm::Hooks().sumLifeSkillBonuses = [] {
        if (auto* s = AswSkills()) {
            s->SumWorkBonuses(0);
            s->SumExtraBonuses();
        }
    };
    Tzor_ItemForm::Hooks().drawBonusTotals = [](int32_t left, int32_t top, bool, int32_t) { AswDrawTotals(left, top); };
    Tzor_ItemUse::Hooks().hasAdvancedSkill = [](uint16_t item, bool second) {
        const auto* s = AswSkills();
        return s && (second ? s->CanUseLifeTool(item) : s->CanUseAdvancedTool(item));
    };
    ShortcutUse().lacksAdvancedSkill = [](uint16_t item) {
        const auto* s = AswSkills();
        return !s || !s->CanUseAdvancedTool(item);
    };
    ShortcutUse().lacksSecondAdvancedSkill = [](uint16_t item) {
        const auto* s = AswSkills();
        return !s || !s->CanUseLifeTool(item);
    };
    TheItemRowHooks().skillLevel = [](int32_t skill) -> int32_t {
        const auto* role = find<Tzor_Role>();
        if (!role) return 0;
        if (skill >= 0 && skill <= 10) return role->lifeSkillTier1[static_cast<size_t>(skill)];
        if (skill == ItemRowSecondFishing) return role->lifeSkillTier3[9];
        if (skill == ItemRowFarming) return role->lifeSkillTier3[8];
        if (skill == ItemRowToolSkill) return role->SeedToolSkillLevel();
        // The trade level is the stall level the stall messages keep.
        if (skill == ItemRowTrade) {
            const auto* stock = find<RoleStallStock>();
            return stock ? stock->level : 0;
        }
        return 0;
    };
    TheItemRowHooks().plantLevelOk = [](int32_t position, int32_t grade) {
        const auto* s = AswSkills();
        return s && s->HasGradeFor(position, 9, grade);
    };
}

void UnwireAdvancedSkill() {
    TheAdvancedSkillHooks() = AdvancedSkillHooks{};
    AbortActionHooks().stopAdvancedWork = nullptr;
    Tzor_HunterManager::Hooks().advancedSkill = nullptr;
    Tzor_ItemForm::Hooks().sumLifeSkillBonuses = nullptr;
    Tzor_ItemForm::Hooks().drawBonusTotals = nullptr;
    Tzor_ItemUse::Hooks().hasAdvancedSkill = nullptr;
    ShortcutUse().lacksAdvancedSkill = nullptr;
    ShortcutUse().lacksSecondAdvancedSkill = nullptr;
    TheItemRowHooks().skillLevel = nullptr;
    TheItemRowHooks().plantLevelOk = nullptr;
}

/*
 * Runs the repair window shared by an item's owner and a craftsman, along with the rules that tie
 * items to recipes, crystals and skills. Drops on the grids go to handlers that check them locally
 * and send a request; the server's answers land in the repair session, which Sync copies into the
 * item, crystal and given grids every frame. The recipe and placedItem kept by the form link the
 * steps, since the crystal check, the hint and the skill check all read them. Which side the
 * player is on comes from the picked target in the advanced-skill controller, which must be set
 * before Open.
 */
#include "crafts/windows/mirv_repairform.h"

#include "crafts/handlers/repair_messages.h"

#include <algorithm>
#include <charconv>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "itemwin/dask_grid.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "platform/codepage.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace repairrules {

namespace {

// Both ends belong to the span.
struct RepairSpan {
    uint16_t first, last;
    bool Holds(uint16_t item) const { return item >= first && item <= last; }
};

bool InSpans(std::initializer_list<RepairSpan> spans, uint16_t item) {
    return std::any_of(spans.begin(), spans.end(), [item](const RepairSpan& s) { return s.Holds(item); });
}

// The blocks of eight 34481..34488, 34501..34508, ... 34881..34888: the first item of the item's block, 0
// outside them.
uint16_t BlockStartOf(uint16_t item) {
    // The range check comes first, so the offset is never negative.
    if (item < 34481 || item > 34888) return 0;
    const int32_t offset = item - 34481;
    // Blocks start every 20 numbers and only the first 8 belong to them: 34507 has offset 26,
    // remainder 6, and gives 34501; 34490 has offset 9 and gives 0.
    return offset % 20 < 8 ? static_cast<uint16_t>(item - offset % 20) : 0;
}

// Items repaired by sword casting; the sun, moon and star weapons come in threes from 34361 on.
bool SwordCastingItem(uint16_t item) {
    return InSpans({{34101, 34110}, {34121, 34130}, {34141, 34150}, {34161, 34170}, {34181, 34190}, {34201, 34210},
                    {34361, 34363}, {34381, 34383}, {34401, 34403}, {34421, 34423}, {34441, 34443}, {34461, 34463}},
                   item);
}

bool TailoringItem(uint16_t item) {
    if (InSpans({{34221, 34230}, {34241, 34250}, {34301, 34310}, {34321, 34330}, {34341, 34350}}, item)) return true;
    // The block starts from 34601 to 34701 are left out here because CraftsmanItem takes them, so
    // no item falls under both.
    const uint16_t block = BlockStartOf(item);
    return block != 0 && (block <= 34581 || block >= 34721);
}

// An item outside the blocks has block start 0, which fails the lower bound.
bool CraftsmanItem(uint16_t item) {
    return InSpans({{34261, 34270}, {34281, 34290}}, item) || (BlockStartOf(item) >= 34601 && BlockStartOf(item) <= 34701);
}

}  // namespace

// Integer division keeps what stands above the last four digits: 230004 gives 23. The rules below
// treat 21 to 23 and 25 as kinds with a crystal of their own.
int32_t KindOf(const RecipeRecord& recipe) { return recipe.skills[0].number / 10000; }

// The eight items of a block share the recipe of its first: 34507 is looked up as 34501, while an
// item outside the blocks stands for itself.
uint16_t RecipeItemOf(uint16_t item) {
    const uint16_t block = BlockStartOf(item);
    return block != 0 ? block : item;
}

// Tests the plain spans first, then the weapon threes, then the blocks; an item in none of them
// gets an empty result with item 0.
IceCrystal IceCrystalOf(uint16_t r) {
    using Row = std::pair<uint16_t, const char*>;  // item, UTF-8 name
    // Names are written in UTF-8 and turned into GBK only for the row that is picked.
    const auto pick = [](uint16_t item, const char* utf8) { return IceCrystal{item, platform::Utf8ToGbk(utf8)}; };
    if (InSpans({{34101, 34110}, {34121, 34130}, {34141, 34150}, {34161, 34170}, {34181, 34190}, {34201, 34210}}, r))
        return pick(16307, "冰系武器修复晶");
    if (InSpans({{34221, 34230}, {34241, 34250}, {34301, 34310}, {34321, 34330}, {34341, 34350}}, r))
        return pick(16308, "冰系防具修复晶");
    if (InSpans({{34261, 34270}, {34281, 34290}}, r)) return pick(16309, "冰系饰品修复晶");
    // The sun, moon and star weapons: 34361 + 20k and the two after it.
    if (r >= 34361 && r <= 34463 && (r - 34361) % 20 < 3) {
        static const Row weapons[3] = {{16310, "日冰武器修复晶"}, {16311, "月冰武器修复晶"}, {16312, "星冰武器修复晶"}};
        // The remainder within the three picks the row: 34402 is 41 past 34361, remainder 1, so it
        // needs crystal 16311. The condition above limits the remainder to 0..2.
        const Row& w = weapons[(r - 34361) % 20];
        return pick(w.first, w.second);
    }
    const uint16_t block = BlockStartOf(r);
    if (block == 0) return {};
    struct BlockRow {
        uint16_t crystal;
        const char* name;  // UTF-8
        std::initializer_list<uint16_t> blocks;
    };
    // Each of the 21 block starts from 34481 to 34881 stands in exactly one row, so a new block
    // has to be entered here as well as in the range of BlockStartOf.
    static const BlockRow blockRows[] = {
        {16313, "日冰防具修复晶", {34481, 34541, 34721, 34781, 34841}},
        {16314, "月冰防具修复晶", {34501, 34561, 34741, 34801, 34861}},
        {16315, "星系防具修复晶", {34521, 34581, 34761, 34821, 34881}},
        {16316, "日系饰品修复晶", {34601, 34661}},
        {16317, "月系饰品修复晶", {34621, 34681}},
        {16318, "星系饰品修复晶", {34641, 34701}}};
    for (const BlockRow& b : blockRows)
        if (std::find(b.blocks.begin(), b.blocks.end(), block) != b.blocks.end()) return pick(b.crystal, b.name);
    return {};
}

// Kinds 21 to 23 count the crystal up from a base by the recipe's level: kind 22 at level 3 needs
// 61013. Kind 25 goes by the repaired item instead, which is why both are passed in. A result of 0
// means no crystal is known, and AddCrystal then skips its comparison.
uint16_t CrystalFor(const RecipeRecord& recipe, uint16_t repaired) {
    switch (KindOf(recipe)) {
    case 21: return static_cast<uint16_t>(61000 + recipe.level);
    case 22: return static_cast<uint16_t>(61010 + recipe.level);
    case 23: return static_cast<uint16_t>(61020 + recipe.level);
    case 25: return IceCrystalOf(repaired).item;
    default: return 0;
    }
}

// The result is an index into the role's lifeSkillTier3, used by Repair; -1 stands for an item
// that none of the three crafts covers.
int32_t OwnRepairSkillOf(uint16_t item) {
    if (SwordCastingItem(item)) return 7;
    if (TailoringItem(item)) return 3;
    if (CraftsmanItem(item)) return 1;
    return -1;
}

// Kinds 21 to 23 name the crystal by series and level, kind 25 by the name from IceCrystalOf.
// Other kinds, including the blank recipe before an item is placed, give an empty text and Update
// draws nothing.
std::string Hint(const RecipeRecord& recipe, uint16_t repaired) {
    const int32_t kind = KindOf(recipe);
    if (kind >= 21 && kind <= 23) {
        static const char* const series[3] = {" 修复此物品需日系", " 修复此物品需月系", " 修复此物品需星系"};
        return "每一颗修复晶能修复1成"_gbk + platform::Utf8ToGbk(series[kind - 21]) + std::to_string(recipe.level) +
               "级修复晶"_gbk;
    }
    if (kind == 25) return "每一颗修复晶能修复2%"_gbk + " 修复此物品需"_gbk + IceCrystalOf(repaired).name;
    return {};
}

// Returns -1 for empty text, more than ten characters, any character but a digit, or more than is
// carried; zero is accepted.
int64_t MoneyToSend(const std::string& text, uint32_t moneyCarried) {
    if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    // Ten digits reach at most 9,999,999,999, which fits 64 bits, so the parse cannot overflow. As
    // the result never exceeds moneyCarried, SendMoney can narrow it to 32 bits without loss.
    int64_t amount = 0;
    std::from_chars(text.data(), text.data() + text.size(), amount);
    return amount <= moneyCarried ? amount : -1;
}

}  // namespace repairrules

namespace {

constexpr uint8_t RepairPlace = 0x0C, RepairAdd = 0x0D, RepairTake = 0x0E, RepairGiven = 0x0F, RepairMoney = 0x10,
                  RepairDecide = 0x11;
constexpr const char* CrystalCaption = "RepairNeedItems";
constexpr const char* GivenCaption = "GivenItems";

// Picks the sender method for the sub-code: 0x0C goes to request 12 and so on up to 0x11 for 17.
// Without a registered sender the request is dropped silently, and the callers do not learn of it.
void SendRepair(uint8_t subCode, const std::string& payload) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    switch (subCode) {
    case RepairPlace: return sender->SendRepairRequest12(payload);
    case RepairAdd: return sender->SendRepairRequest13(payload);
    case RepairTake: return sender->SendRepairRequest14(payload);
    case RepairGiven: return sender->SendRepairRequest15(payload);
    case RepairMoney: return sender->SendRepairRequest16(payload);
    case RepairDecide: return sender->SendRepairRequest17(payload);
    default: return;
    }
}

// The common item part of the requests, in the fixed order item, value, uses. PlaceItem appends
// the recipe index, GiveItem and TakeBack put an action byte in front.
std::string RepairItemFields(uint16_t item, uint16_t value, uint8_t uses) {
    std::string m;
    bytes::PutU16(m, item);
    bytes::PutU16(m, value);
    bytes::PutU8(m, uses);
    return m;
}

// Zero rows also means zero lists at setup; the bag grid is made this way and gets its cells from
// FillFromBag. The caption identifies a grid as the source of a drag, so TakeBack depends on it.
TDask_Grid* MakeRepairGrid(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                           uint8_t rows, uint8_t columns, uint8_t id, const char* caption) {
    auto* g = new TDask_Grid(parent);
    g->SetBounds(x, y, w, h);
    g->visible = g->enabled = true;
    g->SetPicture(picture);
    g->Setup(rows, columns, rows == 0 ? 0 : 1, id);
    if (caption) g->caption = caption;
    return g;
}

void FillRepairGrid(TDask_Grid* grid, const std::vector<RepairCellView>& cells) {
    // The first list must exist before it is cleared. Clearing comes before adding, so the grid
    // holds just the cells passed in, and an empty vector empties it.
    if (!grid || grid->CellLists.empty()) return;
    grid->CellLists[0].clear();
    for (const RepairCellView& c : cells) grid->AddItem(1, c.item, c.value, c.uses, 0);
}

}  // namespace

// What the server last answered; the window follows it every frame.
static RepairView RepairServerView() {
    // Without a session the view stays empty, and Sync then clears whatever the grids showed. The
    // session's tools become the given cells and its price text the money.
    RepairView v;
    const auto cells = [](const std::vector<RepairCell>& in) {
        std::vector<RepairCellView> out;
        out.reserve(in.size());
        for (const RepairCell& c : in) out.push_back({c.item, c.value, c.state});
        return out;
    };
    if (const RepairSession* s = TheRepairSession()) {
        v.item = cells(s->item);
        v.crystals = cells(s->crystals);
        v.given = cells(s->tools);
        v.money = s->priceText;
        v.recipe = s->recipe;
    }
    return v;
}

Tmirv_HighLevelSkillRepair::Tmirv_HighLevelSkillRepair() {
    SetBounds(160, 30, 570, 449);
    picture = orgwin::Pic("lote06");
    repairButton = MakeHudButton(this, 290, 280, 76, 30, "pad015", [this] { Repair(); });
    cancelButton = MakeHudButton(this, 290, 355, 76, 30, "pad016", [this] { Cancel(); });
    moneyButton = MakeHudButton(this, 513, 407, 35, 17, "seaf46", [this] { SendMoney(); });
    MakeHudButton(this, 543, 10, 16, 16, "cls002", [this] { Cancel(); });
    moneyEditor = new Tzor_Editor(this);
    moneyEditor->SetBounds(412, 405, 102, 23);
    moneyEditor->SetMaxLength(8);
    moneyEditor->SetFontColor(0xFFE0);
    moneyEditor->picture = orgwin::Pic("seaf18");
    moneyEditor->visible = moneyEditor->enabled = true;

    bagGrid = MakeRepairGrid(this, 24, 248, 232, 168, "market03", 0, 0, 1, nullptr);
    itemGrid = MakeRepairGrid(this, 58, 85, 44, 44, "itmcell", 1, 1, 2, nullptr);
    crystalGrid = MakeRepairGrid(this, 360, 30, 168, 126, "advskl03", 3, 4, 3, CrystalCaption);
    crystalGrid->SetUpScrollBar({168, 0, 16, 126}, "scr001", {0, 0, 16, 16}, "scr002", {0, 110, 16, 16}, "scr003",
                                {0, 16, 16, 16}, 94, 3);
    givenGrid = MakeRepairGrid(this, 410, 236, 162, 84, "advskl02", 2, 4, 4, GivenCaption);

    // The drop handlers only check and send; the cells of the item, crystal and given grids are
    // filled by Sync from the session. False refuses the drop.
    itemGrid->OnDropIn = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string&) {
        return PlaceItem(item, value, uses);
    };
    crystalGrid->OnDropIn = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string&) {
        return AddCrystal(item, value, uses);
    };
    givenGrid->OnDropIn = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string&) {
        return GiveItem(item, value, uses);
    };
    bagGrid->OnDropIn = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string& from) {
        return TakeBack(from, item, value, uses);
    };
    // The placed item goes back only when the repair is cancelled.
    itemGrid->DragLocked = true;
}

Tmirv_HighLevelSkillRepair::~Tmirv_HighLevelSkillRepair() { forget<Tmirv_HighLevelSkillRepair>(this); }

// A picked target means the player repairs for someone; without one, or without the controller,
// the window behaves as the owner's.
bool Tmirv_HighLevelSkillRepair::CraftsmanMode() const {
    const auto* skills = find<Tmirv_HighLevelSkill>();
    return skills && skills->pickedTarget != 0;
}

// Set when the craftsman picked himself. PlaceItem then lets him place an item, and Repair may
// check his skill.
bool Tmirv_HighLevelSkillRepair::RepairsOwnItem() const {
    const auto* skills = find<Tmirv_HighLevelSkill>();
    return skills && skills->pickedSelf != 0;
}

// Only the owner's side offers money and can drag given items back. This is applied once, in Open,
// so the picked target has to be known by then.
void Tmirv_HighLevelSkillRepair::ApplyMode() {
    const bool owner = !CraftsmanMode();
    moneyButton->enabled = owner;
    moneyEditor->enabled = owner;
    givenGrid->DragLocked = !owner;
}

void Tmirv_HighLevelSkillRepair::Open() {
    ApplyMode();
    bagGrid->FillFromBag();
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        // The owner can type the money at once; the craftsman's editor is disabled, so the window
        // itself takes the focus.
        m->SetFocus(CraftsmanMode() ? static_cast<Tzor_GrBasic*>(this) : moneyEditor);
        m->SetModal(true, this);
    }
}

void Tmirv_HighLevelSkillRepair::Close() { CloseFormLater(this); }

bool Tmirv_HighLevelSkillRepair::PlaceItem(uint16_t item, uint16_t value, uint8_t uses) {
    // A craftsman working for another player cannot place the item; it has to come from the owner.
    if (CraftsmanMode() && !RepairsOwnItem()) return false;
    // The recipe table is created on first need, since the lookup below requires it.
    if (!find<TVosk_ComPos>()) make<TVosk_ComPos>();
    const TVosk_ComPos& table = the<TVosk_ComPos>();
    const uint16_t recipeItem = repairrules::RecipeItemOf(item);
    const int32_t recipeIndex = table.RecordOf(recipeItem);
    // The record is copied into the form, because the later checks and the hint go on using it
    // after this call.
    if (const RecipeRecord* r = table.Record(recipeIndex)) {
        recipe = *r;
        placedItem = item;
    }
    const auto* items = find<Tzor_ItemTable>();
    // A named empty string gives the reference below something to bind to when there is no item
    // table.
    const std::string empty;
    const std::string& record = items ? items->GetItemRecord(item) : empty;
    if (bytes::At(record, ItemClassOffset) != 11) {
        orgwin::Notice("此物品非进阶武器防具饰品工具 无法修复"_gbk);
        return false;
    }
    // Uses equal to the record's maximum mean nothing is worn. Recipe and item are reset, so the
    // hint disappears and AddCrystal reports that no item is placed.
    if (uses == bytes::At(record, itemrec::UsesMax)) {
        orgwin::Notice("此物品尚未损害 无法修复"_gbk);
        recipe = RecipeRecord{};
        placedItem = 0;
        return false;
    }
    // The skill number must be 210000 or more, that is kind 21 upwards, and the index must lie
    // within 1..Capacity, as it is sent along.
    if (recipe.skills[0].number <= 209999 || recipeIndex < 1 || recipeIndex > TVosk_ComPos::Capacity) {
        orgwin::Notice("此物品非进阶物品 无法修复"_gbk);
        return false;
    }
    std::string m = RepairItemFields(item, value, uses);
    bytes::PutU16(m, static_cast<uint16_t>(recipeIndex));
    SendRepair(RepairPlace, m);
    return true;
}

bool Tmirv_HighLevelSkillRepair::AddCrystal(uint16_t item, uint16_t value, uint8_t uses) {
    // A skill number of 0 marks the blank recipe, so crystals have to wait until an item is
    // placed.
    if (recipe.skills[0].number == 0) {
        orgwin::Notice("尚未放入所要修的物品"_gbk);
        return false;
    }
    const uint16_t need = repairrules::CrystalFor(recipe, placedItem);
    // A need of 0 lets any item through to the server; otherwise it must match exactly.
    if (need != 0 && item != need) {
        orgwin::Notice("修复所需物品不符"_gbk);
        return false;
    }
    if (static_cast<int32_t>(shown.crystals.size()) > MostCrystals) {
        orgwin::Notice("修复晶已经足够"_gbk);
        return false;
    }
    SendRepair(RepairAdd, RepairItemFields(item, value, uses));
    return true;
}

bool Tmirv_HighLevelSkillRepair::GiveItem(uint16_t item, uint16_t value, uint8_t uses) {
    if (CraftsmanMode()) return false;
    // The leading byte tells the action of this request: 1 gives an item, 2 in TakeBack returns
    // it.
    SendRepair(RepairGiven, std::string(1, '\x01') + RepairItemFields(item, value, uses));
    return true;
}

// The source grid's caption decides the request. Both sides may take crystals back, but only the
// owner the given items; a drag from any other grid is refused.
bool Tmirv_HighLevelSkillRepair::TakeBack(const std::string& from, uint16_t item, uint16_t value, uint8_t uses) {
    if (from == CrystalCaption) {
        SendRepair(RepairTake, RepairItemFields(item, value, uses));
        return true;
    }
    if (from == GivenCaption) {
        if (CraftsmanMode()) return false;
        SendRepair(RepairGiven, std::string(1, '\x02') + RepairItemFields(item, value, uses));
        return true;
    }
    return false;
}

void Tmirv_HighLevelSkillRepair::SendMoney() {
    if (CraftsmanMode()) return;
    const auto* role = find<Tzor_Role>();
    // With no role the carried money counts as 0, so only an amount of zero passes. Malformed text
    // ends in the same notice as too large a sum, and the field goes back to 0.
    const int64_t amount = repairrules::MoneyToSend(moneyEditor->Text(), role ? role->Money() : 0);
    if (amount < 0) {
        orgwin::Notice("你身上钱不够"_gbk);
        moneyEditor->SetText("0");
        return;
    }
    std::string m;
    bytes::PutU32(m, static_cast<uint32_t>(amount));
    SendRepair(RepairMoney, m);
}

void Tmirv_HighLevelSkillRepair::Repair() {
    // Reads the grid rather than placedItem, so the item must already have come back through Sync.
    const TDask_Grid::GridCell* placed = itemGrid->CellAt(0, 0);
    if (!placed || placed->Item == 0) return orgwin::Notice("你尚未放入要修复的物品"_gbk);
    const auto* skills = find<Tmirv_HighLevelSkill>();
    // The skill is checked here only when the player repairs his own item with repairFlag set; in
    // other cases the request goes out without this check.
    if (skills && skills->repairFlag && RepairsOwnItem()) {
        const int32_t skill = repairrules::OwnRepairSkillOf(placed->Item);
        const auto* role = find<Tzor_Role>();
        // A missing role or an uncovered item gives level -1, which falls below any requirement of
        // 0 or more. The return below leaves the window open.
        const int32_t level = role && skill >= 0 ? role->lifeSkillTier3[static_cast<size_t>(skill)] : -1;
        if (level < recipe.skills[0].level) return orgwin::Notice("技能等级不足.."_gbk);
    }
    SendRepair(RepairDecide, std::string(1, '\x01'));
    Close();
}

void Tmirv_HighLevelSkillRepair::Cancel() {
    auto* skills = find<Tmirv_HighLevelSkill>();
    if (skills) skills->repairFlag = false;
    // Close only schedules the removal, so the request and the resetting of the picks can still
    // follow. Decision 2 calls the repair off, where Repair sends 1.
    Close();
    SendRepair(RepairDecide, std::string(1, '\x02'));
    if (skills) skills->pickedTarget = skills->pickedSelf = 0;
}

// Each part is compared with what was last shown, so a grid is rebuilt only when its cells changed
// and not every frame.
void Tmirv_HighLevelSkillRepair::Sync(const RepairView& view) {
    if (view.item != shown.item) FillRepairGrid(itemGrid, view.item);
    if (view.crystals != shown.crystals) FillRepairGrid(crystalGrid, view.crystals);
    if (view.given != shown.given) FillRepairGrid(givenGrid, view.given);
    // Only the craftsman's field follows the server; the owner types in his, and an update would
    // overwrite the entry.
    if (view.money != shown.money && CraftsmanMode()) moneyEditor->SetText(view.money);
    // The other side placed the item: its recipe comes with the server's answer.
    if (view.recipe.product != 0 && !view.item.empty()) {
        recipe = view.recipe;
        placedItem = view.item.front().item;
    }
    // Stored last, because the comparisons above need the previous view. AddCrystal also counts
    // the crystals from it.
    shown = view;
}

void Tmirv_HighLevelSkillRepair::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    p.DrawPic(p.FindPic("itmscrl"), left + 484, top + 30, true);
    p.DrawPic(p.FindPic("advskl04"), left + 154, top + 30, true);
}

void Tmirv_HighLevelSkillRepair::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Syncing comes first, so this frame already draws the latest answer; a hidden window does not
    // follow the session.
    Sync(RepairServerView());
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    // Drawn after the children, so the text is painted over them, and built from the recipe Sync
    // may just have replaced.
    const std::string hint = repairrules::Hint(recipe, placedItem);
    if (!hint.empty()) Painter().DrawText(1, left + 170, top + 46, 0, 31, 0, 128, 20, hint, true);
}

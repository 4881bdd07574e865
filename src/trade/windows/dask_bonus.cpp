/*
 * Runs one window that serves several menus, chosen by a mode number: bonus redemption, a two-line
 * code display, quick actions on a bag item, and treasure exchanges. SetMode loads the layout,
 * rows and texts, a click goes through RowAt to ChooseRow, and the choice is then sent, or first
 * put to a separate question form. The answers arrive later in callbacks that look the window up
 * again, so mode, chosenRow, chosen, action and recycleCount carry the state between steps. The
 * functions in bonusrules work out the values and byte strings that the window's methods send.
 */
#include "trade/windows/dask_bonus.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "itemwin/zor_itemform.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/item_guards.h"
#include "player/role_host.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint16_t BonusBeltBag = 40943;

struct BonusLayout {
    int32_t left, top, width, height, closeX, closeY;
    const char* background;
};

// The close position is relative to the window's corner. Drawing and hit testing both take it from
// here, so the picture and its clickable box stay together.
BonusLayout BonusLayoutOf(uint8_t mode) {
    switch (mode) {
    case 2: return {300, 100, 254, 240, 230, 10, "ash002"};
    case 3: return {300, 10, 196, 144, 170, 10, "add004"};
    case 5:
    case 6:
    case 7: return {300, 110, 295, 326, 258, 21, "cwugon2"};
    default: return {300, 200, 196, 144, 170, 10, "add004"};
    }
}

// The number of texts is also the number of rows that can be clicked. Mode 3 has none, since it
// shows two received texts instead.
std::vector<std::string> BonusRowsOf(uint8_t mode) {
    switch (mode) {
    case 1: return {"填介绍人资料"_gbk, "兑换回馈红利"_gbk};
    case 2: return {"A.回馈红利 3 点"_gbk, "B.回馈红利 5 点"_gbk, "C.回馈红利 10 点"_gbk};
    case 4: return {"1.放置快捷列"_gbk, "2.丢弃此类物品"_gbk, "3.系统资源回收"_gbk, "4.统计此类物品数量"_gbk};
    case 5:
        return {"无敌落跑鞋1 + 克晕丸1"_gbk, "铁甲丸10 + 狂暴丹10 + 蛇胆1"_gbk, "霹雳弹1 + 迷宫记录仪1"_gbk,
                "霹雳腰包1"_gbk};
    case 6: return {"避晕药一瓶"_gbk, "勇闯侠客岛-求救信号弹一枚+飞影马一匹"_gbk, "葵花宝典-霹雳腰包"_gbk};
    case 7: return {"腊八粥"_gbk, "雪□玉蟾丸"_gbk, "头极明符"_gbk};
    default: return {};
    }
}

const std::string& BonusPackText(int32_t row) {
    if (row == 1) return "《3支替身娃娃+100点数》"_gbk;
    if (row == 2) return "《8支替身娃娃+200点数》"_gbk;
    return "《16支替身娃娃+450点数+马车回数卷20回乙张+脱胎换骨丹抽奖卷乙张》"_gbk;
}

void BonusNotice(const std::string& text) { notices::Notice(text); }

Tzor_MsgSender* BonusSender() { return find<Tzor_MsgSender>(); }

const Tzor_Man* BonusOwnMan() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// Without an own character the map is 0, which matches none of the map rules below.
int32_t BonusOwnMap() {
    const Tzor_Man* own = BonusOwnMan();
    return own ? own->mapNumber : 0;
}

// Both ends of each range belong to it: 11180 and 11184 match, 11185 does not.
bool BonusIsAncientWeaponValueMatch(uint16_t item) {
    static constexpr std::pair<uint16_t, uint16_t> ranges[] = {{11180, 11184}, {12181, 12185}, {13105, 13109},
                                                               {14095, 14099}, {15119, 15123}, {15901, 15906},
                                                               {18120, 18124}};
    for (const auto& [a, b] : ranges)
        if (item >= a && item <= b) return true;
    return false;
}

// Whether a bag slot of the page counts as the chosen item for recycling.
bool BonusRecycleMatches(const bonusrules::ChosenItem& c, const InventorySlot& s) {
    // Slots in state 0 or 4 may be recycled; dropping takes state 0 alone.
    if (s.item != c.item || (s.Code() != 0 && s.Code() != 4)) return false;
    const int32_t special = GetSpecialItemClass(c.item);
    // How exact the match must be depends on the page. On page 1, special classes 1 and 2 need
    // equal value and uses, and the listed weapon ranges need equal value; on page 2 class 1 needs
    // both. Elsewhere the item number is enough.
    if (c.page == 1) {
        if ((special == 1 || special == 2) && (s.value != c.value || s.uses != c.uses)) return false;
        if (BonusIsAncientWeaponValueMatch(c.item) && s.value != c.value) return false;
    } else if (c.page == 2) {
        if (special == 1 && (s.value != c.value || s.uses != c.uses)) return false;
    }
    return true;
}

}  // namespace

namespace bonusrules {

// No item is named whose recycling overrides its kind's refusal: the list is empty until one is.
int32_t ReferrerId(std::string_view code, std::string& refusal) {
    // The code is two letters in either case and eight digits: "hk00001234" gives 1234. The prefix
    // is checked but is not part of the result. A refusal also returns 0, as "HK00000000" does, so
    // callers must test the refusal text and not the number.
    refusal.clear();
    if (code.size() != 10) {
        refusal = "请填完整十码"_gbk;
        return 0;
    }
    std::string prefix(code.substr(0, 2));
    for (char& ch : prefix) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const bool known = prefix == "HK" || prefix == "TD" || prefix == "SH" || prefix == "SC" || prefix == "JF";
    const std::string_view digits = code.substr(2);
    const bool numeric = std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!known || !numeric) {
        refusal = "请正确输入帐号"_gbk;
        return 0;
    }
    // Eight digits are at most 99999999, which fits an int.
    return std::stoi(std::string(digits));
}

// The mode picks the sub-code and the row picks the value, with mode 6 shifted by two: mode 5 row
// 1 gives 100 and 1, mode 6 row 1 gives 101 and 3, mode 7 row 3 gives 102 and 3. Anything out of
// range gives the default Exchange, which the caller takes as nothing to send when its sub-code is
// 0.
Exchange ExchangeOf(uint8_t mode, int32_t row) {
    if (mode < 5 || mode > 7 || row < 1 || row > 4) return {};
    return {static_cast<uint8_t>(100 + mode - 5), static_cast<uint8_t>(row + (mode == 6 ? 2 : 0))};
}

// Builds one entry per slot, in bag order, until count is reached or the page ends; fewer matching
// slots simply give fewer entries. The bag itself is not changed here.
std::string DropEntries(const ChosenItem& c, int32_t count) {
    const auto* role = find<Tzor_Role>();
    if (!role || c.page < 1 || c.page > 4 || count <= 0) return {};
    const bool exact = GetSpecialItemClass(c.item) == 1;
    std::string out;
    int32_t taken = 0;
    const BagPage& page = role->Page(c.page);
    for (const InventorySlot& s : page.slots) {
        if (taken >= count) break;
        if (s.item != c.item || s.Code() != 0) continue;
        // For special class 1, slots of the same item can differ, so only those equal to the
        // chosen one in value and uses are taken.
        if (exact && (s.value != c.value || s.uses != c.uses)) continue;
        int32_t x = 0, y = 0;
        role->RandomPointNearSelf(x, y);
        // Each item gets its own spot near the character. The clamp sends a coordinate below zero
        // as 0; without it -1 would wrap to 65535.
        out += PackWord(s.item) + PackWord(s.value) + std::string(1, static_cast<char>(s.uses)) +
               PackWord(static_cast<uint16_t>(std::clamp(x, 0, 0xFFFF))) +
               PackWord(static_cast<uint16_t>(std::clamp(y, 0, 0xFFFF)));
        ++taken;
    }
    return out;
}

// Produces two views of the same slots: the returned text for the server, grouped by value and
// uses, and the removed list for the local bag, which is also split by slot state.
std::string RecycleEntries(const ChosenItem& c, int32_t count, std::vector<RecycleGroup>& removed) {
    removed.clear();
    const auto* role = find<Tzor_Role>();
    if (!role || c.page < 1 || c.page > 4 || count <= 0) return {};
    struct Held {
        std::string key;
        uint16_t value;
        uint8_t uses, state;
    };
    std::vector<Held> held;
    for (const InventorySlot& s : role->Page(c.page).slots) {
        if (!BonusRecycleMatches(c, s)) continue;
        char key[24];
        // Fixed widths make text order equal number order: item 37147, value 12, uses 3 gives
        // "3714700012003". Unpadded numbers could run together into equal keys for different
        // slots.
        std::snprintf(key, sizeof key, "%.5d%.5d%.3d", s.item, s.value, s.uses);
        held.push_back({key, s.value, s.uses, s.Code()});
    }
    // Sorting puts equal keys side by side, which the grouping loop needs; the stable sort keeps
    // bag order inside a group and so settles which slots go first when count runs out.
    std::stable_sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.key < b.key; });
    std::string out;
    int32_t taken = 0;
    for (size_t i = 0; i < held.size() && taken < count;) {
        int32_t inGroup = 0;
        size_t j = i;
        // With three slots of one key, two of the next and a count of 4, the first entry says 3
        // and the second says 1.
        for (; j < held.size() && held[j].key == held[i].key && taken < count; ++j, ++taken, ++inGroup) {
            // State is missing from the message but needed to remove the right slots: two equal
            // items in states 0 and 4 make one entry of 2 and two removed groups of 1.
            auto at = std::find_if(removed.begin(), removed.end(), [&](const RecycleGroup& g) {
                return g.value == held[j].value && g.uses == held[j].uses && g.state == held[j].state;
            });
            if (at == removed.end()) removed.push_back({c.item, held[j].value, held[j].uses, held[j].state, 1});
            else ++at->count;
        }
        out += PackWord(c.item) + PackWord(held[i].value) + std::string(1, static_cast<char>(held[i].uses)) +
               PackWord(static_cast<uint16_t>(inGroup));
        while (j < held.size() && held[j].key == held[i].key) ++j;
        i = j;
    }
    return out;
}

}  // namespace bonusrules

TDask_Bonus::TDask_Bonus() { SetMode(1, {}); }

TDask_Bonus::~TDask_Bonus() { forget<TDask_Bonus>(this); }

// Sets the window up again for a mode and makes it visible, so a caller that wants it hidden must
// hide it afterwards. The text is read in modes 3 and 4 and ignored in the others.
void TDask_Bonus::SetMode(uint8_t aMode, std::string_view text) {
    mode = aMode;
    const BonusLayout l = BonusLayoutOf(mode);
    SetBounds(l.left, l.top, l.width, l.height);
    backgroundPic = Painter().FindPic(l.background);
    closePic = Painter().FindPic("cls002");
    rows = BonusRowsOf(mode);
    chosenRow = 0;
    if (mode == 3) {
        // The text holds two fields of fixed width, 10 and then 20 bytes, and the cursor has to
        // take them in that order.
        bytes::Cursor in(text);
        firstText = std::string(in.FixedText(10));
        secondText = std::string(in.FixedText(20));
    } else if (mode == 4) {
        // The text is an item name, the mark "#@#" and a range. Without the mark the whole text is
        // the name and the range is empty.
        const size_t mark = text.find("#@#");
        itemName = std::string(text.substr(0, mark));
        rangeText = mark == std::string_view::npos ? std::string() : std::string(text.substr(mark + 3));
        // "(1..n)": the held count is what stands between "(1.." and the closing bracket.
        heldCount = 0;
        if (rangeText.size() > 5 && rangeText.starts_with("(1..")) {
            // For "(1..12)" the length is 7, so two characters are taken from position 4, giving
            // "12". Fewer than ten digits keeps the conversion within an int; any other form
            // leaves the count at 0.
            const std::string digits = rangeText.substr(4, rangeText.size() - 5);
            if (!digits.empty() && digits.size() < 10 && std::all_of(digits.begin(), digits.end(), [](char ch) {
                    return ch >= '0' && ch <= '9';
                }))
                heldCount = std::stoi(digits);
        }
        // The bag's remembered item is copied now, because the count and the confirmation are
        // answered later and must still refer to the item the menu was opened for.
        chosen = {};
        if (const auto* bag = find<Tzor_ItemForm>()) {
            chosen.item = bag->rememberedItem;
            chosen.value = static_cast<uint16_t>(bag->rememberedValue);
            chosen.uses = bag->rememberedUses;
            chosen.page = bag->CurrentPage();
        }
    }
    visible = true;
}

// Rows count from 1 and the result is in screen coordinates: row 2 of mode 4 starts at top + 50
// and is 225 wide and 16 high. Drawing, hover and clicks share this, so a change here moves them
// together.
UiRect TDask_Bonus::RowRect(int32_t row) const {
    const int32_t i = row - 1;
    switch (mode) {
    case 1: return {left + 50, top + 50 + 30 * i, left + 50 + 96, top + 50 + 30 * i + 16};
    case 2: return {left + 14, top + 20 + 60 * i, left + 14 + 128, top + 20 + 60 * i + 16};
    case 4: return {left + 25, top + 25 + 25 * i, left + 25 + 225, top + 25 + 25 * i + 16};
    case 5:
    case 6:
    case 7: return {left + 46, top + 80 + 40 * i, left + 46 + 220, top + 80 + 40 * i + 16};
    default: return {};
    }
}

int32_t TDask_Bonus::RowAt(int32_t x, int32_t y) const {
    for (int32_t r = 1; r <= static_cast<int32_t>(rows.size()); ++r)
        if (RowRect(r).Holds(x, y)) return r;
    return 0;
}

void TDask_Bonus::MouseDown(uint8_t, int32_t x, int32_t y) {
    const BonusLayout l = BonusLayoutOf(mode);
    // The close box is tested before the rows, and the method returns at once after closing.
    if (UiRect{left + l.closeX, top + l.closeY, left + l.closeX + 16, top + l.closeY + 16}.Holds(x, y)) return Close();
    const int32_t row = RowAt(x, y);
    if (row == 0) return;
    chosenRow = row;
    ChooseRow(row);
}

void TDask_Bonus::ChooseRow(int32_t row) {
    if (row < 1 || row > static_cast<int32_t>(rows.size())) return;
    chosenRow = row;
    switch (mode) {
    case 1:
        if (row == 1) {
            BonusNotice("活动已结束"_gbk);
            return Close();
        }
        // Row 2 puts the redemption in this window's place.
        Close();
        // The close has to come first, because OpenBonusWindow does nothing while a bonus window
        // is still registered.
        return OpenBonusWindow(2, {});
    case 2: {
        // The window is hidden but kept while the question is up; either answer closes it, and
        // without a question form it closes right away.
        SetVisible(false);
        static const char* const letters[3] = {" A ", " B ", " C "};
        auto* ask = find<Tzor_OKCancelForm>();
        if (!ask) return Close();
        // The row travels as the question's id and comes back as pack, so the callback needs no
        // window to send the choice.
        ask->AskWithId(row, "你已确定选择兑换"_gbk + letters[row - 1] + "選項"_gbk, [](bool ok, int32_t pack) {
            if (ok)
                if (auto* sender = BonusSender()) sender->SendWeddingCommand(std::string{char(17), static_cast<char>(pack)});
            if (auto* w = find<TDask_Bonus>()) w->Close();
        });
        return;
    }
    case 4: return QuickAction(row);
    case 5:
    case 6:
    case 7: {
        auto* ask = find<Tzor_OKCancelForm>();
        if (!ask) return;
        // The answer is handled through a fresh lookup rather than a captured pointer, since the
        // window may be gone by then. The row is taken from chosenRow at that time.
        ask->AskWithId(row, "确定要换『"_gbk + rows[static_cast<size_t>(row - 1)] + "_" + "(一经按下「确认」后,恕无法退换宝物)"_gbk,
                       [](bool ok, int32_t) {
                           if (auto* w = find<TDask_Bonus>()) w->OnExchangeConfirmed(ok);
                       });
        return;
    }
    default: return;
    }
}

void TDask_Bonus::OnExchangeConfirmed(bool yes) {
    if (yes) {
        const bonusrules::Exchange e = bonusrules::ExchangeOf(mode, chosenRow);
        if (e.subCode != 0)
            if (auto* sender = BonusSender()) sender->SendGameCommand(e.subCode, std::string(1, static_cast<char>(e.value)));
    }
    Close();
}

// Row 4 reports the count and needs neither bag nor role. Row 1 goes to the shortcut bar. Rows 2
// and 3 pass a series of refusals before the count is asked for; some of these close the window
// and others return with it still open.
void TDask_Bonus::QuickAction(int32_t row) {
    auto* bag = find<Tzor_ItemForm>();
    auto* role = find<Tzor_Role>();
    if (row == 4) {
        notices::ChatLine("您身上目前有「"_gbk + std::to_string(heldCount) + "」个「"_gbk + itemName + "」"_gbk, 0);
        return Close();
    }
    if (!bag || !role) return Close();
    if (row == 1) {
        if (!bag->MayPutOnShortcutBar()) return;
        Close();
        if (auto* input = find<Tzor_TextInputForm>())
            input->AskNumber("请输入要放置「"_gbk + itemName + "」的物品到快捷列的数量"_gbk + rangeText, heldCount,
                             [](bool ok, int32_t n) {
                                 if (auto* b = find<Tzor_ItemForm>()) b->PutItemsOnShortcutBar(ok, n);
                             });
        return;
    }
    // Rows 2 (discard) and 3 (system recycling).
    const int32_t map = BonusOwnMap();
    // On these three maps a discard of items 44002 to 44007 becomes a recycling. It must be
    // settled here, since the checks, the question text and the stored action below all depend on
    // row.
    if ((map == 9122 || map == 9140 || map == 9141) && chosen.item >= 44002 && chosen.item <= 44007) row = 3;
    if (RefuseActivatedItem(chosen.item, chosen.value, chosen.uses)) return;
    if (map == 1802) return;
    if (Tzor_Role::Host().ContestRunning()) {
        BonusNotice("比赛中无法丢弃物品"_gbk);
        return Close();
    }
    // The belt bag cannot go while it still holds something.
    if (chosen.item == BonusBeltBag && role->HasBeltItems()) {
        BonusNotice("请先卸下霹雳腰包上的东西"_gbk);
        return Close();
    }
    // Only a discard puts something on the ground, so only a discard asks whether the spot is
    // taken. The hook may be unset, and then the check is skipped.
    if (row == 2) {
        const Tzor_Man* own = BonusOwnMan();
        const auto& taken = Tzor_ItemForm::Hooks().placeTaken;
        if (own && taken && taken(own->GetX(), own->GetY())) {
            BonusNotice("请留口饭给别人吧"_gbk);
            return Close();
        }
    }
    const auto* table = find<Tzor_ItemTable>();
    const std::string& record = table ? table->GetItemRecord(chosen.item) : std::string();
    // A missing table or a record too short to hold the class byte gives kind 0, which is not
    // among the refused kinds.
    const uint8_t kind = record.size() > itemrec::Class ? static_cast<uint8_t>(record[itemrec::Class]) : 0;
    if (kind == 4 || kind == 5 || kind == 8 || kind == 9) {
        // Items of these kinds can never be discarded, and can be recycled only when they are
        // listed as special.
        if (!(row == 3 && IsListedSpecialItem(chosen.item))) {
            BonusNotice("此物品无法丢弃"_gbk);
            return Close();
        }
    }
    // The action is stored because the count arrives later in OnCountEntered, which has no row of
    // its own.
    action = row;
    SetVisible(false);
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return Close();
    input->AskNumber((row == 2 ? "请输入要丢弃「"_gbk : "请输入要系统回收「"_gbk) + itemName + "」物品的数量"_gbk + rangeText,
                     heldCount, [](bool ok, int32_t n) {
                         if (auto* w = find<TDask_Bonus>()) w->OnCountEntered(ok, n);
                     });
}

// Carries on from the count question with the stored action. Apart from the path that asks for a
// recycling confirmation, every path ends in Close, including a cancel, a locked drop and a count
// below 1.
void TDask_Bonus::OnCountEntered(bool ok, int32_t number) {
    if (ok && action == 2) {
        if (!Tzor_Role::Host().DropLocked()) {
            if (number > MaxDrop) {
                BonusNotice("一次最多只能丢弃50个"_gbk);
            } else if (number >= 1) {
                auto* bag = find<Tzor_ItemForm>();
                if (bag && bag->GroundHasRoom(number)) {
                    DropItems(number);
                    // Dropping the belt bag also sets the bag window's background picture and lays
                    // it out again.
                    if (chosen.item == BonusBeltBag) {
                        bag->background = Painter().FindPic("frm004");
                        bag->ArrangeLayout(1);
                    }
                } else {
                    BonusNotice("地上物太多，暂时无法丢弃"_gbk);
                }
            }
        }
    } else if (ok && action == 3 && chosen.item != BonusBeltBag && number > 0) {
        // The count is kept for the confirmed step. It needs no upper limit here, since
        // RecycleEntries stops at the slots that are really held.
        recycleCount = number;
        if (auto* ask = find<Tzor_OKCancelForm>()) {
            // The confirmation keeps the window (hidden) for its answer.
            ask->AskWithId(number, "确定要系统回收「"_gbk + itemName + "」物品"_gbk + std::to_string(number) + "个"_gbk,
                           [](bool yes, int32_t) {
                               if (auto* w = find<TDask_Bonus>()) w->OnRecycleConfirmed(yes);
                           });
            return;
        }
    }
    Close();
}

void TDask_Bonus::DropItems(int32_t count) {
    const std::string entries = bonusrules::DropEntries(chosen, count);
    if (entries.empty()) return;
    if (auto* sender = BonusSender()) sender->SendDropText(entries);
}

// The entries are worked out from the bag at the moment of the answer, not when the count was
// typed, so slots that have left in between are not sent. They must be built before the removal,
// which takes away the slots they are read from.
void TDask_Bonus::OnRecycleConfirmed(bool yes) {
    auto* role = find<Tzor_Role>();
    if (yes && role) {
        std::vector<bonusrules::RecycleGroup> removed;
        const std::string entries = bonusrules::RecycleEntries(chosen, recycleCount, removed);
        if (!entries.empty()) {
            // The slots leave the bag at the press; the server's later messages carry what it gives back.
            for (const auto& g : removed) role->RemoveItems(g.item, g.value, g.count, g.state, g.uses);
            if (auto* sender = BonusSender()) sender->SendTransportCommand("#" + entries);
            if (auto* skills = find<Tmirv_HighLevelSkill>()) {
                ElementTotals& t = skills->totals;
                const uint16_t item = chosen.item;
                // These three items lower their defence total only when the last one has left the
                // bag, so the count is taken after the removal above.
                if (item >= 58396 && item <= 58398 && role->CountItemSlots(item) == 0) {
                    static constexpr ElementTotals::Index sides[3] = {ElementTotals::SunDefence, ElementTotals::MoonDefence,
                                                                      ElementTotals::StarDefence};
                    // The sides stand in the order of the item numbers: 58397 minus 58396 is 1,
                    // which picks MoonDefence. The saturating add keeps the total from wrapping.
                    int32_t& v = t.element[static_cast<size_t>(sides[item - 58396])];
                    v = SaturatingAdd(v, -100);
                } else if (item == 37147) {
                    t.iceDefence = SaturatingAdd(t.iceDefence, -100);
                }
            }
        }
    }
    Close();
}

// A valid account other than the player's own is sent as byte 16 followed by the id in four bytes.
// A refusal shows a notice instead, and the window closes in each case, so a new try means opening
// it again.
void TDask_Bonus::OnReferrerAccount(bool ok, const std::string& text) {
    if (ok) {
        std::string refusal;
        const int32_t id = bonusrules::ReferrerId(text, refusal);
        const auto* role = find<Tzor_Role>();
        // The refusal is tested before the id, because a refused code also yields 0.
        if (!refusal.empty()) BonusNotice(refusal);
        else if (role && id == role->id) BonusNotice("介绍人不能是自己"_gbk);
        else if (auto* sender = BonusSender()) sender->SendWeddingCommand(std::string(1, char(16)) + PackDWord(static_cast<uint32_t>(id)));
    }
    Close();
}

// Starts a loop of questions: a name leads to a confirmation, a cancel leads to a question about
// giving up, and "no" to either comes back here. The loop ends with a confirmed name or a
// confirmed giving up, or when a form it needs is missing.
void TDask_Bonus::AskReferrerName() {
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    input->AskText("请输入介绍人游戏中「名称」"_gbk, [](bool ok, const std::string& name) {
        if (auto* w = find<TDask_Bonus>()) w->OnReferrerName(ok, name);
    });
}

void TDask_Bonus::OnReferrerName(bool ok, const std::string& name) {
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return Close();
    if (ok) {
        // The name travels as the question's key and comes back with the answer, so the window
        // does not store it.
        ask->AskWithKey(name, "确定推荐「"_gbk + name + "」？"_gbk, [](bool yes, const std::string& key) {
            if (auto* w = find<TDask_Bonus>()) w->OnReferrerNameConfirmed(yes, key);
        });
    } else {
        ask->AskWithId(0, "确定放弃推荐「介绍人」？"_gbk, [](bool yes, int32_t) {
            if (auto* w = find<TDask_Bonus>()) w->OnGiveUpReferrer(yes);
        });
    }
}

void TDask_Bonus::OnReferrerNameConfirmed(bool yes, const std::string& name) {
    if (!yes) return AskReferrerName();
    // The name is cut to at most 16 bytes without splitting a GBK character.
    if (auto* sender = BonusSender()) sender->SendRawMessage(std::string("\x31\x3C", 2) + CutGbkWhole(name, 16));
    Close();
}

void TDask_Bonus::OnGiveUpReferrer(bool yes) {
    if (!yes) return AskReferrerName();
    Close();
}

// Paints from the same layout and row rectangles that the mouse handling uses. Mode 3 returns
// after its two texts, as it has no rows to draw.
void TDask_Bonus::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(backgroundPic, left, top, true);
    const BonusLayout l = BonusLayoutOf(mode);
    p.DrawPic(closePic, left + l.closeX, top + l.closeY, true);
    if (mode == 3) {
        p.DrawText(1, left + 15, top + 50, 0, 31, 0, 0, 19, "报到代码："_gbk + firstText, true);
        p.DrawText(1, left + 15, top + 80, 0, 31, 0, 0, 19, "通关密语："_gbk + secondText, true);
        return;
    }
    if (mode >= 5 && mode <= 7) p.DrawText(1, left + 74, top + 40, 0, 2113, 0, 0, 19, "请选择要兑换的宝物"_gbk, true);
    const auto* windows = find<Tzor_MenuHandler>();
    for (int32_t r = 1; r <= static_cast<int32_t>(rows.size()); ++r) {
        const UiRect rect = RowRect(r);
        // Without a menu handler there is no pointer position, and no row is drawn as hot.
        const bool hot = windows && rect.Holds(windows->pointerX, windows->pointerY);
        std::string text = rows[static_cast<size_t>(r - 1)];
        if (mode >= 5) text += ".";
        p.DrawText(1, rect.left, rect.top, 0, hot ? 2016 : 31, hot ? 0xF800 : 0, 0, 19, text, !hot);
        // In mode 2 the contents of each pack stand 20 below its row, in the gap left by the row
        // spacing of 60. They lie outside the row rectangle, so a click on them chooses nothing.
        if (mode == 2) p.DrawText(1, left + 30, rect.top + 20, 0, 31, 0, 220, 19, BonusPackText(r), true);
    }
}

// A hidden window neither draws nor registers under the pointer, yet it still exists and can
// receive the answers to its questions.
void TDask_Bonus::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
}

void OpenBonusWindow(uint8_t mode, std::string_view text, bool shown) {
    // An open window keeps its mode and text and the new request is dropped. This includes a
    // window hidden behind a question, which still has to receive its answer.
    if (find<TDask_Bonus>()) return;
    TDask_Bonus& w = FormInstance<TDask_Bonus>();
    w.SetMode(mode, text);
    // Hiding follows SetMode, which has just made the window visible. A window opened hidden does
    // not take the focus.
    if (!shown) w.SetVisible(false);
    else if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(&w);
}

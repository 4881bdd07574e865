// The check-list pages of the child window: resources kept while working (7), items picked up in battle
// (8) and the player's own gathering filter (9).
#include <algorithm>

#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "society/windows/dask_childmenu.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/children/child_manager.h"

namespace {

// The scroll bar, the drawing loop and the click test share this number. Rows stand 20 pixels
// apart from y 140, so the twelfth runs from 360 to 376; changing the count moves the end of the
// list for all three.
constexpr int32_t RowsShown = 12;

// Without a registered sender the command is dropped silently, and callers still carry on with
// their local changes and close the window.
void SendFilterCommand(uint8_t sub, std::string_view payload) {
    if (auto* s = find<Tzor_MsgSender>()) s->SendChildCommand(sub, payload);
}

// The payload has a fixed length of ten 16-bit numbers, so unused places are sent too and no count
// is needed.
std::string TenItems(const std::array<uint16_t, 10>& items) {
    std::string m;
    for (uint16_t v : items) bytes::PutU16(m, v);
    return m;
}

UiRect Box(int32_t l, int32_t t, int32_t r, int32_t b) { return UiRect{l, t, r, b}; }

// The index starts at 0 while the window's group starts at 1, so tab i belongs to group i + 1. The
// fifth label has no group behind it; it is the keep-everything question of the keep page.
const std::string& GroupTab(int32_t i) {
    static const std::array<const std::string*, 5> tabs = {&"伐木"_gbk, &"采矿"_gbk, &"农夫"_gbk, &"捕鱼"_gbk, &"全留"_gbk};
    return *tabs[static_cast<size_t>(std::clamp(i, 0, 4))];
}

}  // namespace

void TDask_ChildMenu::MakeFilterPage() {
    static constexpr std::array<const char*, 6> pictures = {"Life01", "Skl007", "bullet01", "bullet02", "bullet03", "bullet04"};
    // DrawFilterPage relies on this order: 0 is the title strip, 1 holds the two check boxes and 2
    // to 5 are the four corners.
    for (size_t i = 0; i < pictures.size(); ++i) pagePictures[i] = Painter().FindPic(pictures[i]);
    // The three pages share these two buttons, so the handlers look at the page when clicked.
    confirmButton = MakeHudButton(this, 70, 390, 56, 30, "Buy002", [this] {
        if (page == KeepPage) ConfirmKeepList();
        else if (page == PickPage) ConfirmPickList();
        else SaveOwnFilter();
    });
    secondButton = MakeHudButton(this, 190, 390, 56, 30, "Buy003", [this] {
        if (page == PickPage) ClearPickList();
        else ClearGroup();
    });
    // The bar must exist before the list is built, because both build methods end by giving it the
    // row count through RefreshListBar, which does nothing without a bar.
    listBar = new TDask_ScrollBar(this);
    listBar->SetBounds(287, 120, 25, 265);
    listBar->rowsShown = RowsShown;
    listBar->visible = listBar->enabled = true;
    if (page == PickPage) BuildPickList();
    else BuildFilterList();
}

void TDask_ChildMenu::RefreshListBar() {
    if (!listBar) return;
    // Going to the top first keeps an offset from a longer list from pointing past the end of a
    // shorter one.
    listBar->ScrollToTop();
    listBar->SetItemCount(static_cast<int32_t>(names.size()));
}

// Runs when the page opens and again at each change of tab. The names are rebuilt for the open
// group every time, while the ticks of the four groups are loaded once and then live in lists
// until the window confirms them.
void TDask_ChildMenu::BuildFilterList() {
    const bool own = page == OwnFilterPage;
    names.clear();
    for (uint16_t item : childmenu::FilterGroup(group, own)) names.push_back(ChildItemName(item));
    RefreshListBar();
    // Filled marks mean the ticks were loaded earlier. Loading them again at a tab change would
    // throw away what the player has ticked since.
    if (!lists[0].marks.empty()) return;
    for (int32_t g = 1; g <= 4; ++g) {
        childmenu::CheckList& l = lists[static_cast<size_t>(g - 1)];
        const auto shown = childmenu::FilterGroup(g, own);
        l.items.assign(shown.begin(), shown.end());
        // The further items go behind the shown ones, so a row number in names is also the right
        // index into items and marks. They have no visible row, but they do carry a mark that is
        // loaded and saved.
        if (own) {
            const std::vector<uint16_t> further = childmenu::FurtherItems(g);
            l.items.insert(l.items.end(), further.begin(), further.end());
        }
        l.marks.assign(l.items.size(), 0);
    }
    if (page == KeepPage) {
        const auto* kids = find<TDask_ChildManager>();
        if (!kids) return;
        // Zero is an unused place of the stored list. An item that stands in several groups is
        // ticked in each of them.
        for (uint16_t item : kids->keepList) {
            if (item == 0) continue;
            for (childmenu::CheckList& l : lists)
                if (auto at = std::find(l.items.begin(), l.items.end(), item); at != l.items.end())
                    l.marks[static_cast<size_t>(at - l.items.begin())] = 1;
        }
        // The opening count comes from the stored entries; after an accepted click RowClicked
        // counts the marks instead.
        markedCount = static_cast<int32_t>(std::count_if(kids->keepList.begin(), kids->keepList.end(), [](uint16_t v) { return v != 0; }));
    } else {
        // With no hook, or no flag array from it, the marks stay at the zeros set above.
        const auto& flagsOf = TheChildMenuHooks().ownFilterFlags;
        const uint8_t* flags = flagsOf ? flagsOf() : nullptr;
        if (!flags) return;
        for (int32_t g = 1; g <= 4; ++g) {
            childmenu::CheckList& l = lists[static_cast<size_t>(g - 1)];
            // The list also holds the further items, so the number of shown rows is fetched again
            // to tell FilterFlagIndex where the two parts meet. A negative index means the row has
            // no flag.
            const auto shownRows = static_cast<int32_t>(childmenu::FilterGroup(g, true).size());
            for (size_t r = 0; r < l.items.size(); ++r)
                if (const int32_t f = childmenu::FilterFlagIndex(g, static_cast<int32_t>(r), shownRows); f >= 0)
                    l.marks[r] = flags[f] != 0 ? 1 : 0;
        }
    }
}

void TDask_ChildMenu::BuildPickList() {
    const auto* kids = find<TDask_ChildManager>();
    // This page uses the first list alone. Without a child manager it is built from ten zeros.
    lists[0] = childmenu::BuildPickList(kids ? kids->pickList : std::array<uint16_t, 10>{});
    names.clear();
    for (uint16_t item : lists[0].items) names.push_back(ChildItemName(item));
    RefreshListBar();
    markedCount = childmenu::CountMarks(std::span(lists).first(1));
}

// The row is an index into the whole list, with the scroll offset already added. Clicks on the
// blank area below a short list end at the range check.
void TDask_ChildMenu::RowClicked(int32_t row) {
    const size_t listIndex = page == PickPage ? 0 : static_cast<size_t>(group - 1);
    childmenu::CheckList& l = lists[listIndex];
    if (row < 0 || static_cast<size_t>(row) >= l.marks.size()) return;
    const int32_t limit = page == OwnFilterPage ? 0 : childmenu::MarkLimit;
    if (childmenu::ToggleRow(l, static_cast<size_t>(row), markedCount, limit) == childmenu::Toggle::Refused) {
        notices::Notice("最多只能设定10项"_gbk, 0);
        return;
    }
    // On the keep page the limit covers the four groups together, so ticks in groups that are not
    // open have to be counted as well.
    markedCount = page == PickPage ? childmenu::CountMarks(std::span(lists).first(1)) : childmenu::CountMarks(lists);
}

void TDask_ChildMenu::TabClicked(int32_t tab) {
    // The fifth tab asks a question and leaves the group as it is, so the list behind the question
    // does not change.
    if (page == KeepPage && tab == 5) {
        if (auto* ask = find<Tzor_OKCancelForm>())
            ask->AskWithId(0, "确定小孩做技能时，开采系所获得的资源全部保留"_gbk, [](bool ok, int32_t) {
                // The answer comes later, when the window may be gone, so it is looked up again
                // here and not captured.
                if (auto* w = find<TDask_ChildMenu>()) w->KeepAllAnswered(ok);
            });
        return;
    }
    if (tab < 1 || tab > 4 || tab == group) return;
    group = static_cast<uint16_t>(tab);
    BuildFilterList();
}

// Agreement sends mode byte 1 and no item list, and the stored keepList stays as it was.
// ConfirmKeepList uses mode byte 2 under the same command.
void TDask_ChildMenu::KeepAllAnswered(bool ok) {
    if (!ok) return TakeModalBack();
    SendFilterCommand(25, std::string(1, '\x01'));
    Close();
}

// The counterpart of KeepAllAnswered for battle items, with command 26.
void TDask_ChildMenu::PickAllAnswered(bool ok) {
    if (!ok) return TakeModalBack();
    SendFilterCommand(26, std::string(1, '\x01'));
    Close();
}

void TDask_ChildMenu::ItemNameEntered(bool ok, const std::string& text) {
    const auto* table = find<Tzor_ItemTable>();
    const int32_t row = ok && table ? table->FindItemByName(text) : -1;
    // Row 0 counts as not found, just like -1. The page is tested because the answer arrives after
    // the question was asked.
    if (row > 0 && page == PickPage) {
        // Items, marks and names share one index, so all three get the new entry at the front. It
        // starts without a tick, which leaves markedCount correct.
        lists[0].items.insert(lists[0].items.begin(), table->ItemNumberAt(row));
        lists[0].marks.insert(lists[0].marks.begin(), 0);
        names.insert(names.begin(), text);
        RefreshListBar();
    }
    TakeModalBack();
}

void TDask_ChildMenu::ConfirmKeepList() {
    const std::array<uint16_t, 10> items = childmenu::CollectMarked(lists);
    // The mode byte goes out before the list itself. The local copy is replaced without waiting
    // for a reply, so the page shows the new ticks when it is next built.
    SendFilterCommand(25, std::string(1, '\x02'));
    SendFilterCommand(18, TenItems(items));
    if (auto* kids = find<TDask_ChildManager>()) kids->keepList = items;
    Close();
}

void TDask_ChildMenu::ConfirmPickList() {
    const std::array<uint16_t, 10> items = childmenu::CollectMarked(std::span(lists).first(1));
    SendFilterCommand(26, std::string(1, '\x02'));
    SendFilterCommand(19, TenItems(items));
    if (auto* kids = find<TDask_ChildManager>()) kids->pickList = items;
    Close();
}

void TDask_ChildMenu::ClearGroup() {
    // The clamp keeps a group of 0 from turning into a huge index. Ticks in the other groups stay,
    // hence the new count; nothing is sent until the page is confirmed.
    auto& marks = lists[static_cast<size_t>(std::clamp<int32_t>(group, 1, 4) - 1)].marks;
    std::fill(marks.begin(), marks.end(), 0);
    markedCount = childmenu::CountMarks(lists);
}

void TDask_ChildMenu::ClearPickList() {
    std::fill(lists[0].marks.begin(), lists[0].marks.end(), 0);
    markedCount = 0;
}

void TDask_ChildMenu::SaveOwnFilter() {
    const auto& flagsOf = TheChildMenuHooks().ownFilterFlags;
    // This page sends no message: the marks go straight into the array supplied by the hook. The
    // discard list is rebuilt after the last flag is written, so it sees the complete set.
    if (uint8_t* flags = flagsOf ? flagsOf() : nullptr) {
        for (int32_t g = 1; g <= 4; ++g) {
            const childmenu::CheckList& l = lists[static_cast<size_t>(g - 1)];
            const auto shownRows = static_cast<int32_t>(childmenu::FilterGroup(g, true).size());
            // The index is worked out exactly as in BuildFilterList, so a row writes back the flag
            // it was read from.
            for (size_t r = 0; r < l.marks.size(); ++r)
                if (const int32_t f = childmenu::FilterFlagIndex(g, static_cast<int32_t>(r), shownRows); f >= 0)
                    flags[f] = l.marks[r];
        }
        if (const auto& rebuild = TheChildMenuHooks().rebuildDiscardList) rebuild();
    }
    notices::Notice("设定技能要保留的资源 完成"_gbk, 0);
    Close();
}

// The mouse position is relative to the window, so it is compared with the boxes directly, while
// drawing adds left and top. The boxes repeat those in MouseDown and must change together with
// them.
void TDask_ChildMenu::DrawFilterPage(int32_t px, int32_t py) {
    UiPainter& paint = Painter();
    paint.DrawPic(pagePictures[2], left + 11, top + 11, true);
    paint.DrawPic(pagePictures[3], left + 274, top + 11, true);
    paint.DrawPic(pagePictures[4], left + 11, top + 405, true);
    paint.DrawPic(pagePictures[5], left + 274, top + 405, true);
    // The strip is joined from two cuts, 233 pixels from the picture's start and 23 from x 300,
    // which meet at left + 263.
    paint.DrawPicRect(pagePictures[0], left + 30, top + 35, Box(0, 0, 233, 34), true);
    paint.DrawPicRect(pagePictures[0], left + 263, top + 35, Box(300, 0, 323, 34), true);
    // A highlighted label keeps its colour on a blue ground.
    auto label = [&](int32_t x, int32_t y, const std::string& text, bool hot, uint16_t colour = 0xFFFF) {
        paint.DrawText(0, left + x, top + y, 0, colour, hot ? 0x001F : 0, 300, 18, text, !hot);
    };
    if (page == KeepPage || page == OwnFilterPage) {
        const bool keep = page == KeepPage;
        // Five tabs start at 50, 95, 140, 185 and 230; four tabs start at 50, 105, 160 and 215.
        const int32_t tabs = keep ? 5 : 4, pitch = keep ? 45 : 55;
        for (int32_t i = 0; i < tabs; ++i) {
            const bool hot = i + 1 == group || Box(50 + pitch * i, 44, 82 + pitch * i, 60).Holds(px, py);
            label(50 + pitch * i, 44, GroupTab(i), hot);
        }
        if (keep) {
            label(46, 75, "[设定资源归放处]"_gbk, Box(46, 75, 174, 91).Holds(px, py));
            label(46, 95, "(设定做技能时获得资源的筛选)"_gbk, false, 0x0841);
            label(46, 115, "共已设定   项(最多10项)"_gbk, false, 0x0841);
            char count[8];
            // The number is padded to two places and drawn at x 110, into the gap left in the
            // sentence above.
            std::snprintf(count, sizeof count, "%2d", markedCount);
            label(110, 115, count, false, 0x0841);
        } else {
            label(46, 75, "(设定做技能时获得资源的筛选)"_gbk, false, 0x0841);
            label(46, 95, "(黑方块->保留,白方块->舍弃)"_gbk, false);
        }
    } else {
        label(70, 44, "设定捡取物品"_gbk, true);
        label(180, 44, "全部保留"_gbk, Box(180, 44, 244, 64).Holds(px, py));
        label(180, 100, "输入物品名称"_gbk, Box(180, 100, 276, 116).Holds(px, py));
    }
    const childmenu::CheckList& l = lists[page == PickPage ? 0 : static_cast<size_t>(group - 1)];
    const int32_t first = listBar ? listBar->firstRow : 0;
    for (int32_t r = 0; r < RowsShown; ++r) {
        const int32_t entry = first + r;
        if (entry < 0 || entry >= static_cast<int32_t>(names.size())) break;
        const bool hot = Box(30, 140 + 20 * r, 222, 156 + 20 * r).Holds(px, py);
        paint.DrawText(0, left + 70, top + 140 + 20 * r, 0, hot ? 0xF800 : 0xFFE0, hot ? 0x07E0 : 0, 220, 18,
                       names[static_cast<size_t>(entry)], !hot);
        const bool marked = static_cast<size_t>(entry) < l.marks.size() && l.marks[static_cast<size_t>(entry)] != 0;
        // The check box picture holds both states side by side: the ticked one in the first 11
        // pixels, the empty one after it.
        paint.DrawPicRect(pagePictures[1], left + 40, top + 142 + 20 * r, marked ? Box(0, 0, 11, 12) : Box(11, 0, 23, 12), true);
    }
}

void TDask_ChildMenu::MouseDown(uint8_t, int32_t x, int32_t y) {
    // Pages before the keep page are worked through their grids and buttons.
    if (page < KeepPage) return;
    const int32_t rx = x - left, ry = y - top;
    if (page == KeepPage || page == OwnFilterPage) {
        const bool keep = page == KeepPage;
        const int32_t tabs = keep ? 5 : 4, pitch = keep ? 45 : 55;
        for (int32_t i = 0; i < tabs; ++i)
            if (Box(50 + pitch * i, 44, 82 + pitch * i, 60).Holds(rx, ry)) return TabClicked(i + 1);
        if (keep && Box(46, 75, 174, 91).Holds(rx, ry)) return FillListWindow(255, 120, {});
    } else {
        if (Box(180, 44, 244, 64).Holds(rx, ry)) {
            if (auto* ask = find<Tzor_OKCancelForm>())
                ask->AskWithId(0, "是否设定小孩在战斗中，捡取所有掉落的物品"_gbk, [](bool ok, int32_t) {
                    if (auto* w = find<TDask_ChildMenu>()) w->PickAllAnswered(ok);
                });
            return;
        }
        if (Box(180, 100, 276, 116).Holds(rx, ry)) {
            if (auto* input = find<Tzor_TextInputForm>())
                input->AskText("请输入物品名称"_gbk, [](bool ok, const std::string& text) {
                    if (auto* w = find<TDask_ChildMenu>()) w->ItemNameEntered(ok, text);
                });
            return;
        }
    }
    // With firstRow 5, a click at ry 185 falls into r = 2 (180 to 196) and reports entry 7. The
    // four pixels between two rows belong to neither.
    for (int32_t r = 0; r < RowsShown; ++r)
        if (Box(30, 140 + 20 * r, 222, 156 + 20 * r).Holds(rx, ry)) return RowClicked((listBar ? listBar->firstRow : 0) + r);
}

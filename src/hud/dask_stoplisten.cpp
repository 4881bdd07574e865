/*
 * Shows and edits one of three name lists, chosen by mode: 1 the block list, 2 the friends, 3 the
 * reject list kept by the server. OpenNew creates the single window and Open fills names, ids and
 * marks, which run in parallel by index; mode 3 uses names alone. Names arrive typed through
 * AskForName or picked in the scene through Pick. Modes 1 and 2 change the vectors at once and
 * write them to disk in Close. Mode 3 sends a request, remembers it as pending and changes the
 * list when ApplyRejectAnswer gets the server's consent.
 */
#include "base/notices.h"
#include "hud/dask_stoplisten.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/chat_lists.h"
#include "hud/chat_options.h"
#include "world/chat_text.h"
#include "hud/hud_button.h"
#include "hud/log_scroll.h"
#include "net/zor_comm.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_mapobject.h"

namespace {

// Strips spaces and control characters. The cast matters: where char is signed, a GBK byte such as
// 0xB9 is negative and would pass as 32 or less, so Chinese names would be eaten away.
std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<uint8_t>(s[a]) <= 32) ++a;
    while (b > a && static_cast<uint8_t>(s[b - 1]) <= 32) --b;
    return s.substr(a, b - a);
}

const Tzor_Player* OnLine(const std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
}

// The request is byte 163, the sub-code and the bare name, without a length. Sub-code 4 asks to
// add the name, 5 to remove it.
void SendReject(uint8_t sub, const std::string& name) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(163), static_cast<char>(sub)} + name);
}

int32_t OwnId() {
    const ChatOptions& o = TheChatOptions();
    return o.ownId ? o.ownId() : 0;
}

}  // namespace

TDask_StopListen::TDask_StopListen() {
    SetBounds(290, 85, 260, 350);
    SetBorderWidth(8);
    UseFrameStyle2();
    picture = Painter().FindPic("add010");
    auto* close = MakeHudButton<Tzor_CloseButton>(this, 223, 5, 16, 16, "cls002");
    // The answer may come after a frame: the window is reached through its global.
    close->OnClick = [] {
        if (auto* lists = find<TDask_StopListen>()) lists->Close();
    };
    MakeHudButton(this, 230, 60, 12, 12, "scr007", [this] { ScrollUp(); });
    MakeHudButton(this, 230, height - 32, 12, 12, "scr008", [this] { ScrollDown(); });
    thumb = new LogThumb(this, 231, thumbTop, [this] { return ThumbMax(); }, [this](int32_t t) { Scroll().FromThumb(t); },
                         [this] { PlaceThumb(); });
}

// Returns null when a window is already open, and leaves that one in its mode. The form is added
// to the menu handler before Open, which asks the same handler for focus and the modal state.
TDask_StopListen* TDask_StopListen::OpenNew(int32_t mode, std::string_view rejectList) {
    if (find<TDask_StopListen>()) return nullptr;
    auto& lists = make<TDask_StopListen>();
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(&lists);
    lists.Open(mode, rejectList);
    return &lists;
}

// Built anew on each call, so it works with the current entry count and thumb limits even right
// after the list has changed.
LogScroll TDask_StopListen::Scroll() { return LogScroll{firstVisible, thumbTop, Rows, Count(), ThumbMin(), ThumbMax()}; }

void TDask_StopListen::PlaceThumb() { Scroll().PlaceThumb(); }
void TDask_StopListen::ScrollUp() { Scroll().Up(); }
void TDask_StopListen::ScrollDown() { Scroll().Down(); }

// The lit width follows the label: 80 for the block list, 64 in the other modes.
UiRect TDask_StopListen::TypeLabel() const { return {left + 44, top + 50, left + (mode == 1 ? 124 : 108), top + 70}; }
UiRect TDask_StopListen::PickLabel() const { return {left + 140, top + 50, left + (mode == 1 ? 220 : 204), top + 70}; }
// The labels take clicks over their long width except in the friends list, whose labels are short: the
// reject list lights its labels over the short width but answers over the long one.
UiRect TDask_StopListen::TypeClickArea() const { return {left + 44, top + 50, left + (mode == 2 ? 108 : 124), top + 70}; }
UiRect TDask_StopListen::PickClickArea() const { return {left + 140, top + 50, left + (mode == 2 ? 204 : 220), top + 70}; }

TDask_StopListen::~TDask_StopListen() { forget<TDask_StopListen>(this); }

void TDask_StopListen::Notice(const std::string& text) {
    notices::Notice(text, 0);
}

bool TDask_StopListen::Listed(const std::string& name) const {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void TDask_StopListen::Open(int32_t aMode, std::string_view rejectList) {
    // The mode indexes three-element text tables as mode - 1, so it is forced into 1..3: 0 becomes
    // 1 and 7 becomes 3.
    mode = std::clamp(aMode, 1, 3);
    names.clear();
    ids.clear();
    marks.clear();
    bool whole = true;
    if (mode == 1) {
        std::vector<chatlists::BlockEntry> list;
        whole = chatlists::LoadBlockList(TheChatOptions(), OwnId(), list);
        for (auto& e : list) {
            names.push_back(e.name);
            ids.push_back(e.id);
        }
    } else if (mode == 2) {
        std::vector<chatlists::FriendEntry> list;
        whole = chatlists::LoadFriendList(TheChatOptions(), OwnId(), list);
        for (auto& e : list) {
            names.push_back(e.name);
            marks.push_back(e.mark);
            ids.push_back(e.id);
        }
    } else {
        bytes::Cursor c(rejectList);
        // The list is a run of length-prefixed names. Reading stops at the end of the data or at
        // MaxRejects names, and what follows is ignored.
        while (c.Remaining() > 0 && names.size() < MaxRejects) {
            const std::string_view name = c.Text8();
            if (c.Overrun()) break;  // a cut entry ends the list
            names.emplace_back(name);
        }
    }
    // A list that was read in part is still shown, after this notice.
    if (!whole) Notice("读档不完整"_gbk);
    ResetView();
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// Goes back to the top of the list. It has to follow every change in the number of names, as
// visibleRows and the thumb depend on it.
void TDask_StopListen::ResetView() {
    firstVisible = 0;
    visibleRows = std::min(Count(), Rows);
    PlaceThumb();
}

void TDask_StopListen::Add(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return Notice("姓名不能空白"_gbk);
    // The name is cut before the duplicate test, so it is compared in the form in which it is
    // stored: two long names with the same first bytes count as one.
    const std::string name = chattext::CutToBytes(trimmed, NameBytes);
    if (Listed(name)) return Notice("已经设定过"_gbk);
    const Tzor_Player* p = OnLine(name);
    if (mode == 1) {
        // A block entry needs the player's id, which only the directory of players on line can
        // give. A friend may be off line and is then stored with the id "0".
        if (!p) return Notice("此人目前不在线上"_gbk);
        names.push_back(name);
        ids.push_back(std::to_string(p->id));
        // The id takes effect at once through the live block list, without waiting for the save in
        // Close, which rebuilds that list.
        if (auto* blocked = TheChatOptions().blockedIds) blocked->push_back(std::to_string(p->id));
    } else if (mode == 2) {
        // Staff ids are turned down without a notice; LoadFriendList drops them by the same limit.
        if (p && p->id <= 300) return;
        names.push_back(name);
        marks.push_back(NoPartnerMark);
        ids.push_back(p ? std::to_string(p->id) : "0");
    }
    ResetView();
}

// Adds the player picked in the scene. The id is known here, so no entry gets "0". In mode 3 the
// name isn't tested against the list but goes to the server as a request.
void TDask_StopListen::Pick(int32_t playerId) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(playerId)) : nullptr;
    if (!p) return;
    const std::string name = Trim(p->GetName());
    if (mode != 3 && Listed(name)) return Notice("已经设定过"_gbk);
    // Nobody lists himself, on the server's list either.
    if (playerId == OwnId()) return;
    if (mode == 3) {
        if (names.size() >= MaxRejects) return Notice("设定人数已满"_gbk);
        // The name is kept because the server's answer, as read in ApplyRejectAnswer, carries just
        // a kind and a result. The cut form is what is sent and what is later listed.
        pendingAddition = chattext::CutToBytes(name, NameBytes);
        return SendReject(4, pendingAddition);
    }
    if (mode == 1) {
        names.push_back(name);
        ids.push_back(std::to_string(playerId));
    } else if (playerId > 300) {
        names.push_back(name);
        marks.push_back(NoPartnerMark);
        ids.push_back(std::to_string(playerId));
    }
    ResetView();
}

void TDask_StopListen::RequestReject(const std::string& text) {
    if (mode != 3 || text.empty()) return;
    if (names.size() >= MaxRejects) return Notice("设定人数已满"_gbk);
    pendingAddition = chattext::CutToBytes(text, NameBytes);
    SendReject(4, pendingAddition);
}

void TDask_StopListen::Remove(int32_t index) {
    if (index < 0 || index >= Count()) return;
    if (mode == 3) {
        // The row stays until the server agrees; the index tells ApplyRejectAnswer which one to
        // erase.
        pendingRemoval = index;
        return SendReject(5, names[static_cast<size_t>(index)]);
    }
    // The vectors have to lose the same index, or later names would pair with the wrong ids and
    // marks. Marks are filled in mode 2 only.
    names.erase(names.begin() + index);
    ids.erase(ids.begin() + index);
    if (mode == 2) marks.erase(marks.begin() + index);
    // The remembered row number would now point at a different name.
    selected = -1;
    ResetView();
}

void TDask_StopListen::ToggleMark(int32_t index) {
    if (mode != 2 || index < 0 || index >= static_cast<int32_t>(marks.size())) return;
    std::string& m = marks[static_cast<size_t>(index)];
    // This compares text, not pointers, so a mark loaded from disk is recognised. Any mark other
    // than PartnerMark, even an empty one, turns into PartnerMark.
    m = m == PartnerMark ? NoPartnerMark : PartnerMark;
}

// The first byte is the kind of request, 1 for an addition and 2 for a removal; the second is 1
// for success. An answer with no matching pending request changes nothing.
void TDask_StopListen::ApplyRejectAnswer(std::string_view answer) {
    if (answer.size() < 2) return;
    const uint8_t kind = static_cast<uint8_t>(answer[0]), ok = static_cast<uint8_t>(answer[1]);
    if (ok != 1) return Notice("新增失败"_gbk);
    if (kind == 1 && !pendingAddition.empty() && names.size() < MaxRejects) {
        names.push_back(pendingAddition);
        pendingAddition.clear();
        ResetView();
        // ResetView has just gone to the top, so the view is moved to the end to show the new
        // name. With one name more than Rows, the first visible entry becomes 1; with Rows or
        // fewer it stays 0.
        firstVisible = std::max(0, Count() - Rows);
        PlaceThumb();
    } else if (kind == 2 && pendingRemoval >= 0 && pendingRemoval < Count()) {
        names.erase(names.begin() + pendingRemoval);
        // Cleared so that a repeated answer can't erase the name that has moved into this place.
        pendingRemoval = -1;
        ResetView();
    }
}

// Saves modes 1 and 2 before the window is taken down. In mode 3 the server has the list, so just
// the pending requests are dropped.
void TDask_StopListen::Close() {
    ChatOptions& o = TheChatOptions();
    if (mode == 1) {
        std::vector<chatlists::BlockEntry> list;
        for (size_t i = 0; i < names.size(); ++i) list.push_back({ids[i], names[i]});
        chatlists::SaveBlockList(o, OwnId(), list);
    } else if (mode == 2) {
        std::vector<chatlists::FriendEntry> list;
        for (size_t i = 0; i < names.size(); ++i) list.push_back({marks[i], names[i], ids[i]});
        chatlists::SaveFriendList(o, OwnId(), list);
    } else {
        pendingAddition.clear();
        pendingRemoval = -1;
    }
    // Ends a pick that may still be going on, since clicking the pick label puts the cursor in
    // mode 6.
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(0);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetModal(false, this);
        m->RemoveForm(this);
        // Forgotten before it is freed, so callbacks that look the window up find nothing from
        // here on. The free is queued because Close can be running inside the click handler of the
        // window's own close button.
        forget<TDask_StopListen>(this);
        m->QueueFree(this);
    }
}

void TDask_StopListen::AskForName() {
    auto* ask = find<Tzor_TextInputForm>();
    if (!ask) return;
    static const std::string* prompts[] = {&"请输入拒听者名字"_gbk, &"请输入好友名字"_gbk, &"请输入拒收者名字"_gbk};
    // The prompt form is looked up, not created here, so its number mode is set explicitly before
    // it asks for a name.
    ask->numberMode = false;
    ask->prompt = *prompts[mode - 1];
    // The answer may come after the window closed: it reaches the window through its global.
    ask->textCallback = [](bool ok, const std::string& text) {
        auto* lists = find<TDask_StopListen>();
        if (!ok || !lists) return;
        // Mode 3 has to ask the server; the other two modes edit the list directly.
        if (lists->mode == 3) lists->RequestReject(text);
        else lists->Add(text);
        // The prompt took the modal state when it opened; after a name was entered the list takes
        // it back.
        if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, lists);
    };
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFormVisible(ask, true);
        m->SetModal(true, ask);
    }
}

void TDask_StopListen::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    const int32_t track = paint.FindPic("scr004");
    paint.DrawPicRect(track, left + 239, top + 85, {0, 0, 10, 40}, true);
    // The scroll track is put together from two cuts of one picture: rows 0 to 40, then rows 100
    // to 296 placed directly below them.
    paint.DrawPicRect(track, left + 239, top + 125, {0, 100, 10, 296}, true);
    static const std::string* titles[] = {&"拒听名单"_gbk, &"好友名单"_gbk, &"拒收名单"_gbk};
    static const std::string* typeLabels[] = {&"设定拒听者"_gbk, &"设定好友"_gbk, &"设定拒收者"_gbk};
    static const std::string* pickLabels[] = {&"点选拒听者"_gbk, &"点选好友"_gbk, &"点选拒收者"_gbk};
    paint.DrawText(2, left + 76, top + 15, 0, 0x07FF, 0, 224, 20, *titles[mode - 1], true);
    paint.DrawText(0, left + 44, top + 50, 0, 0xFFE0, 0, 80, 20, *typeLabels[mode - 1], true);
    paint.DrawText(0, left + 140, top + 50, 0, 0xFFE0, 0, 80, 20, *pickLabels[mode - 1], true);
}

void TDask_StopListen::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    const int32_t px = manager.pointerX, py = manager.pointerY;
    static const std::string* typeLabels[] = {&"设定拒听者"_gbk, &"设定好友"_gbk, &"设定拒收者"_gbk};
    static const std::string* pickLabels[] = {&"点选拒听者"_gbk, &"点选好友"_gbk, &"点选拒收者"_gbk};
    // The lit label is drawn over the plain one from Draw, at the same place and size.
    if (TypeLabel().Holds(px, py)) paint.DrawText(0, left + 44, top + 50, 0, 0x07E0, 0xF800, 80, 20, *typeLabels[mode - 1], false);
    if (PickLabel().Holds(px, py)) paint.DrawText(0, left + 140, top + 50, 0, 0x07E0, 0xF800, 80, 20, *pickLabels[mode - 1], false);
    bool onMarkColumn = false;
    for (int32_t row = 0; row < visibleRows; ++row) {
        const int32_t entry = firstVisible + row;
        // visibleRows is counted from the top of the list, so this bound also ends the loop when
        // the view is scrolled near the end.
        if (entry >= Count()) break;
        const int32_t y = top + 80 + 21 * row;
        const bool lit = UiRect{left + 10, y, left + 224, y + 16}.Holds(px, py);
        const bool chosen = entry == selected;
        const std::string& name = names[static_cast<size_t>(entry)];
        if (mode == 2) {
            const std::string& mark = marks[static_cast<size_t>(entry)];
            if (lit) {
                paint.DrawText(0, left + 13, y, 0, 0xFFE0, 0xF800, 16, 16, mark, false);
                paint.DrawText(0, left + 40, y, 0, 0xFFE0, 0xF800, 144, 16, name, false);
            } else {
                // The chosen friend keeps the mark's blue cell, lettered in yellow.
                paint.DrawText(0, left + 13, y, 0, chosen ? 0xFFE0 : 0xFFFF, 0x001F, 16, 16, mark, false);
                paint.DrawText(0, left + 40, y, 0, chosen ? 0xFFE0 : 0xFFFF, 0, 144, 16, name, true);
            }
            // Collected over the rows and drawn after the loop, so that rows further down don't
            // paint over the hint.
            onMarkColumn = onMarkColumn || UiRect{left, y, left + 30, y + 16}.Holds(px, py);
        } else {
            paint.DrawText(0, left + 26, y, 0, lit || chosen ? 0xFFE0 : 0xFFFF, lit ? 0xF800 : 0, 144, 16, name, !lit);
        }
    }
    if (onMarkColumn) paint.DrawText(0, px + 15, py, 0, 0x0841, 0xFFE0, 200, 16, "设定交谈对象"_gbk, false);
    if (GetBoundsRect().Holds(px, py)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}

void TDask_StopListen::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (TypeClickArea().Holds(x, y)) {
        // A full reject list is refused before the player types a name. RequestReject tests again,
        // because an answer may have filled the list meanwhile.
        if (mode == 3 && names.size() >= MaxRejects) return Notice("设定人数已满"_gbk);
        return AskForName();
    }
    if (PickClickArea().Holds(x, y)) {
        if (mode == 3 && names.size() >= MaxRejects) return Notice("设定人数已满"_gbk);
        if (auto* cursor = find<Tzor_Cursor>()) {
            cursor->SetMode(6);
            cursor->BeginPickTarget([] {
                auto* m = find<Tzor_MenuHandler>();
                // The cast gives null when the pointer is over a window or over nothing, and the
                // pick is then ignored.
                auto* man = m ? dynamic_cast<Tzor_MapObject*>(m->UnderPointer()) : nullptr;
                // The window is looked up when the pick is made, as it may have been closed since
                // the label was clicked.
                if (auto* lists = find<TDask_StopListen>(); lists && man) lists->Pick(man->characterId);
            });
        }
        return;
    }
    for (int32_t row = 0; row < visibleRows; ++row) {
        const int32_t entry = firstVisible + row;
        const int32_t ry = top + 80 + 21 * row;
        if (entry >= Count()) break;
        // The mark column toggles in the friends list only; in the other modes a click there does
        // nothing.
        if (mode == 2 && UiRect{left, ry, left + 30, ry + 16}.Holds(x, y)) return ToggleMark(entry);
        if (UiRect{left + 30, ry, left + 224, ry + 16}.Holds(x, y)) {
            selected = entry;
            // The question holds the row's index, not a pointer to the name. Remove checks that
            // index again when the answer comes, and either answer gives the modal state back to
            // the list.
            if (auto* ask = find<Tzor_OKCancelForm>())
                ask->AskWithId(0, "确定要移除「"_gbk + names[static_cast<size_t>(entry)] + "」"_gbk,
                               [entry](bool ok, int32_t) {
                                   auto* lists = find<TDask_StopListen>();
                                   if (!lists) return;
                                   if (ok) lists->Remove(entry);
                                   if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, lists);
                               });
            return;
        }
    }
}

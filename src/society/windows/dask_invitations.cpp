/*
 * Sends wedding invitations to one typed name or to the friend list, and lists which recipients
 * were reached and which were not. The sending window builds a payload of a code byte followed by
 * length-prefixed names and passes it to the message sender. Its friend pop-up is a separate form
 * that reports a picked row back through PickFriend. The delivery list reads names in the same
 * length-prefixed form and keeps them in two parallel lists, from which it draws a scrolling
 * window of rows.
 */
#include "society/windows/dask_invitations.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "text/gbbig5.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

constexpr char SendInvitationsCode = 4;
constexpr size_t InviteAllLimit = 50;

void AppendInvitationName(std::string& payload, std::string_view name) {
    // The length goes into one byte, so callers must limit the name first: InviteAllPayload skips
    // names that are too long, and OkClick cuts them.
    payload += static_cast<char>(name.size());
    payload.append(name);
}

void SendInvitations(const std::string& payload) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendWeddingCommand(payload);
}

}  // namespace

// Each entry is a length byte and that many bytes of name: 2, 'a', 'b', 3, 'c' gives "ab" and "c".
// The length is read as unsigned so that 128 and above do not turn negative. The start passed to
// substr is at most the text's size, so a lone length byte at the end gives an empty name instead
// of an exception.
std::vector<std::string> ParseInvitationNames(std::string_view text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t n = static_cast<uint8_t>(text[at]);
        out.emplace_back(text.substr(at + 1, n));  // substr keeps what is there of a cut entry
        at += n + 1;
    }
    return out;
}

std::string InviteAllPayload(const std::vector<std::string>& friends, int32_t cards) {
    std::string payload(1, SendInvitationsCode);
    size_t taken = 0;
    for (const std::string& name : friends) {
        // Blank names and names too long for the field are left out whole and do not count as
        // taken. A shortened name could belong to somebody else.
        if (!orgwin::Trim(name).empty() && name.size() <= InvitationNameBytes) {
            AppendInvitationName(payload, name);
            ++taken;
        }
        if (static_cast<int64_t>(taken) > cards || taken > InviteAllLimit) break;
    }
    return payload;
}

int32_t CountInvitationCards() {
    const auto* role = find<Tzor_Role>();
    if (!role) return 0;
    const BagPage& page = role->Page(3);
    // The length is clamped so that a negative or too large value cannot move the end outside the
    // slot array. Each matching slot counts as one card. Without a role the count is 0.
    const auto end = page.slots.begin() + std::clamp(page.length, 0, BagPage::Slots);
    return static_cast<int32_t>(
        std::count_if(page.slots.begin(), end, [](const InventorySlot& s) { return s.item == InvitationCardItem; }));
}

// ---- the friend pop-up ----

void TDask_InvitPop::Picked(int32_t index) {
    // The window is looked up at the moment of the pick, so a pick that arrives after it has gone
    // is ignored.
    if (auto* w = find<TDask_SendInvitation>()) w->PickFriend(index);
}

// ---- the sending window ----

TDask_SendInvitation::TDask_SendInvitation() {
    SetBounds(300, 170, 254, 240);
    picture = orgwin::Pic("ash002");
    framePicture = orgwin::Pic("yes003");
    editor = new Tzor_Editor(this);
    editor->SetBounds(48, 114, 136, 20);
    editor->SetFontColor(0xFFE0);
    editor->picture = orgwin::Pic("crt007");
    editor->SetMaxLength(static_cast<int32_t>(InvitationNameBytes));
    editor->visible = editor->enabled = true;
    // Enter acts as a press on the OK button. The button is created further down, which works
    // because the lambda reads okButton only when the key is pressed.
    editor->OnEnterKey = [this] { okButton->MouseDown(LeftButton, okButton->left, okButton->top); };
    dropDownButton = MakeHudButton(this, 189, 114, 17, 20, "ivt005", [this] { DropDownClick(); });
    okButton = MakeHudButton(this, 58, 172, 48, 20, "yes001", [this] { OkClick(); });
    okButton->SetFontColor(0xFFE0);
    cancelButton = MakeHudButton(this, 145, 172, 48, 20, "yes002", [this] { Close(); });
    cancelButton->SetFontColor(0xFFE0);
    pop = new TDask_InvitPop;
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(pop);
    pop->SetItemCount(static_cast<int32_t>(FriendPickNames().size()));
}

TDask_SendInvitation::~TDask_SendInvitation() {
    // The pop-up is still set here only if Close has not run, since Close hands it over and clears
    // the pointer. It is unregistered before it is deleted.
    forget<TDask_SendInvitation>(this);
    if (pop) {
        if (auto* m = find<Tzor_MenuHandler>()) m->RemoveForm(pop);
        delete pop;
    }
}

TDask_SendInvitation& TDask_SendInvitation::OpenInstance() {
    auto& w = FormInstance<TDask_SendInvitation>();
    w.Open();
    return w;
}

void TDask_SendInvitation::Open() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(editor);
        m->SetModal(true, this);
    }
}

void TDask_SendInvitation::DropDownClick() {
    // The friend list may have changed since the window was made.
    pop->SetItemCount(static_cast<int32_t>(FriendPickNames().size()));
    pop->Popup(left + 50, top + 134);
}

void TDask_SendInvitation::PickFriend(int32_t index) {
    // The index refers to the list as it is now, so it is checked again in case the list became
    // shorter after the pop-up opened. Names are kept in Big5 and are converted for a simplified
    // display.
    const auto& friends = FriendPickNames();
    if (index < 0 || static_cast<size_t>(index) >= friends.size()) return;
    std::string name = friends[static_cast<size_t>(index)];
    if (IsSimplifiedChinese(false)) name = Big5ToGb(name);
    editor->SetText(std::move(name));
}

void TDask_SendInvitation::OkClick() {
    const std::string& text = editor->Text();
    if (orgwin::Trim(text).empty()) return orgwin::Notice("姓名不能空白"_gbk);
    // Entering the player's own name sends nothing and leaves the window open, without a notice.
    if (const auto* role = find<Tzor_Role>(); role && text == role->GetName()) return;
    std::string payload(1, SendInvitationsCode);
    // The editor holds 16 bytes; a longer picked name is cut at a whole character to fit the name field.
    AppendInvitationName(payload, CutGbkWhole(text, InvitationNameBytes));
    SendInvitations(payload);
    Close();
}

void TDask_SendInvitation::SendToAllFriends() {
    // Cards are counted at the moment of sending, so the number reflects the current bag and not
    // the one at opening.
    SendInvitations(InviteAllPayload(FriendPickNames(), CountInvitationCards()));
    Close();
}

void TDask_SendInvitation::Close() {
    // The pop-up is queued for freeing rather than deleted on the spot, and is deleted directly
    // only when there is no menu handler to queue it. Clearing the pointer keeps the destructor
    // from freeing it a second time.
    if (pop) {
        if (auto* m = find<Tzor_MenuHandler>()) {
            m->RemoveForm(pop);
            m->QueueFree(pop);
        } else {
            delete pop;
        }
        pop = nullptr;
    }
    CloseFormLater(this);
}

void TDask_SendInvitation::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    // The input frame is joined from two cuts of one picture: 130 wide from 43 to 173, then the 40
    // wide right end up to 213.
    paint.DrawPicRect(framePicture, left + 43, top + 108, UiRect{0, 0, 130, 32}, true);
    paint.DrawPicRect(framePicture, left + 173, top + 108, UiRect{118, 0, 158, 32}, true);
    paint.DrawText(0, left + 46, top + 25, 0, 0x0841, 0, 180, 20, "请输入收喜帖人的名字"_gbk, true);
}

void TDask_SendInvitation::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // The highlight uses the same box as MouseDown, so the text lights up exactly where a click
    // sends to all friends.
    const bool under = LinkBox().Holds(manager.pointerX, manager.pointerY);
    Painter().DrawText(0, left + 43, top + 70, 0, under ? 0xFFFF : 21, under ? 21 : 0, 128, 20,
                       "(从好友名单寄出)"_gbk, !under);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_SendInvitation::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (LinkBox().Holds(x, y)) SendToAllFriends();
}

// ---- the delivery list ----

TDask_RcvInvit::TDask_RcvInvit() {
    SetBounds(290, 85, 260, 350);
    SetBorderWidth(8);
    UseFrameStyle2();
    picture = orgwin::Pic("add010");
    trackPicture = orgwin::Pic("scr004");
    MakeHudButton<Tzor_CloseButton>(this, 223, 5, 16, 16, "cls002", [this] { Close(); });
    upButton = MakeHudButton(this, 230, 60, 12, 12, "scr007", [this] { ScrollUp(); });
    downButton = MakeHudButton(this, 230, height - 32, 12, 12, "scr008", [this] { ScrollDown(); });
    thumb = new Tzor_ScrollButton(this);
    thumb->SetBounds(231, 78, 10, 10);
    thumb->picture = orgwin::Pic("scr005");
    thumb->orientation = Tzor_ScrollButton::Vertical;
    // The thumb's travel has a fixed top, which is also its starting position, and a lower end
    // taken from the window's height, so the bounds must be set before this.
    thumb->SetMinPos(78);
    thumb->SetMaxPos(height - 50);
    thumb->OnMove = [this] { ThumbDrag(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
    thumb->visible = thumb->enabled = true;
}

TDask_RcvInvit::~TDask_RcvInvit() { forget<TDask_RcvInvit>(this); }

void TDask_RcvInvit::ShowInstance(std::string_view text) { FormInstance<TDask_RcvInvit>().ShowRecipients(text); }

// Names and statuses grow together and share one index; adding to only one of them would put the
// wrong result beside a name. The counts are taken afterwards, with rowsShown limited to what
// fits.
void TDask_RcvInvit::Append(std::string_view text, const std::string& status) {
    for (std::string& name : ParseInvitationNames(text)) {
        names.push_back(std::move(name));
        statuses.push_back(status);
    }
    entryCount = static_cast<int32_t>(names.size());
    rowsShown = std::min(entryCount, RowsFit);
}

void TDask_RcvInvit::ShowRecipients(std::string_view text) {
    names.clear();
    statuses.clear();
    // A refill starts at the top again, so no row points past the new list.
    firstEntry = 0;
    selected = -1;
    Append(text, "成功"_gbk);
    PlaceThumb();
    orgwin::ShowModal(this);
}

// Adds the failures below the names already listed, keeping the scroll position and selection. It
// does not open the window, so ShowRecipients comes first; called later, that would clear these
// rows.
void TDask_RcvInvit::AddFailedRecipients(std::string_view text) { Append(text, "失败"_gbk); }

void TDask_RcvInvit::ScrollUp() {
    if (firstEntry >= 1) --firstEntry;
    PlaceThumb();
}

void TDask_RcvInvit::ScrollDown() {
    // The last allowed first row is entryCount - RowsFit, which fills the list to its end. For a
    // list that fits, the difference is zero or negative and nothing moves.
    if (firstEntry < entryCount - RowsFit) ++firstEntry;
    PlaceThumb();
}

void TDask_RcvInvit::ThumbDrag() {
    if (entryCount <= RowsFit) return;
    // While dragging, the row follows the thumb. On release PlaceThumb does the reverse and moves
    // the thumb to the exact position of that row.
    firstEntry = thumb->RowAtTop(entryCount, RowsFit);
}

void TDask_RcvInvit::PlaceThumb() { thumb->top = thumb->TopForRow(firstEntry, entryCount, RowsFit); }

void TDask_RcvInvit::Close() { CloseFormLater(this); }

// Returns the row on screen, not the entry; callers add firstEntry. Rows are 21 apart and 16 high,
// so row 2 covers 122 to 138 below the window's top and the gaps between rows give -1.
int32_t TDask_RcvInvit::RowAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < rowsShown; ++i) {
        const int32_t rowTop = top + 80 + 21 * i;
        if (UiRect{left + 10, rowTop, left + 224, rowTop + 16}.Holds(x, y)) return i;
    }
    return -1;
}

void TDask_RcvInvit::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    paint.DrawPicRect(trackPicture, left + 239, top + 85, UiRect{0, 0, 10, 40}, true);
    paint.DrawPicRect(trackPicture, left + 239, top + 125, UiRect{0, 100, 10, 296}, true);
    paint.DrawText(2, left + 22, top + 15, 0, 0x07FF, 0, 224, 24, "成功收到喜帖名单"_gbk, true);
    paint.DrawText(0, left + 64, top + 50, 0, 0xFFE0, 0, 32, 20, "姓名"_gbk, true);
}

void TDask_RcvInvit::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    const int32_t lit = RowAt(manager.pointerX, manager.pointerY);
    for (int32_t i = 0; i < rowsShown; ++i) {
        const int32_t e = firstEntry + i;
        if (e < 0 || e >= entryCount) break;
        const auto at = static_cast<size_t>(e);
        const int32_t y = top + 80 + 21 * i;
        const bool under = i == lit;
        const uint16_t fg = under ? 0xFFE0 : 0xFFFF, bg = under ? 0xF800 : 0;
        paint.DrawText(0, left + 18, y, 0, fg, bg, 128, 20, names[at], !under);
        paint.DrawText(0, left + 170, y, 0, fg, bg, 48, 20, statuses[at], !under);
        // The selected entry is drawn a second time in yellow over its normal text, which leaves
        // the red bar in place when the pointer is on it too.
        if (e == selected) {
            paint.DrawText(0, left + 18, y, 0, 0xFFE0, 0, 128, 20, names[at], true);
            paint.DrawText(0, left + 170, y, 0, 0xFFE0, 0, 48, 20, statuses[at], true);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_RcvInvit::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t row = RowAt(x, y);
    // The selection is kept as an entry index, so it stays with the name while the list scrolls:
    // row 2 with firstEntry 4 selects entry 6. A click outside the rows keeps the earlier
    // selection.
    if (row >= 0) selected = firstEntry + row;
}

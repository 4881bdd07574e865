/*
 * Turns mail messages into records and shows them in a list window and a read window. ShowMailList
 * and ShowMailLetter are the way in: they parse a message body into a TVosk_Mail held by
 * TheMailModule, make the window if there is none, and fill it from that record. The record must
 * be in place before its window is filled, because the windows read it and do not get the data
 * passed to them. Replies from both windows meet in ReplyTo, which prepares the compose window.
 * The window state kept on the pigeon button decides whether a newly arrived list may come to the
 * front.
 */
#include "hud/vosk_mailunit.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "account/valent_notepop.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "hud/vosk_editmailform.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "ui/uipaint.h"
#include "ui/vosk_listbox.h"
#include "ui/vosk_memo.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// Look-alike marks that a name may start or end with (lead byte then trail byte).
constexpr std::array<uint16_t, 60> MailLookAlikes = {
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61,
};

// The mail pictures that carry written words come in two scripts: the simplified display takes the one
// whose name ends in "s". The others (close box, arrows, thumb) serve both.
enum class MailScript : bool { Shared, Written };

int32_t MailPic(const char* name, MailScript script) {
    const bool simplified = script == MailScript::Written && IsSimplifiedChinese(false);
    return Painter().FindPic(simplified ? std::string(name) + "s" : std::string(name));
}

// The callers' handlers capture the window's `this`, so a button must not outlive the window it
// was made for.
Tzor_Button* MailButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic,
                        MailScript script, std::function<void()> onClick) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, y, w, h);
    b->picture = MailPic(pic, script);
    b->SetEnabled(true);
    b->SetVisible(true);
    b->OnClick = std::move(onClick);
    return b;
}

Tzor_Label* MailLabel(Tzor_GrBasic* parent, int32_t x, int32_t y, uint16_t text, uint16_t back) {
    auto* l = new Tzor_Label(parent);
    l->MoveTo(x, y);
    l->SetFontColor(text);
    l->SetBackColor(back);
    l->SetVisible(true);
    return l;
}

// Top line of a memo from its thumb, and the thumb from the top line.
void MemoFromThumb(TVosk_Memo& memo, const Tzor_ScrollButton& thumb, int32_t min, int32_t max) {
    // caretRow counts from topLine, so the two change in opposite directions and their sum, the
    // caret's line in the text, stays the same. With 30 lines, 10 visible, and a thumb at 172
    // between 111 and 233, the top line is 61 * 20 / 122 = 10. The caret's row may end up outside
    // the visible rows.
    const int32_t l = memo.lineCount, v = memo.visibleRows;
    if (v >= l) {
        memo.caretRow += memo.topLine;
        memo.topLine = 0;
        return;
    }
    const int32_t top = (thumb.top - min) * (l - v) / std::max(1, max - min);
    memo.caretRow -= top - memo.topLine;
    memo.topLine = top;
}

void ThumbFromMemo(const TVosk_Memo& memo, Tzor_ScrollButton& thumb, int32_t min, int32_t max, bool resetWhenFits) {
    const int32_t l = memo.lineCount, v = memo.visibleRows;
    if (v >= l) {
        if (resetWhenFits) thumb.top = min;
        return;
    }
    thumb.top = min + memo.topLine * (max - min) / (l - v);
}

void MemoStep(TVosk_Memo& memo, int32_t by) {
    // Only the sign of `by` counts: each call moves one line at most, and the caret's row moves
    // the other way to stay on its line of text.
    if (by < 0 && memo.topLine > 0) --memo.topLine, ++memo.caretRow;
    if (by > 0 && memo.topLine < memo.lineCount - memo.visibleRows) ++memo.topLine, --memo.caretRow;
}

// The reply to a letter of the list or of the read window, by its sender and title.
void ReplyTo(const std::string& sender, const std::string& title, bool fromRead) {
    // Only a reply from the read window can become a confession; the same title answered from the
    // list takes the ordinary road below. The test looks at the start of the title, so further
    // text after these words does not matter.
    const std::string confessionTitle = "情人节告白信"_gbk;
    if (fromRead && title.compare(0, confessionTitle.size(), confessionTitle) == 0) {
        TheConfessionBoardLists().roster.clear();
        if (auto* out = find<Tzor_MsgSender>()) out->SendMailRequest(1);
        TVosk_EditMailForm& w = TVosk_EditMailForm::Open(MailKind::Confession);
        w.receiver->SetText(sender);
        w.receiver->Layout();
        // Receiver and title are both locked, which leaves the body as the part to write; that is
        // why the focus goes to the text.
        w.receiver->editable = false;
        w.title->SetText(ReplyTitle(title));
        w.title->editable = false;
        if (auto* read = find<TVosk_ReadMailForm>()) read->CloseWindow();
        the<Tzor_MenuHandler>().SetFocus(w.text);
        return;
    }
    // A service-centre letter open in the window becomes this reply; the flag is raised again only
    // for a sender of the service centre.
    TVosk_EditMailForm& w = OpenPlayersLetter();
    w.text->Clear();
    // This has to come after OpenPlayersLetter, which puts the service flag down; raised earlier,
    // the flag would be lost.
    if (IsServiceSender(sender))
        if (auto* panel = find<Tzor_CommandForm>()) panel->serviceMail = 1;
    w.receiver->SetText(sender);
    w.title->SetText(ReplyTitle(title));
    w.title->Layout();
    if (fromRead) {
        if (auto* read = find<TVosk_ReadMailForm>()) read->CloseWindow();
        the<Tzor_MenuHandler>().SetFocus(w.text);
    } else {
        the<Tzor_MenuHandler>().SetFocus(w.receiver);
    }
}

}  // namespace

// ---- records --------------------------------------------------------------------------------------------

void TVosk_Mail::Clear() {
    Senders.clear();
    Titles.clear();
    Bodies.clear();
    ReadFlags.clear();
    Count = 0;
}

void TVosk_Mail::Delete(int32_t index) {
    if (index < 0 || index >= Count) return;
    // The size test lets an array that is shorter than Count pass without an erase; the resizes
    // below then bring the arrays back to one length.
    auto drop = [index](auto& v) {
        if (static_cast<size_t>(index) < v.size()) v.erase(v.begin() + index);
    };
    drop(Senders);
    drop(Titles);
    drop(ReadFlags);
    --Count;
    Senders.resize(static_cast<size_t>(Count));
    Titles.resize(static_cast<size_t>(Count));
    ReadFlags.resize(static_cast<size_t>(Count));
    // Bodies is only trimmed and never padded: entries made by AddListEntry have no body, so on
    // the list record it stays empty.
    Bodies.resize(std::min(Bodies.size(), static_cast<size_t>(Count)));
}

// An entry is a length byte L, L bytes of sender, a read flag and 30 bytes of title, L + 32 in
// all; a sender of 4 bytes makes 36. The lengths are cut to what remains, so a short entry gives
// shorter texts instead of an error. The body must not be empty, as the length byte is read
// without a test.
void TVosk_Mail::AddListEntry(std::string& body) {
    bytes::Cursor in(body);
    const size_t l = in.U8();
    const std::string sender(in.Bytes(std::min(l, in.Remaining())));
    // An entry cut off before its flag counts as unread.
    const uint8_t flag = in.Remaining() ? in.U8() : 0;
    const std::string title(in.Bytes(std::min(TitleBytes, in.Remaining())));
    Senders.push_back(sender);
    Titles.push_back(title);
    ReadFlags.push_back(flag);
    ++Count;
    // At least one byte goes from a body that is not empty, so the loop in ShowMailList comes to
    // an end even on a cut entry.
    body.erase(0, std::min(body.size(), l + 32));
    // ShowMailList may return without calling Fill, and then this is what tells the pigeon about
    // unread mail. It only lowers allRead; Fill is what raises it.
    if (flag == 0)
        if (Tzor_BirdButton* pigeon = MailPigeon()) pigeon->allRead = 0;
}

// An entry is L, the sender, M, then M bytes of title and text, L + 2 + M in all. With L = 4 and M
// = 50 the text has 20 bytes and 56 bytes are removed. Everything is read and checked before the
// first push_back, so a throw leaves both the record and the body unchanged.
void TVosk_Mail::AddContent(std::string& body) {
    bytes::Cursor in(body);
    const size_t l = in.U8();
    const std::string sender(in.Bytes(l));
    const size_t m = in.U8();
    in.Require();
    // Must stand before the subtraction below: M - TitleBytes is unsigned and would wrap to a huge
    // length for M below 30.
    if (m < TitleBytes) throw RangeError("letter shorter than its title");
    const std::string title(in.Bytes(TitleBytes));
    const std::string text(in.Bytes(m - TitleBytes));
    in.Require();
    Senders.push_back(sender);
    Titles.push_back(title);
    Bodies.push_back(text);
    ReadFlags.push_back(1);
    ++Count;
    body.erase(0, l + 2 + m);
    if (auto* read = find<TVosk_ReadMailForm>()) {
        read->titleLabel->SetCaption(title);
        read->senderLabel->SetCaption(CleanSenderName(sender));
    }
}

// The records live here and not in the windows because a message is parsed before its window
// exists. Each window's destructor resets its own record, so pointers and references into a record
// must not be kept past that.
MailModule& TheMailModule() {
    static MailModule module;
    return module;
}

Tzor_BirdButton* MailPigeon() {
    auto* panel = find<Tzor_ControlForm>();
    return panel ? panel->pigeon : nullptr;
}

void SetMailWindowState(uint8_t state) {
    if (Tzor_BirdButton* pigeon = MailPigeon()) pigeon->mailWindowState = state;
}

// Without a control panel the state reads 0, so ShowMailList then goes on to show the list window.
uint8_t MailWindowState() {
    const Tzor_BirdButton* pigeon = MailPigeon();
    return pigeon ? pigeon->mailWindowState : 0;
}

// 3 bytes for "Re:" and 27 for the title fill the 30 bytes of a mail title exactly. A title that
// already starts with "Re:" gets another one.
std::string ReplyTitle(const std::string& title) { return "Re:" + CutGbkWhole(title, 27); }

// The words may stand anywhere in the name.
bool IsServiceSender(const std::string& sender) { return sender.find("客服中心"_gbk) != std::string::npos; }

// The name is walked from the front because a trail byte can look like a single-byte character: in
// A2 20 the 20 belongs to the pair and is no blank. Only the first and last characters are
// changed, one byte for one byte, so the length stays the same. A name of one character is both
// first and last.
std::string CleanSenderName(const std::string& name) {
    std::string out = name;
    const size_t n = name.size();
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<uint8_t>(name[i]);
        const bool first = i == 0;
        if (b >= 0x80) {
            // A name that ends in the middle of a pair comes back empty as a whole, however many
            // good characters stand before it.
            if (i + 1 >= n) return {};
            const bool last = i + 2 == n;
            if (first || last) {
                const uint16_t code = static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(name[i + 1]));
                if (std::find(MailLookAlikes.begin(), MailLookAlikes.end(), code) != MailLookAlikes.end()) {
                    out[i] = static_cast<char>(0xA1);
                    out[i + 1] = static_cast<char>(0xB7);
                }
            }
            i += 2;
        } else {
            if ((first || i + 1 == n) && (b == 0 || b == 0x20)) out[i] = 0x0A;
            ++i;
        }
    }
    return out;
}

// ---- list window ----------------------------------------------------------------------------------------

TVosk_ListMailForm::TVosk_ListMailForm() {
    SetBounds(300, 60, 323, 186);
    background = MailPic("bok015", MailScript::Written);
    countLabel = MailLabel(this, 77, 29, 0xF800, 0);
    unreadLabel = MailLabel(this, 77, 59, 0xF800, 0);
    MailButton(this, 375, 20, 16, 16, "cls002", MailScript::Shared, [this] { CloseWindow(); });
    MailButton(this, 180, 315, 48, 20, "bok010", MailScript::Written, [this] { DeleteMarked(); });
    MailButton(this, 109, 315, 48, 20, "bok009", MailScript::Written, [this] { ReplySelected(); });
    MailButton(this, 251, 315, 48, 20, "bok011", MailScript::Written, [this] { WriteNew(); });
    rows = new TVosk_ListBox(this);
    rows->SetBounds(39, 116, 323, 186);
    rows->SetFontColor(0xFFFF);
    rows->SetAutoSize(false);
    rows->visibleRows = VisibleRows;
    rows->SetEnabled(true);
    rows->SetVisible(true);
    MailButton(this, 362, 113, 12, 12, "bok003", MailScript::Shared, [this] { ScrollBy(-1); });
    MailButton(this, 362, 292, 12, 12, "bok004", MailScript::Shared, [this] { ScrollBy(1); });
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 364, 116, 10, 10, ThumbMin, ThumbMax, "bok005");
    thumb->OnMove = [this] {
        const auto r = static_cast<int32_t>(rows->lines.size());
        // With 20 rows, 12 lie outside the view; a thumb at 203 gives 77 * 12 / 154 = 6 as the
        // first row. Eight rows or fewer always start at 0, which also keeps the factor from going
        // negative.
        rows->firstVisible = VisibleRows < r ? (thumb->top - ThumbMin) * (r - VisibleRows) / (ThumbMax - ThumbMin) : 0;
    };
    // On release the thumb jumps to the exact place of the row that the drag was rounded down to.
    thumb->OnRelease = [this] { PlaceThumb(); };
    SetEnabled(true);
    SetVisible(true);
}

TVosk_ListMailForm::~TVosk_ListMailForm() {
    forget<TVosk_ListMailForm>(this);
    TheMailModule().listRecord.reset();
}

// Rebuilds the rows from the list record and drops selection, marks and scroll position. Row i,
// mark i and record entry i belong together; DeleteMarked and ReplySelected use the row's index on
// the record, so rows must not be sorted or left out here.
void TVosk_ListMailForm::Fill() {
    rows->Clear();
    rows->marks.clear();
    rows->selected = -1;
    rows->firstVisible = 0;
    unread = 0;
    Tzor_BirdButton* pigeon = MailPigeon();
    // Starts as all read and falls at the first unread entry, so an empty or absent record leaves
    // the pigeon at all read.
    if (pigeon) pigeon->allRead = 1;
    const TVosk_Mail* record = TheMailModule().listRecord.get();
    const int32_t count = record ? record->Count : 0;
    for (int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        const bool read = record->ReadFlags[k] != 0;
        if (!read) {
            ++unread;
            if (pigeon) pigeon->allRead = 0;
        }
        rows->AddLine(" " + (read ? "已读"_gbk : "未读"_gbk) + " " + CutGbkWhole(record->Titles[k], 22) + "   " +
                      CutGbkWhole(record->Senders[k], 20));
        rows->marks.push_back("0");
    }
    countLabel->SetCaption(std::to_string(count));
    unreadLabel->SetCaption(std::to_string(unread));
    PlaceThumb();
}

void TVosk_ListMailForm::DeleteMarked() {
    std::vector<uint8_t> marked;
    // The positions are sent as single bytes, so the scan ends at row 255; a mark further down is
    // not collected.
    for (size_t i = 0; i < rows->marks.size() && i <= 0xFF; ++i)
        if (rows->marks[i] == "1") marked.push_back(static_cast<uint8_t>(i));
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMailMarks(marked);
    TVosk_Mail* record = TheMailModule().listRecord.get();
    // Back to front, so that the positions still to come stay right: with rows 1 and 3 marked,
    // erasing 1 first would move row 3 to place 2.
    for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
        rows->marks.erase(rows->marks.begin() + *it);
        if (record) record->Delete(*it);
    }
    Fill();
}

void TVosk_ListMailForm::ReplySelected() {
    const TVosk_Mail* record = TheMailModule().listRecord.get();
    const int32_t i = rows->selected;
    // selected is -1 after each Fill until a row is chosen, and an index past the record must not
    // reach the arrays.
    if (!record || i < 0 || i >= record->Count) return;
    ReplyTo(record->Senders[static_cast<size_t>(i)], record->Titles[static_cast<size_t>(i)], false);
}

void TVosk_ListMailForm::WriteNew() {
    TVosk_EditMailForm& w = OpenPlayersLetter();
    // OpenPlayersLetter may hand back a window that is already open, so what was typed there is
    // cleared to get a blank letter.
    w.text->Clear();
    w.receiver->Clear();
    w.title->Clear();
    w.title->Layout();
    the<Tzor_MenuHandler>().SetFocus(w.receiver);
}

void TVosk_ListMailForm::CloseWindow() {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetFormVisible(this, false);
    forget<TVosk_ListMailForm>(this);
    // Queued and not deleted on the spot: this runs inside the click handler of one of the
    // window's own buttons, which must still exist when the handler returns.
    manager.QueueFree(this);
    SetMailWindowState(0);
}

void TVosk_ListMailForm::ScrollBy(int32_t by) {
    const auto r = static_cast<int32_t>(rows->lines.size());
    // One row per call, whatever the size of `by`. With fewer than eight rows r - VisibleRows is
    // negative and the second test fails, so the first row stays 0.
    if (by < 0 && rows->firstVisible > 0) --rows->firstVisible;
    if (by > 0 && rows->firstVisible < r - VisibleRows) ++rows->firstVisible;
    PlaceThumb();
}

void TVosk_ListMailForm::PlaceThumb() {
    const auto r = static_cast<int32_t>(rows->lines.size());
    // Exactly eight rows would make the divisor below zero. For 20 rows with row 6 first, the
    // thumb goes to 126 + 6 * 154 / 12 = 203.
    if (VisibleRows >= r) return;
    thumb->top = ThumbMin + rows->firstVisible * (ThumbMax - ThumbMin) / (r - VisibleRows);
}

void TVosk_ListMailForm::Draw() { Painter().DrawPic(background, left, top, true); }

void TVosk_ListMailForm::Update(Tzor_MenuHandler& manager) { Tzor_Form::Update(manager); }

// ---- read window ----------------------------------------------------------------------------------------

TVosk_ReadMailForm::TVosk_ReadMailForm() {
    const TVosk_Mail* record = TheMailModule().readRecord.get();
    // ShowMailLetter stores the record before it makes the window, so this holds on that road. A
    // constructor that throws runs no destructor, so the record is not reset in that case.
    if (!record || record->Count < 1) throw std::logic_error("read window without a letter");
    SetBounds(200, 60, 274, 315);
    background = MailPic("bok006", MailScript::Written);
    auto* picture = new TVosk_Image(this);
    picture->SetBounds(27, 30, 80, 52);
    picture->picture = MailPic("bok008", MailScript::Written);
    picture->SetVisible(true);
    senderLabel = MailLabel(this, 91, 31, 0xFFFF, 0x001F);
    titleLabel = MailLabel(this, 91, 63, 0x001F, 0);
    for (Tzor_Label* l : {senderLabel, titleLabel}) {
        l->SetAutoSize(false);
        l->SetBounds(l->left, l->top, 155, 20);
        l->textStyle = 1;
    }
    MailButton(this, 79, 267, 48, 20, "bok001", MailScript::Written, [this] { Reply(); })->SetFontColor(0xFFE0);
    MailButton(this, 148, 267, 48, 20, "bok002", MailScript::Written, [this] { CloseWindow(); })->SetFontColor(0xFFE0);
    text = new TVosk_Memo(this);
    text->SetBounds(32, 101, 201, 153);
    text->readOnly = true;
    text->SetVisible(true);
    text->SetEnabled(true);
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 235, 111, 12, 12, ThumbMin, ThumbMax, "scr005");
    thumb->OnMove = [this] { MemoFromThumb(*text, *thumb, ThumbMin, ThumbMax); };
    thumb->OnRelease = [this] { PlaceThumb(); };
    MailButton(this, 234, 99, 12, 12, "bok003", MailScript::Shared, [this] { ScrollBy(-1); });
    MailButton(this, 234, 245, 12, 12, "bok004", MailScript::Shared, [this] { ScrollBy(1); });
    SetEnabled(true);
    SetVisible(true);
    // Only the two captions are set here; the body text comes with ShowEntry, which has to follow
    // the construction.
    senderLabel->SetCaption(CleanSenderName(record->Senders[0]));
    titleLabel->SetCaption(record->Titles[0]);
}

TVosk_ReadMailForm::~TVosk_ReadMailForm() {
    forget<TVosk_ReadMailForm>(this);
    TheMailModule().readRecord.reset();
}

void TVosk_ReadMailForm::ShowEntry() {
    const TVosk_Mail* record = TheMailModule().readRecord.get();
    if (!record || record->Count < 1) return;
    senderLabel->SetCaption(CleanSenderName(record->Senders[0]));
    titleLabel->SetCaption(record->Titles[0]);
    // Bodies[0] exists because the read record is filled by AddContent, which stores a body with
    // each entry; a record made by AddListEntry would have none. The thumb is placed after the
    // text, since its position depends on the line count.
    text->SetText(record->Bodies[0]);
    PlaceThumb();
}

void TVosk_ReadMailForm::Reply() {
    const TVosk_Mail* record = TheMailModule().readRecord.get();
    if (!record || record->Count < 1) return;
    // Copies: closing the window frees the record.
    const std::string sender = record->Senders[0], title = record->Titles[0];
    ReplyTo(sender, title, true);
}

void TVosk_ReadMailForm::CloseWindow() {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetFormVisible(this, false);
    forget<TVosk_ReadMailForm>(this);
    manager.QueueFree(this);
}

void TVosk_ReadMailForm::ScrollBy(int32_t by) {
    MemoStep(*text, by);
    PlaceThumb();
}

void TVosk_ReadMailForm::PlaceThumb() { ThumbFromMemo(*text, *thumb, ThumbMin, ThumbMax, false); }

void TVosk_ReadMailForm::Draw() { Painter().DrawPic(background, left, top, true); }

void TVosk_ReadMailForm::Update(Tzor_MenuHandler& manager) { Tzor_Form::Update(manager); }

// ---- the handlers' side ---------------------------------------------------------------------------------

void ShowMailList(const std::string& body) {
    MailModule& m = TheMailModule();
    if (!m.listRecord) m.listRecord = std::make_unique<TVosk_Mail>();
    // Each message replaces the whole list. An empty body is valid here and gives a list with no
    // entries, unlike in ShowMailLetter.
    m.listRecord->Clear();
    std::string rest = body;
    while (!rest.empty()) m.listRecord->AddListEntry(rest);
    const uint8_t state = MailWindowState();
    // While a letter is being read (2) or written (3), only the record and the pigeon's unread
    // sign change; the list window is not filled and takes no focus.
    if (state == 2 || state == 3) return;
    auto* w = find<TVosk_ListMailForm>();
    if (!w) {
        w = new TVosk_ListMailForm;
        adopt<TVosk_ListMailForm>(w);
        the<Tzor_MenuHandler>().AddForm(w);
    }
    w->Fill();
    the<Tzor_MenuHandler>().SetFocus(w);
    SetMailWindowState(1);
}

void ShowMailLetter(const std::string& body) {
    // Read whole before anything changes: a bad letter leaves the open window as it was.
    auto fresh = std::make_unique<TVosk_Mail>();
    std::string rest = body;
    // Without this test an empty body would skip the loop and store a record with no letter, for
    // which the window's constructor throws logic_error.
    if (rest.empty()) throw RangeError("letter without an entry");
    while (!rest.empty()) fresh->AddContent(rest);
    MailModule& m = TheMailModule();
    // The record goes in before the window is made, because the constructor reads entry 0 from it.
    // If the body held several letters, the window still shows the first.
    m.readRecord = std::move(fresh);
    auto* w = find<TVosk_ReadMailForm>();
    if (!w) {
        w = new TVosk_ReadMailForm;
        adopt<TVosk_ReadMailForm>(w);
        the<Tzor_MenuHandler>().AddForm(w);
    }
    w->ShowEntry();
    the<Tzor_MenuHandler>().SetFocus(w);
    SetMailWindowState(2);
}

/*
 * Shows a sect's notes and lets the master change them, with a small editor window for the bodies.
 * Open parses the received block into titles and bodies and keeps the raw block as the reference.
 * Edits change the two lists and the display copies made from them, and Close compares the lists
 * with the reference and sends what differs. The notes window creates and owns the editor, while
 * the editor finds the notes window by type when it hands a body back. After the editor or the
 * delete question, Resume makes the notes window modal again.
 */
#include "society/windows/dask_myfactionrecord.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "ui/dask_memo.h"
#include "ui/gbk_chars.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// Leading and trailing blanks and control characters off.
std::string_view TrimControls(std::string_view s) {
    while (!s.empty() && static_cast<uint8_t>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<uint8_t>(s.back()) <= 32) s.remove_suffix(1);
    // The comparisons above are made on unsigned bytes. A GBK character starts at 0x81 or higher,
    // so as a signed char it would be negative, count as a control character and be cut off.
    return s;
}

// The title takes a fixed 16 bytes in front of the body, so "abc" becomes three letters and 13
// blanks. LoadNotes trims the blanks off again, and BuildChanges needs them back to compare with
// the received text.
std::string PaddedTitle(const std::string& title) {
    std::string t = title;
    if (t.size() < TDask_MyFactionRecord::TitleBytes) t.resize(TDask_MyFactionRecord::TitleBytes, ' ');
    return t;
}

constexpr int32_t MemoLine = 29;  // a memo line holds 29 bytes, or 30 when a character straddles

// Draws text with settings shared by both passes. A back colour left at 0 makes the last DrawText
// argument true; highlighted entries pass a colour and make it false.
void Dt(int32_t x, int32_t y, uint16_t colour, int32_t wrap, std::string_view text, uint16_t back = 0) {
    Painter().DrawText(0, x, y, 0, colour, back, wrap, 20, text, back == 0);
}

}  // namespace

// ---- the body editor ----------------------------------------------------------------------------------

TDask_EditMemo::TDask_EditMemo() {
    SetBounds(380, 200, 353, 217);
    backPicture = Painter().FindPic("amuse21");
    framePicture = Painter().FindPic("amuse22");
    okButton = MakeHudButton(this, 118, 170, 48, 20, "yes001", [this] { Confirm(); });
    cancelButton = MakeHudButton(this, 187, 170, 48, 20, "yes002", [this] { Cancel(); });
    // The memo is a window of its own as well, so that it takes the keys while it has the focus.
    memo = new TDask_Memo(this);
    memo->SetBounds(56, 57, 265, 102);
    memo->SetMaxLength(static_cast<int32_t>(BodyBytes));
    memo->visible = memo->enabled = true;
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(memo);
}

// The constructor registered the memo with the menu handler as a form of its own, so it has to be
// taken off there as well, apart from the editor.
TDask_EditMemo::~TDask_EditMemo() {
    if (auto* m = find<Tzor_MenuHandler>()) m->RemoveForm(memo);
}

// Splits the body into memo lines. A body of up to 30 bytes stays one line; 100 single-byte
// characters become 29, 29, 29 and 13, because cutting goes on until fewer than 30 bytes remain.
void TDask_EditMemo::Load(const std::string& text) {
    visible = true;
    auto* m = find<Tzor_MenuHandler>();
    if (m) {
        // The keys go to the memo, but the modal window is the editor around it, so that its two
        // buttons stay within the modal form.
        m->SetFocus(memo);
        m->SetModal(true, this);
    }
    memo->topLine = 0;
    memo->lines.clear();
    std::string_view rest = text;
    if (rest.size() > static_cast<size_t>(MemoLine + 1))
        while (rest.size() >= static_cast<size_t>(MemoLine + 1)) {
            const auto end = static_cast<size_t>(gbkchars::PieceEnd(rest, 0, MemoLine));
            memo->lines.emplace_back(rest.substr(0, end));
            rest.remove_prefix(end);
        }
    // Taken before the last piece is added, so it is that piece's index. EditedText reads this
    // line from currentLine instead of the stored lines.
    memo->currentIndex = static_cast<int32_t>(memo->lines.size());
    memo->lines.emplace_back(rest);
    memo->SetText(rest);
}

std::string TDask_EditMemo::EditedText() const {
    std::string text;
    for (size_t i = 0; i < memo->lines.size(); ++i) {
        // The line being typed may be ahead of the stored copy.
        const std::string& line = static_cast<int32_t>(i) == memo->currentIndex ? memo->currentLine : memo->lines[i];
        text += TrimControls(line);
    }
    // The cut falls on a whole character, so a two-byte character that would straddle byte 100 is
    // dropped rather than halved.
    return CutGbkWhole(text, BodyBytes);
}

// Stores the text in the notes window's lists, not on the server; the sending waits for the notes
// window's Close.
void TDask_EditMemo::Confirm() {
    const std::string body = EditedText();
    SetVisible(false);
    if (auto* notes = find<TDask_MyFactionRecord>()) {
        notes->SetCurrentBody(body);
        notes->Resume();
    }
}

void TDask_EditMemo::Cancel() {
    SetVisible(false);
    if (auto* notes = find<TDask_MyFactionRecord>()) notes->Resume();
}

// Keeps the grip point relative to the window's corner. MouseDrag subtracts it, so the window
// follows the pointer without jumping to it.
void TDask_EditMemo::MouseDown(uint8_t, int32_t x, int32_t y) {
    dragging = true;
    dragX = x - left;
    dragY = y - top;
}

void TDask_EditMemo::MouseDrag(uint8_t, int32_t x, int32_t y) {
    if (!dragging) return;
    SetLeft(x - dragX);
    SetTop(y - dragY);
}

// Ends the drag and pulls a window back that was dropped off the screen, leaving 20 pixels to
// grab: left 900 becomes 780, and left -400 becomes 20 - 353 = -333.
void TDask_EditMemo::MouseUp(uint8_t, int32_t, int32_t) {
    dragging = false;
    if (left >= 800) left = 780;
    else if (left <= -width) left = 20 - width;
    if (top >= 600) top = 580;
    else if (top < -height) top = 20 - height;
}

void TDask_EditMemo::Draw() {
    Painter().DrawPic(backPicture, left, top, true);
    Painter().DrawPic(framePicture, left + 46, top + 50, true);
}

// ---- the notes window ----------------------------------------------------------------------------------

const std::string& TDask_MyFactionRecord::Placeholder() {
    static const std::string text = "新记事"_gbk;
    return text;
}

// Cuts a body for the four display lines. A body of exactly 32 bytes stays on one line, but after
// a first cut a rest of 32 is cut again. 100 single-byte characters give 31, 31, 31 and 7.
std::array<std::string, TDask_MyFactionRecord::BodyLines> TDask_MyFactionRecord::CutBodyLines(std::string_view body) {
    std::array<std::string, BodyLines> out;
    size_t line = 0;
    for (bool first = true; line + 1 < out.size() && (first ? body.size() > 32 : body.size() >= 32); first = false) {
        const auto end = static_cast<size_t>(gbkchars::PieceEnd(body, 0, 31));
        out[line++] = std::string(body.substr(0, end));
        body.remove_prefix(end);
    }
    // At most three pieces are cut above, so this index stays within the array and the fourth line
    // takes whatever is left, however long.
    out[line] = std::string(body);
    return out;
}

TDask_MyFactionRecord::TDask_MyFactionRecord() {
    SetBounds(125, 80, 599, 422);
    backPicture = Painter().FindPic("merc02");
    panelPicture = Painter().FindPic("teach04");
    buttonPicture = Painter().FindPic("myteam06");
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 560, 27, 16, 16, "cls002", [] {
        if (auto* w = find<TDask_MyFactionRecord>()) w->Close();
    });
    scrollBar = new TDask_ScrollBar(this);
    scrollBar->SetBounds(516, 88, 25, 240);
    scrollBar->SetUpButtonPicture("scr001");
    scrollBar->SetDownButtonPicture("scr002");
    scrollBar->SetThumbPicture("scr003");
    scrollBar->SetVisible(true);
}

// The editor is not a child of this window, so it is unregistered from the menu handler before it
// is deleted; otherwise the handler would keep a pointer to a freed form.
TDask_MyFactionRecord::~TDask_MyFactionRecord() {
    if (editor) {
        if (auto* m = find<Tzor_MenuHandler>()) m->RemoveForm(editor);
        delete std::exchange(editor, nullptr);
    }
    forget<TDask_MyFactionRecord>(this);
}

// The scroll bar is sized and the window shown after LoadNotes has accepted the block, so a
// refused block leaves the window hidden.
bool TDask_MyFactionRecord::Open(std::string_view payload, bool isMaster) {
    master = isMaster;
    if (!LoadNotes(payload)) return false;
    scrollBar->SetItemCount(static_cast<int32_t>(titles.size()));
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
    return true;
}

// Reads fifteen entries of 117 bytes: a length byte, then up to 116 bytes of text. Note 2 starts
// at byte 234. An empty payload is valid and means fifteen empty slots; any other payload under
// 1755 bytes is refused.
bool TDask_MyFactionRecord::LoadNotes(std::string_view payload) {
    // Filled apart from the members and moved in at the end, so a bad entry halfway leaves the
    // earlier titles, bodies and reference untouched.
    std::vector<std::string> t, b;
    if (payload.empty()) {
        // A zero length byte in each entry makes ReferenceText return an empty text, so any note
        // that gets a title will count as changed.
        reference.assign(BlockBytes, '\0');
        t.assign(Notes, Placeholder());
        b.assign(Notes, std::string());
    } else {
        if (payload.size() < BlockBytes) return false;
        for (int32_t n = 0; n < Notes; ++n) {
            bytes::Cursor in(payload, static_cast<size_t>(n) * EntryBytes);
            const uint8_t length = in.U8();
            if (length > MaxText) return false;
            const std::string_view text = in.Bytes(length);
            // Trimming affects the title alone. The body is still taken from byte 16 of the
            // untrimmed text, so a length of 50 gives a title field of 16 and a body of 34.
            const std::string_view title = TrimControls(text.substr(0, std::min(text.size(), TitleBytes)));
            // A blank title marks an empty slot, and any body bytes behind it are dropped.
            if (title.empty()) {
                t.push_back(Placeholder());
                b.emplace_back();
            } else {
                t.emplace_back(title);
                b.emplace_back(text.size() > TitleBytes ? text.substr(TitleBytes) : std::string_view());
            }
        }
        reference.assign(payload.substr(0, BlockBytes));
    }
    titles = std::move(t);
    bodies = std::move(b);
    SelectNote(0);
    return true;
}

void TDask_MyFactionRecord::SetBodyLines(std::string_view body) { bodyLines = CutBodyLines(body); }

// Copies the note into currentTitle and bodyLines, which Draw shows. After titles or bodies
// change, it has to run again for the same index to refresh them.
void TDask_MyFactionRecord::SelectNote(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(titles.size())) return;
    currentNote = index;
    currentTitle = titles[static_cast<size_t>(index)];
    SetBodyLines(bodies[static_cast<size_t>(index)]);
}

void TDask_MyFactionRecord::Resume() {
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, this);
}

// The clickable area of a visible row, in screen coordinates. It allows 8 pixels per byte and 5
// more: a 6-byte title spans left + 365 to left + 418. A row past the end of the list gets length
// 0 instead of reading outside titles.
UiRect TDask_MyFactionRecord::RowRect(int32_t row) const {
    const int32_t index = scrollBar->firstRow + row;
    const int32_t length =
        index >= 0 && index < static_cast<int32_t>(titles.size()) ? static_cast<int32_t>(titles[static_cast<size_t>(index)].size()) : 0;
    return {left + 365, top + 110 + 20 * row, left + 370 + 8 * length, top + 126 + 20 * row};
}

// Every member can pick a note, so the rows are tested before the master check; the two button
// areas below answer the master alone.
void TDask_MyFactionRecord::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t r = 0; r < scrollBar->rowsShown; ++r) {
        const int32_t index = scrollBar->firstRow + r;
        if (index >= static_cast<int32_t>(titles.size())) break;
        if (RowRect(r).Holds(x, y)) return SelectNote(index);
    }
    if (!master) return;
    const int32_t rx = x - left, ry = y - top;
    if (UiRect{363, 355, 427, 371}.Holds(rx, ry)) return EditClick();
    if (UiRect{457, 355, 521, 371}.Holds(rx, ry)) return DeleteClick();
}

void TDask_MyFactionRecord::EditClick() {
    if (!master) return;
    // A slot still showing the placeholder needs a title first, and OnTitleEntered then goes on to
    // the body. An existing title is not asked for again.
    if (currentTitle != Placeholder()) return EditBody();
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskText("请输入记事的标题"_gbk, [](bool ok, const std::string& text) {
            if (auto* w = find<TDask_MyFactionRecord>()) w->OnTitleEntered(ok, text);
        });
}

void TDask_MyFactionRecord::DeleteClick() {
    if (!master || currentTitle == Placeholder()) return;
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(0, "确定要删除"_gbk + currentTitle + "标题"_gbk, [](bool ok, int32_t) {
            if (auto* w = find<TDask_MyFactionRecord>()) w->OnDeleteAnswer(ok);
        });
}

void TDask_MyFactionRecord::OnTitleEntered(bool ok, const std::string& text) {
    if (!ok) return Resume();
    // The shared input takes 16 bytes; a longer answer still never outgrows its field.
    const std::string title = CutGbkWhole(TrimControls(text), TitleBytes);
    if (title.empty() || title == Placeholder()) return;
    // The title is stored before the editor opens, so cancelling the editor keeps the new title
    // and leaves the body as it was.
    titles[static_cast<size_t>(currentNote)] = title;
    currentTitle = title;
    EditBody();
}

void TDask_MyFactionRecord::EditBody() {
    // Made on first use and then reused for the window's lifetime; Load replaces the text of the
    // previous note each time.
    if (!editor) {
        editor = new TDask_EditMemo;
        if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(editor);
    }
    editor->Load(bodies[static_cast<size_t>(currentNote)]);
}

void TDask_MyFactionRecord::SetCurrentBody(const std::string& body) {
    bodies[static_cast<size_t>(currentNote)] = CutGbkWhole(body, TDask_EditMemo::BodyBytes);
    SetBodyLines(bodies[static_cast<size_t>(currentNote)]);
}

void TDask_MyFactionRecord::OnDeleteAnswer(bool ok) {
    if (ok) {
        titles[static_cast<size_t>(currentNote)] = Placeholder();
        bodies[static_cast<size_t>(currentNote)].clear();
        // Selecting the same note again copies the placeholder and the empty body into the display
        // fields.
        SelectNote(currentNote);
    }
    Resume();
}

// The text of an entry as received. Both the length byte and the end of the block limit the read,
// so a short or empty reference gives a shorter or empty text.
std::string TDask_MyFactionRecord::ReferenceText(int32_t index) const {
    const size_t at = static_cast<size_t>(index) * EntryBytes;
    if (at >= reference.size()) return {};
    const size_t length = std::min<size_t>(static_cast<uint8_t>(reference[at]), MaxText);
    return reference.substr(at + 1, std::min(length, reference.size() - at - 1));
}

// Builds one record per changed note: the number counted from 1, the length, then the padded title
// and body. A 4-byte title with a 10-byte body has length 26, since the title counts as 16. The
// master's unchanged notes add nothing.
std::string TDask_MyFactionRecord::BuildChanges() const {
    std::string out;
    for (int32_t n = 0; n < static_cast<int32_t>(titles.size()) && n < Notes; ++n) {
        // A deletion changes only the window: the request names no way to delete a note, so a note
        // shown as the placeholder is not sent.
        if (titles[static_cast<size_t>(n)] == Placeholder()) continue;
        const std::string was = ReferenceText(n);
        std::string text = PaddedTitle(titles[static_cast<size_t>(n)]) + bodies[static_cast<size_t>(n)];
        // Keeps the text within an entry's 116 bytes, which also lets its length fit the single
        // byte written below.
        if (text.size() > MaxText) text.resize(MaxText);
        if (text == was) continue;
        bytes::PutU8(out, static_cast<uint8_t>(n + 1));
        bytes::PutU8(out, static_cast<uint8_t>(text.size()));
        out += text;
    }
    return out;
}

void TDask_MyFactionRecord::Close() {
    if (closed_) return;
    // Set before anything else, so a second call neither sends the changes twice nor queues the
    // window twice.
    closed_ = true;
    if (master) {
        const std::string changes = BuildChanges();
        if (!changes.empty())
            if (auto* sender = find<Tzor_MsgSender>()) sender->SendSectCommand(25, changes);
    }
    if (editor) editor->SetVisible(false);
    forget<TDask_MyFactionRecord>(this);
    if (auto* m = find<Tzor_MenuHandler>()) {
        if (editor) m->SetModal(false, editor);
        // The modal state is released for the editor first and then for this window, before the
        // window is queued to be freed.
        m->SetModal(false, this);
        // The editor goes with the window: the destructor unregisters and frees it.
        m->QueueFree(this);
    }
}

void TDask_MyFactionRecord::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(backPicture, left, top, true);
    p.DrawPicRect(panelPicture, left + 71, top + 88, {0, 0, 285, 85}, true);
    p.DrawPicRect(panelPicture, left + 71, top + 173, {0, 6, 285, 85}, true);
    p.DrawPicRect(panelPicture, left + 71, top + 252, {0, 17, 285, 93}, true);
    if (master) {
        p.DrawPicRect(buttonPicture, left + 351, top + 350, {0, 0, 88, 24}, true);
        p.DrawPicRect(buttonPicture, left + 445, top + 350, {0, 0, 88, 24}, true);
        Dt(left + 363, top + 355, 0xFFFF, 150, "掌门编辑"_gbk);
        Dt(left + 457, top + 355, 0xFFFF, 150, "删除记事"_gbk);
    }
    Dt(left + 404, top + 90, 0xFFE0, 150, "记事标题"_gbk);
    p.DrawText(2, left + 236, top + 50, 0, 0xFFFF, 0, 100, 20, "门派记事"_gbk, true);
    Dt(left + 85, top + 100, 0x001F, 150, "标题_"_gbk);
    Dt(left + 85, top + 120, 0x001F, 150, "内容_"_gbk);
    Dt(left + 133, top + 100, 0x0841, 150, currentTitle);
    for (int32_t i = 0; i < BodyLines; ++i) Dt(left + 85, top + 140 + 20 * i, 0x0841, 400, bodyLines[static_cast<size_t>(i)]);
}

// Paints the whole window, then draws highlighted texts over it at the same positions. The button
// areas match those in MouseDown, shifted to screen coordinates, and have to change together with
// them.
void TDask_MyFactionRecord::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const int32_t px = manager.pointerX, py = manager.pointerY;
    if (master) {
        if (UiRect{left + 363, top + 355, left + 427, top + 371}.Holds(px, py))
            Dt(left + 363, top + 355, 0x0841, 150, "掌门编辑"_gbk, 0xFFFF);
        if (UiRect{left + 457, top + 355, left + 521, top + 371}.Holds(px, py))
            Dt(left + 457, top + 355, 0x0841, 150, "删除记事"_gbk, 0xFFFF);
    }
    for (int32_t r = 0; r < scrollBar->rowsShown; ++r) {
        const int32_t index = scrollBar->firstRow + r;
        if (index >= static_cast<int32_t>(titles.size())) break;
        const std::string& title = titles[static_cast<size_t>(index)];
        const bool hovered = RowRect(r).Holds(px, py);
        Dt(left + 365, top + 110 + 20 * r, hovered ? 0xF800 : 0xFFFF, 150, title, hovered ? 0x07E0 : 0);
        // Drawn after the hover colours, so the selected note keeps its own highlight even under
        // the pointer.
        if (index == currentNote) Dt(left + 365, top + 110 + 20 * r, 0x0841, 150, title, 0xFFFF);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

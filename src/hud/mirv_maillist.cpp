/*
 * Keeps copies of sent letters on disk and runs the two modal list windows of the compose form.
 * KeepSavedMail reads the file through ParseSavedMails, adds the letter and writes the whole list
 * back through FormatSavedMails; those two share one record layout and must change together. The
 * saved-mail window takes its rows from the owner form and puts a clicked body into that form's
 * text. The friends picker holds a mark per name and carries each change into the compose module's
 * picked list, from which the receiver line is set again.
 */
#include "hud/mirv_maillist.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/vosk_editmailform.h"
#include "media/zor_tpu_chin.h"
#include "platform/files.h"
#include "ui/uipaint.h"
#include "ui/vosk_memo.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t SmBlock = 256;

// Only the number of digits sets the two names apart: id 1234 gives 0000001234 for the current
// file and 00000001234 for the older one.
std::string SmFileName(int32_t ownId, bool older) {
    char digits[16];
    std::snprintf(digits, sizeof digits, older ? "%.11d" : "%.10d", ownId);
    return std::string("prlfile\\xan") + digits + "_mail.lst";
}

// Writes exactly 256 bytes whatever the text is, since the reader finds records by fixed offsets.
// A 30-byte title becomes the length byte, 30 bytes of text and 225 zeros; text past 255 bytes is
// cut, so its length fits the one byte.
void SmPutBlock(std::string& out, std::string_view text) {
    const size_t n = std::min<size_t>(text.size(), SmBlock - 1);
    out.push_back(static_cast<char>(n));
    out.append(text.substr(0, n));
    out.append(SmBlock - 1 - n, '\0');
}

// Reads block[0] unchecked, so the block must not be empty. The unsigned cast matters where char
// is signed: a length of 200 would turn negative, then huge, and be held to 255.
std::string SmBlockText(std::string_view block) {
    const size_t n = std::min<size_t>(static_cast<uint8_t>(block[0]), SmBlock - 1);
    return std::string(block.substr(1, n));
}

Tzor_Button* SmButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t size, const char* pic,
                      std::function<void()> onClick) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, y, size, size);
    b->picture = Painter().FindPic(pic);
    b->SetEnabled(true);
    b->SetVisible(true);
    b->OnClick = std::move(onClick);
    return b;
}

void SmFrame(Tzor_Form& w) {
    w.SetBounds(290, 85, 260, 350);
    w.SetBorderWidth(8);
    w.UseFrameStyle2();
    w.SetEnabled(true);
    w.SetVisible(true);
}

}  // namespace

// The key is the low byte of 0x5B + 37 * position: 0x80 for the first byte, 0xA5 for the second.
// Positions start over with each body, so a body has to be passed whole and from its start to be
// restored. The length stays the same.
std::string ScrambleMailBody(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t position = i + 1;
        out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) ^ static_cast<uint8_t>(0x5B + 37 * position));
    }
    return out;
}

std::vector<SavedMail> ParseSavedMails(std::string_view file) {
    if (file.size() < 2) throw RangeError("saved mail without a count");
    // Low byte first, as FormatSavedMails writes it.
    const size_t count = static_cast<uint8_t>(file[0]) | static_cast<size_t>(static_cast<uint8_t>(file[1])) << 8;
    if (count > SavedMailLimit) throw RangeError("saved mail count above ten");
    // Tested before a record is cut, so each substr below gets its full 512 bytes: two letters
    // need 1026. Bytes after the last record are ignored.
    if (file.size() < 2 + count * SavedMailRecordBytes) throw RangeError("saved mail shorter than its count");
    std::vector<SavedMail> out;
    for (size_t k = 0; k < count; ++k) {
        const std::string_view record = file.substr(2 + k * SavedMailRecordBytes, SavedMailRecordBytes);
        // The length byte is stored plain, so the body is cut to length first and unscrambled
        // after; the title isn't scrambled at all.
        out.push_back({SmBlockText(record.substr(0, SmBlock)), ScrambleMailBody(SmBlockText(record.substr(SmBlock)))});
    }
    return out;
}

std::string FormatSavedMails(const std::vector<SavedMail>& mails) {
    std::string out;
    // A longer list would keep its first ten, the oldest ones, so a caller that wants the newest
    // must drop from the front beforehand, as KeepSavedMail does.
    const auto count = static_cast<uint16_t>(std::min(mails.size(), SavedMailLimit));
    out.push_back(static_cast<char>(count & 0xFF));
    out.push_back(static_cast<char>(count >> 8));
    for (size_t k = 0; k < count; ++k) {
        SmPutBlock(out, mails[k].title);
        SmPutBlock(out, ScrambleMailBody(mails[k].body.substr(0, SmBlock - 1)));
    }
    return out;
}

std::optional<fs::path> SavedMailPath(const fs::path& root, int32_t ownId, bool older) {
    if (ownId < 0) return std::nullopt;
    return platform::ResolveForWrite(root, SmFileName(ownId, older));
}

bool KeepSavedMail(const fs::path& root, int32_t ownId, const std::string& title, const std::string& body) {
    std::error_code ec;
    // Goes first, so the older file is removed even when the new copy then fails. A failed removal
    // is not reported.
    if (auto older = SavedMailPath(root, ownId, true); older && fs::exists(*older, ec)) fs::remove(*older, ec);
    const auto path = platform::MakeFolders(root, "prlfile") ? SavedMailPath(root, ownId) : std::nullopt;
    if (!path) {
        notices::Notice("存档信件无法保存"_gbk, 0);
        return false;
    }
    std::vector<SavedMail> mails;
    // This call sets ec afresh, so a failed removal above doesn't count as an unreadable file. A
    // file that isn't there leaves ec clear, and the list starts empty.
    const bool present = fs::exists(*path, ec);
    if (present || ec) {
        // A file that cannot be read whole, or that holds no sound list of at most ten copies, keeps
        // the player's earlier copies: it is left as it is and this letter goes without its copy, so
        // one bad local file neither loses the old copies nor stops the mail.
        std::string bytes;
        try {
            // Thrown only to reach the handler below, so a read failure and a malformed list end
            // the same way.
            if (ec || !platform::ReadWholeFile(*path, bytes)) throw InOutError("cannot read the saved mail");
            mails = ParseSavedMails(bytes);
        } catch (const std::exception&) {
            notices::Notice("存档信件已损坏，本信未存档"_gbk, 0);
            return true;
        }
    }
    // Makes room for the new letter: of ten copies the first is erased and nine stay. Without this
    // the letter added at the end would be the one FormatSavedMails cuts.
    if (mails.size() >= SavedMailLimit) mails.erase(mails.begin(), mails.end() - (SavedMailLimit - 1));
    mails.push_back({title, body});
    if (!platform::WriteWholeFile(*path, FormatSavedMails(mails))) {
        notices::Notice("存档信件无法保存"_gbk, 0);
        return false;
    }
    return true;
}

std::vector<SavedMail> LoadSavedMails(const fs::path& root, int32_t ownId) {
    std::error_code ec;
    const auto path = SavedMailPath(root, ownId);
    if (!path || !fs::exists(*path, ec)) return {};
    std::string bytes;
    if (!platform::ReadWholeFile(*path, bytes)) throw InOutError("cannot read the saved mail");
    return ParseSavedMails(bytes);
}

// ---- saved-mail window ----------------------------------------------------------------------------------

Tmirv_MailListForm::Tmirv_MailListForm() {
    SmFrame(*this);
    background = Painter().FindPic("add010");
    track = Painter().FindPic("scr004");
    SmButton(this, 223, 5, 16, "cls002", [this] { CloseWindow(); });
    // At most ten copies and twelve rows: the arrows never move the list.
    SmButton(this, 230, 32, 12, "scr007", {});
    SmButton(this, 230, 318, 12, "scr008", {});
    MakeShownThumb(this, Tzor_ScrollButton::Vertical, 231, 35, 10, 10, 45, 306, "scr005");
}

Tmirv_MailListForm::~Tmirv_MailListForm() { forget<Tmirv_MailListForm>(this); }

// Needs a non-null owner, whose titles are counted at once. The titles are not copied, so the
// window depends on the owner for as long as it is shown. With no titles highest is -1 and the row
// loops do nothing.
void Tmirv_MailListForm::ShowFor(TVosk_EditMailForm* aOwner) {
    owner = aOwner;
    highest = static_cast<int32_t>(owner->savedTitles.size()) - 1;
    rowCount = owner->savedCount;
    topRow = 0;
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetFocus(this);
    manager.SetModal(true, this);
}

// Can run inside the close button's own OnClick, so the window is queued for freeing rather than
// deleted while that call is still going on. The owner's flag is cleared first, which also stops
// Update from drawing.
void Tmirv_MailListForm::CloseWindow() {
    if (owner) owner->savedListOpen = 0;
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetModal(false, this);
    manager.SetFormVisible(this, false);
    forget<Tmirv_MailListForm>(this);
    manager.QueueFree(this);
}

// The hit area follows the title's length at ten pixels a byte: row 2 with a 30-byte title covers
// x 10 to 300 and y 110 to 128. An empty title can't be hit.
int32_t Tmirv_MailListForm::RowAt(int32_t x, int32_t y) const {
    if (!owner) return -1;
    for (int32_t i = topRow; i <= highest && i < 11; ++i) {
        const auto len = static_cast<int32_t>(owner->savedTitles[static_cast<size_t>(i)].size());
        const UiRect r{10, 70 + 20 * i, 10 * len, 88 + 20 * i};
        if (r.Holds(x, y)) return i;
    }
    return -1;
}

void Tmirv_MailListForm::Draw() {
    Painter().DrawPic(background, left, top, true);
    Painter().DrawPic(track, left + 239, top + 43, true);
    Painter().DrawText(2, left + 76, top + 15, 0, 0x07FF, 0, 256, 24, "存档信件"_gbk, true);
}

void Tmirv_MailListForm::Update(Tzor_MenuHandler& manager) {
    if (!visible || !owner || owner->savedListOpen == 0) return;
    Draw();
    // Pointer positions are screen-based while RowAt takes window-relative ones, hence the
    // subtraction.
    const int32_t hover = RowAt(manager.pointerX - left, manager.pointerY - top);
    for (int32_t i = topRow; i <= highest && i < 11; ++i)
        Painter().DrawText(0, left + 10, top + 70 + 20 * i, 0, i == hover ? 0xFFE0 : 0xFFFF, 0, width, 18,
                           owner->savedTitles[static_cast<size_t>(i)], true);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tmirv_MailListForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t row = RowAt(x - left, y - top);
    // Titles and bodies are separate lists on the owner, so a row found among the titles is also
    // checked against the bodies. A click needs the flag to be exactly 1, whereas drawing accepts
    // any value but 0.
    if (row < 0 || !owner || owner->savedListOpen != 1 || static_cast<size_t>(row) >= owner->savedBodies.size()) return;
    owner->text->SetText(owner->savedBodies[static_cast<size_t>(row)]);
}

// ---- friends picker -------------------------------------------------------------------------------------

Tmirv_FriListForm::Tmirv_FriListForm() {
    SmFrame(*this);
    background = Painter().FindPic("add010");
    track = Painter().FindPic("scr004");
    SmButton(this, 223, 5, 16, "cls002", [this] { CloseWindow(); });
    SmButton(this, 230, 60, 12, "scr007", [this] { ScrollBy(-1); });
    SmButton(this, 230, 318, 12, "scr008", [this] { ScrollBy(1); });
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 231, ThumbStart, 10, 10, ThumbStart, ThumbEnd, "scr005");
    thumb->OnMove = [this] {
        // A list that fits has nothing to scroll, so dragging the thumb leaves its top row alone.
        if (rowCount > ShownRows) topRow = thumb->RowAtTop(rowCount, ShownRows);
    };
}

Tmirv_FriListForm::~Tmirv_FriListForm() { forget<Tmirv_FriListForm>(this); }

void Tmirv_FriListForm::Fill(const std::vector<std::string>& friends, uint8_t aAddMode) {
    names = friends;
    marks.assign(names.size(), false);
    addMode = aAddMode;
    rowCount = static_cast<int32_t>(names.size());
    // With topRow at 0, as in a new window, this is the smaller of ShownRows and the number of
    // friends: 5 friends give 5 rows, 40 give 12.
    rowsShown = topRow + ShownRows > rowCount ? rowCount : ShownRows;
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetFocus(this);
    manager.SetModal(true, this);
}

void Tmirv_FriListForm::CloseWindow() {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetModal(false, this);
    manager.SetFormVisible(this, false);
    forget<Tmirv_FriListForm>(this);
    manager.QueueFree(this);
    // The receiver can be typed into again only if it is empty; once it holds names it stays
    // locked.
    if (TVosk_EditMailForm* main = TVosk_EditMailForm::Find(MailKind::Players))
        main->receiver->editable = main->receiver->Text().empty();
}

// Rows are 21 pixels apart but 16 high, so a point in the gap, such as y 98 between rows 0 and 1,
// gives -1.
int32_t Tmirv_FriListForm::RowAt(int32_t x, int32_t y) const {
    int32_t found = -1;
    for (int32_t r = 0; r < rowsShown; ++r)
        if (UiRect{10, 80 + 21 * r, 224, 96 + 21 * r}.Holds(x, y)) found = r;
    return found;
}

// Takes a row of the window, not an index into names: row 3 with topRow 5 is friend 8. The -1 that
// RowAt gives for a miss ends at the first test.
void Tmirv_FriListForm::Pick(int32_t row) {
    const int32_t index = topRow + row;
    if (row < 0 || index < 0 || index >= rowCount) return;
    const auto k = static_cast<size_t>(index);
    selected = index;
    marks[k] = !marks[k];
    std::vector<std::string>& picked = TheComposeModule().picked;
    // With addMode set, marking a friend adds the name and unmarking removes it. With addMode 0
    // the sense turns round: marking takes the name out and unmarking puts it back.
    if (marks[k] == (addMode != 0)) {
        picked.push_back(names[k]);
    } else if (auto it = std::find(picked.begin(), picked.end(), names[k]); it != picked.end()) {
        // The exact name: a longer name that contains it stays picked.
        picked.erase(it);
    }
    if (TVosk_EditMailForm* main = TVosk_EditMailForm::Find(MailKind::Players)) {
        // The receiver line is what the letter is sent to, so it keeps the names as the friends list
        // holds them (GBK, whichever script is displayed): a Big5 reading of GBK bytes would turn
        // 张三 into another name and the letter would go astray.
        main->receiver->SetText(PickedReceiverLine());
    }
}

// Only the sign of `by` counts. With 30 friends topRow stops at 18, so the twelve rows shown never
// run past the list.
void Tmirv_FriListForm::ScrollBy(int32_t by) {
    if (by < 0 && topRow >= 1) --topRow;
    if (by > 0 && topRow < rowCount - ShownRows) ++topRow;
    PlaceThumb();
}

void Tmirv_FriListForm::PlaceThumb() { thumb->top = thumb->TopForRow(topRow, rowCount, ShownRows); }

// Indexes names unchecked; Update tests the row before each call.
void Tmirv_FriListForm::DrawRow(int32_t r, uint16_t colour) {
    const auto k = static_cast<size_t>(topRow + r);
    Painter().DrawText(0, left + 18, top + 80 + 21 * r, 0, colour, 0xF800, 128, 20, names[k], true);
}

void Tmirv_FriListForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(background, left, top, true);
    // The track is drawn in two pieces that meet at 125: its rows 0 to 40, then 100 to 296.
    // Leaving out the 60 between shortens it to fit below the heading.
    p.DrawPicRect(track, left + 239, top + 85, {0, 0, 10, 40}, true);
    p.DrawPicRect(track, left + 239, top + 125, {0, 100, 10, 296}, true);
    p.DrawText(2, left + 76, top + 15, 0, 0x07FF, 0, 256, 24, "线上好友"_gbk, true);
    p.DrawText(0, left + 64, top + 50, 0, 0xFFE0, 0, 128, 18, "姓名"_gbk, true);
}

void Tmirv_FriListForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const int32_t hover = RowAt(manager.pointerX - left, manager.pointerY - top);
    for (int32_t r = 0; r < rowsShown; ++r) {
        const auto k = static_cast<size_t>(topRow + r);
        if (k >= names.size()) break;
        DrawRow(r, r == hover || marks[k] ? 0xFFE0 : 0xFFFF);
    }
    // The selected row once more, in the colour its mark alone gives.
    const int32_t selectedRow = selected - topRow;
    // selected is -1 until a friend is picked, which makes the row negative; a selected friend
    // scrolled out of view fails the test too. Drawing over the hover colour keeps a selected but
    // unmarked row white even under the pointer.
    if (selectedRow >= 0 && selectedRow < rowsShown && static_cast<size_t>(selected) < names.size())
        DrawRow(selectedRow, marks[static_cast<size_t>(selected)] ? 0xFFE0 : 0xFFFF);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tmirv_FriListForm::MouseDown(uint8_t, int32_t x, int32_t y) { Pick(RowAt(x - left, y - top)); }

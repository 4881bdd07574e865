/*
 * Runs the letter windows: openers prepare a window, the player types, and the letter goes out as
 * a request chosen by kind. The compose module holds one slot per mail kind, plus the picked
 * friends and pending body that all windows share, while the service-letter flag lives in the
 * command form. Sending first stores a local copy, then builds the content, sends it and closes
 * the window. Closing resets the shared state and empties the slot before the form is freed, so an
 * opener can make a new window at once.
 */
#include "hud/vosk_editmailform.h"

#include <algorithm>

#include "account/valent_notepop.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "hud/chat_options.h"
#include "hud/mirv_maillist.h"
#include "hud/vosk_mailunit.h"
#include "hud/zor_commandform.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "text/display.h"
#include "ui/uipaint.h"
#include "ui/vosk_memo.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// Pictures that carry written text have a second form for the simplified script.
int32_t ScriptPic(const std::string& name) {
    return Painter().FindPic(IsSimplifiedChinese(false) ? name + "s" : name);
}

Tzor_Button* ComposeButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, int32_t picture,
                           std::function<void()> onClick) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, y, w, h);
    b->picture = picture;
    b->SetEnabled(true);
    b->SetVisible(true);
    b->OnClick = std::move(onClick);
    return b;
}

TVosk_Editor* ComposeEditor(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t maxLength) {
    auto* e = new TVosk_Editor(parent);
    e->SetBounds(x, y, w, 20);
    e->SetMaxLength(maxLength);
    e->SetFontColor(0x001F);
    e->SetBackColor(0);
    e->SetEnabled(true);
    e->SetVisible(true);
    return e;
}

// Returns a reference so that callers both read and set the flag through it. Without a command
// form a static stands in, which spares them a null check.
uint8_t& ServiceMailFlag() {
    static uint8_t none = 0;
    auto* panel = find<Tzor_CommandForm>();
    return panel ? panel->serviceMail : none;
}

// A reply to a confession whose board record names the receiver as its poster, this player as its
// partner, and carries its flag.
bool ConfessionOnBoard(const std::string& poster) {
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    const auto& ranking = TheConfessionBoardLists().ranking;
    // The scan stops at the shorter of the list and its fixed capacity, so a short list is never
    // read past its end.
    const size_t n = std::min<size_t>(ranking.size(), ConfessionBoardLists::RankingCapacity);
    for (size_t i = 0; i < n; ++i)
        if (ranking[i].author == poster && ranking[i].target == role->GetName() && ranking[i].flag != 0) return true;
    return false;
}

// Compares only the first 15 bytes: 3 for "Re:" and 12 for six two-byte characters. Text typed
// after the prefix therefore still counts as a reply.
bool IsConfessionReply(const std::string& typedTitle) {
    return CutGbkWhole(typedTitle, 15) == "Re:" + "情人节告白信"_gbk;
}

// The copy in the saved-mail file comes before any request: a copy that cannot be written ends the
// send. A saved-mail file that cannot be read or holds no sound list stays as it is, and the letter
// goes without its copy.
bool KeepCopy(const std::string& paddedTitle, const std::string& body) {
    // Without a role there is no id to file the copy under; true lets the send go on.
    const auto* role = find<Tzor_Role>();
    if (!role) return true;
    try {
        return KeepSavedMail(TheChatOptions().dataRoot, role->id, paddedTitle, body + " ");
    } catch (const std::exception&) {
        notices::Notice("存档信件无法保存"_gbk, 0);
        return false;
    }
}

}  // namespace

// The result has exactly 30 bytes whatever was typed, because LetterContent puts no separator
// after it. An empty title becomes three two-byte characters, 6 bytes, followed by 24 spaces.
std::string PadMailTitle(const std::string& typed) {
    std::string title = typed.empty() ? "无标题"_gbk : CutGbkWhole(typed, 30);
    title.resize(30, ' ');
    return title;
}

// Layout: the 30-byte title, the body, three spaces, the date text, one space. The title must come
// padded, since its fixed width is all that marks where the body starts.
std::string LetterContent(const std::string& paddedTitle, const std::string& body, double now) {
    return paddedTitle + body + " " + "  " + DateTimeToDisplayText(now) + " ";
}

// Outside list mode the whole line is one receiver, commas and emptiness included. In list mode
// "A,B" and "A,B," both give A and B, an empty line gives no receiver, and "A,,B" keeps an empty
// name in the middle.
std::vector<std::string> MailReceivers(const std::string& line, bool listMode) {
    if (!listMode) return {line};
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
        out.push_back(line.substr(from, comma - from));
    // A name typed after the last comma is meant as a receiver too.
    if (from < line.size()) out.push_back(line.substr(from));
    return out;
}

// Each non-empty memo line loses its last byte and the rest is joined with nothing between, so
// three-byte lines "ab." and "cd." would give "abcd". Empty lines are skipped, as there is no byte
// to drop.
std::string MemoBody(const TVosk_Memo& memo) {
    std::string body;
    for (const std::string& l : memo.lines)
        if (!l.empty()) body.append(l, 0, l.size() - 1);
    return body;
}

// Days since 30 December 1899 with the time of day as the fraction, taken from the local clock.
// 43,200,000 ms after the epoch gives 25569.5, noon on 1 January 1970.
double MailNow() {
    constexpr double UnixEpochDays = 25569.0;
    return UnixEpochDays + static_cast<double>(platform::LocalEpochMs()) / 86'400'000.0;
}

ComposeModule& TheComposeModule() {
    static ComposeModule module;
    return module;
}

// Every name gets a comma, the last too: A and B give "A,B,", which MailReceivers in list mode
// splits back into the same two names.
std::string PickedReceiverLine() {
    std::string line;
    for (const std::string& name : TheComposeModule().picked) line += name + ",";
    return line;
}

TVosk_EditMailForm::TVosk_EditMailForm(MailKind aKind) : kind(aKind) {
    SetBounds(400, 60, 274, 315);
    background = ScriptPic("bok006");
    underline = Painter().FindPic("rea002");
    receiver = ComposeEditor(this, 89, 31, 128, 16);
    receiver->OnEnterKey = [this] { FocusTitle(); };
    title = ComposeEditor(this, 89, 63, 155, 30);
    title->OnEnterKey = [this] { FocusBody(); };
    friendsButton = ComposeButton(this, 221, 32, 24, 24, Painter().FindPic("scr003"), [this] { OpenFriendPicker(); });
    savedButton = ComposeButton(this, 181, 267, 48, 20, ScriptPic("rea001"), [this] { OpenSavedMails(); });
    ComposeButton(this, 45, 267, 48, 20, ScriptPic("bok007"), [this] { Send(); })->SetFontColor(0xFFE0);
    ComposeButton(this, 113, 267, 48, 20, ScriptPic("bok002"), [this] { CloseWindow(); })->SetFontColor(0xFFE0);
    text = new TVosk_Memo(this);
    text->SetBounds(32, 101, 201, 153);
    text->SetVisible(true);
    text->SetEnabled(true);
    // A body still held in the module fills the new window. CloseWindow empties it, so a letter
    // closed that way does not come back.
    text->SetText(ToDisplayText(TheComposeModule().pendingBody));
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 235, 111, 12, 12, ThumbMin, ThumbMax, "bok005");
    thumb->OnMove = [this] {
        // caretRow counts from the top visible row, so topLine + caretRow is the caret's real row.
        // Scrolling must change both by opposite amounts, or the caret would jump to other text.
        const int32_t l = text->lineCount, v = text->visibleRows;
        if (v >= l) {
            text->caretRow += text->topLine;
            text->topLine = 0;
            return;
        }
        const int32_t topLine = (thumb->top - ThumbMin) * (l - v) / (ThumbMax - ThumbMin);
        text->caretRow -= topLine - text->topLine;
        text->topLine = topLine;
    };
    // Dragging can stop between two rows; on release the thumb is set back to the position that
    // matches the whole row shown.
    thumb->OnRelease = [this] { PlaceThumb(); };
    ComposeButton(this, 234, 99, 12, 12, Painter().FindPic("bok003"), [this] { ScrollBy(-1); });
    ComposeButton(this, 234, 245, 12, 12, Painter().FindPic("bok004"), [this] { ScrollBy(1); });
    SetEnabled(true);
    SetVisible(true);
}

TVosk_EditMailForm::~TVosk_EditMailForm() {
    auto& slot = TheComposeModule().windows[static_cast<size_t>(kind)];
    // A closed window is freed later, when a new one of the same kind may already hold the slot.
    // The test keeps the old window from wiping the new one's entry.
    if (slot == this) slot = nullptr;
}

// A window of this kind already open is returned with its contents, so openers must reset each
// field they rely on.
TVosk_EditMailForm& TVosk_EditMailForm::Open(MailKind aKind) {
    auto& slot = TheComposeModule().windows[static_cast<size_t>(aKind)];
    if (!slot) {
        slot = new TVosk_EditMailForm(aKind);
        the<Tzor_MenuHandler>().AddForm(slot);
    }
    return *slot;
}

TVosk_EditMailForm* TVosk_EditMailForm::Find(MailKind aKind) {
    return TheComposeModule().windows[static_cast<size_t>(aKind)];
}

// Tells Send whether the letter may go. A reply always may; command 2 precedes it only when the
// board has no flagged record from the first receiver to this player. A new confession needs a
// role, a false result from the item comparison and at least ConfessionMoney, and is announced
// with command 1.
bool TVosk_EditMailForm::SendConfessionMark(const std::vector<std::string>& receivers, const std::string& typedTitle) {
    auto* out = find<Tzor_MsgSender>();
    if (IsConfessionReply(typedTitle)) {
        const std::string poster = receivers.empty() ? std::string() : receivers.front();
        if (!ConfessionOnBoard(poster) && out) out->SendMailBoxCommand(2);
        return true;
    }
    const auto* role = find<Tzor_Role>();
    if (!role || role->CompareItemCount(ConfessionItem, 1, 1) || role->Money() < ConfessionMoney) {
        notices::Notice("您的条件不符合，请参考月老的刊登告白教学。"_gbk, 0);
        return false;
    }
    if (out) out->SendMailBoxCommand(1);
    return true;
}

void TVosk_EditMailForm::Send() {
    ComposeModule& module = TheComposeModule();
    module.picked.clear();
    module.pendingBody.clear();
    const std::string typedTitle = title->Text();
    const std::string paddedTitle = PadMailTitle(typedTitle);
    const std::string body = MemoBody(*text);
    // Still held if the copy fails and the function returns below; otherwise CloseWindow clears
    // it.
    module.pendingBody = body;
    // Every kind is kept, a refused confession too; a failed copy leaves the window as it is.
    if (!KeepCopy(paddedTitle, body)) return;
    const std::string content = LetterContent(paddedTitle, body, MailNow());
    const std::vector<std::string> receivers = MailReceivers(receiver->Text(), receiverListMode == 1);
    uint8_t& serviceMail = ServiceMailFlag();
    // The order decides: organisation and sect letters ignore the service flag and the receiver
    // line, and a set service flag comes before the confession test. Only the last branch uses the
    // receivers.
    if (auto* out = find<Tzor_MsgSender>()) {
        if (kind == MailKind::Organisation) out->SendOrgMail(content);
        else if (kind == MailKind::Sect) out->SendSectCommand(14, content);
        else if (serviceMail) {
            out->SendMailListRequest(content);
            serviceMail = 0;
        } else if (kind != MailKind::Confession || SendConfessionMark(receivers, typedTitle)) {
            out->SendMail(receivers, content);
        }
    }
    // Reached after a refused confession or without a sender too, so the typed text is gone from
    // the window in those cases as well.
    CloseWindow();
}

void TVosk_EditMailForm::CloseWindow() {
    ComposeModule& module = TheComposeModule();
    module.picked.clear();
    module.pendingBody.clear();
    receiver->Clear();
    text->Clear();
    if (auto* picker = find<Tmirv_FriListForm>()) picker->CloseWindow();
    if (auto* saved = find<Tmirv_MailListForm>(); saved && saved->owner == this) saved->CloseWindow();
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetFormVisible(this, false);
    // Freeing is queued because this often runs inside the OnClick of one of the form's own
    // buttons; deleting the form here would destroy the callback while it runs.
    manager.QueueFree(this);
    // Only this window's own place: another kind still open keeps sending as what it is.
    auto& slot = module.windows[static_cast<size_t>(kind)];
    if (slot == this) slot = nullptr;
    // Only the value the letter openers set is reset; any other state is left alone.
    if (MailWindowState() == 3) SetMailWindowState(0);
    ServiceMailFlag() = 0;
}

void TVosk_EditMailForm::FocusTitle() { the<Tzor_MenuHandler>().SetFocus(title); }
void TVosk_EditMailForm::FocusBody() { the<Tzor_MenuHandler>().SetFocus(text); }

void TVosk_EditMailForm::OpenFriendPicker() {
    // Only letters to players take picked friends, and the picker is refused while a window of any
    // other kind is open.
    for (MailKind k : {MailKind::Organisation, MailKind::Sect, MailKind::Confession})
        if (Find(k)) return;
    receiver->editable = false;
    // Picks arrive as a comma line, so Send must split it; the line is locked to keep that form.
    // addMode flips with each opening: 1 the first time, 0 the next.
    receiverListMode = 1;
    addMode = addMode ? 0 : 1;
    if (auto* old = find<Tmirv_FriListForm>()) old->CloseWindow();
    auto* picker = new Tmirv_FriListForm;
    adopt<Tmirv_FriListForm>(picker);
    the<Tzor_MenuHandler>().AddForm(picker);
    const auto* names = TheChatOptions().friendNames;
    picker->Fill(names ? *names : std::vector<std::string>(), addMode);
}

void TVosk_EditMailForm::OpenSavedMails() {
    savedListOpen = savedListOpen ? 0 : 1;
    std::vector<SavedMail> copies;
    // A failed read returns before the lists below are touched, so the earlier titles and bodies
    // stay.
    try {
        if (const auto* role = find<Tzor_Role>()) copies = LoadSavedMails(TheChatOptions().dataRoot, role->id);
    } catch (const std::exception&) {
        notices::Notice("存档信件读取失败"_gbk, 0);
        savedListOpen = 0;
        return;
    }
    savedCount = static_cast<uint16_t>(copies.size());
    savedTitles.clear();
    savedBodies.clear();
    // Titles and bodies are filled in step, so the same index in both belongs to one letter.
    for (SavedMail& c : copies) {
        savedTitles.push_back(std::move(c.title));
        savedBodies.push_back(std::move(c.body));
    }
    // A list window already open is not made twice; the fields above have been refreshed by then.
    if (find<Tmirv_MailListForm>()) return;
    auto* w = new Tmirv_MailListForm;
    adopt<Tmirv_MailListForm>(w);
    the<Tzor_MenuHandler>().AddForm(w);
    w->ShowFor(this);
}

// Only the sign of the argument counts: one row per call. If the text fits, the lower limit is
// zero or less and nothing moves.
void TVosk_EditMailForm::ScrollBy(int32_t by) {
    if (by < 0 && text->topLine > 0) --text->topLine, ++text->caretRow;
    if (by > 0 && text->topLine < text->lineCount - text->visibleRows) ++text->topLine, --text->caretRow;
    PlaceThumb();
}

void TVosk_EditMailForm::PlaceThumb() {
    textLineCount = text->lineCount;
    const int32_t l = text->lineCount, v = text->visibleRows;
    thumb->top = v >= l ? ThumbMin : ThumbMin + text->topLine * (ThumbMax - ThumbMin) / (l - v);
}

void TVosk_EditMailForm::Draw() {
    Painter().DrawPic(background, left, top, true);
    Painter().DrawPic(underline, left + 18, top + 255, true);
}

void TVosk_EditMailForm::Update(Tzor_MenuHandler& manager) { Tzor_Form::Update(manager); }

// ---- openers --------------------------------------------------------------------------------------------

TVosk_EditMailForm& OpenPlayersLetter() {
    TVosk_EditMailForm& w = TVosk_EditMailForm::Open(MailKind::Players);
    // A service-centre letter still open in this window becomes a letter to players again: its fixed
    // receiver would otherwise stay locked and the letter still go to the service centre.
    if (ServiceMailFlag()) {
        ServiceMailFlag() = 0;
        w.receiver->editable = true;
        w.friendsButton->SetEnabled(true);
        w.savedButton->SetEnabled(true);
    }
    // Every road here sets the receiver line anew, so it is typed again: a friends-picker session of
    // the letter before had locked the line as a list of picks, and those picks, kept, would come back
    // onto the new letter with its first pick. The next picker session starts as in a new window.
    TheComposeModule().picked.clear();
    w.receiver->editable = true;
    w.receiverListMode = 0;
    w.addMode = 0;
    return w;
}

// Receiver and title start empty, but the body is not touched, so text in a window already open
// remains.
void OpenNewLetter() {
    TVosk_EditMailForm& w = OpenPlayersLetter();
    w.receiver->Clear();
    w.title->Clear();
    w.title->Layout();
    the<Tzor_MenuHandler>().SetFocus(w.receiver);
    SetMailWindowState(3);
}

void OpenServiceLetter() {
    // Service letters share the players' window; this flag alone makes Send use the other request,
    // which carries no receiver.
    ServiceMailFlag() = 1;
    TVosk_EditMailForm& w = TVosk_EditMailForm::Open(MailKind::Players);
    w.receiver->SetText("客服中心"_gbk);
    w.receiver->editable = false;
    w.title->Clear();
    w.friendsButton->SetEnabled(false);
    w.savedButton->SetEnabled(false);
    the<Tzor_MenuHandler>().SetFocus(w.title);
}

namespace {
void OpenGroupLetter(MailKind kind, const std::string& to) {
    TVosk_EditMailForm& w = TVosk_EditMailForm::Open(kind);
    w.text->Clear();
    // The receiver text is only for display: for these kinds Send passes on the content alone.
    w.receiver->SetText(to);
    w.receiver->SetEnabled(false);
    w.receiver->editable = false;
    w.title->Clear();
    the<Tzor_MenuHandler>().SetFocus(w.title);
    SetMailWindowState(3);
}
}  // namespace

void OpenOrganisationLetter() { OpenGroupLetter(MailKind::Organisation, "全组织人员"_gbk); }

void OpenSectLetter() {
    // The sect confirmation always starts a new window.
    if (TVosk_EditMailForm* old = TVosk_EditMailForm::Find(MailKind::Sect)) old->CloseWindow();
    OpenGroupLetter(MailKind::Sect, "全门派人员"_gbk);
}

// The title is locked because Send judges by it: one that starts with the reply prefix goes as a
// reply, any other as a new confession with its conditions.
void OpenConfessionLetter(const std::string& letterTitle) {
    TVosk_EditMailForm& w = TVosk_EditMailForm::Open(MailKind::Confession);
    // The receiver is typed: a reply that filled this window before had locked it.
    w.receiver->editable = true;
    w.receiver->Clear();
    w.title->SetText(letterTitle);
    w.title->editable = false;
    the<Tzor_MenuHandler>().SetFocus(w.receiver);
}

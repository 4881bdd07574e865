/*
 * Shows an invitation to join an organisation and passes on the answer, lists the members who are
 * on line so that one can be picked to talk to, and shows a member list in a ready-made list form.
 * The first two parse a message into plain values before filling their window, and ignore a new
 * message while such a window exists; the third reuses its form and replaces the lines. The
 * on-line list keeps three parallel vectors and an inclusive range of visible indices, which
 * painting, hit-testing and paging share.
 */
#include "society/windows/zor_orginviteform.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "hud/zor_controlform.h"
#include "media/zor_tpu_chin.h"
#include "player/zor_role.h"
#include "text/gbbig5.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/sea_services.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

using orgwin::Pic;

namespace {

// A length-prefixed text inside a fixed field of 1 + capacity bytes.
std::string FieldText(std::string_view record, size_t offset, size_t capacity) {
    // A length beyond the field means a damaged record. Throwing keeps the text from running into
    // the next field.
    const size_t n = static_cast<uint8_t>(record[offset]);
    if (n > capacity) throw RangeError("length byte beyond its field");
    return std::string(record.substr(offset + 1, n));
}

// The six characters spaced by single blanks, in the 24-pixel font. A named function, not a lambda called
// in place: clang 14 crashes trying the lambda as a constant initialiser once it meets a "…"_gbk text.
std::string MemberListTitle() {
    const std::string plain = "组织成员名单"_gbk;
    std::string spaced;
    // Each GBK character here takes two bytes, hence the step. Six characters and five blanks give
    // 17 bytes.
    for (size_t i = 0; i + 1 < plain.size(); i += 2) spaced += (spaced.empty() ? "" : " ") + plain.substr(i, 2);
    return spaced;
}

}  // namespace

OrgInvitation ParseOrgInvitation(std::string_view text) {
    // A short text is filled up with zero bytes, so its absent fields read as empty texts and
    // zeros and the fixed offsets below stay valid.
    std::string record(text.substr(0, OrgInvitation::RecordBytes));
    record.resize(OrgInvitation::RecordBytes, '\0');
    OrgInvitation out;
    out.name = FieldText(record, 0, 20);
    // Each seat takes 1 + 16 bytes, so the 15 of them fill 21 to 275 and the figures start at 276.
    // The rules take 1 + 100 bytes each from 292 and end at 292 + 101 * 15 = 1807.
    for (size_t i = 0; i < 15; ++i) out.seats[i] = FieldText(record, 21 + 17 * i, 16);
    out.figureA = bytes::GetI32(record, 276);
    // The record stores C ahead of B, and B is the only one 8 bytes wide.
    out.figureC = bytes::GetI32(record, 280);
    out.figureB = bytes::GetI64(record, 284);
    for (size_t i = 0; i < 15; ++i) out.rules[i] = FieldText(record, 292 + 101 * i, 100);
    return out;
}

std::vector<OrgMemberOnline> ParseOrgMembersOnline(std::string_view text) {
    std::vector<OrgMemberOnline> out;
    bytes::Cursor c(text);
    while (c.Remaining() > 0) {
        const std::string_view name = c.Text8();
        const uint8_t rank = c.U8();
        const std::string_view title = c.Text8();
        // An entry cut off by the end of the text is dropped, while the complete ones before it
        // are kept.
        if (c.Overrun()) break;
        out.push_back({std::string(name), std::to_string(rank), std::string(title)});
    }
    return out;
}

// ---- the invitation ----

Tzor_AskJoinOrgForm::Tzor_AskJoinOrgForm() {
    SetBounds(109, 49, 610, 450);
    picture = Pic("org017", "org017s");
    MakeHudButton<Tzor_ModalButton>(this, 229, 383, 59, 28, orgwin::PicName("org018", "org018s"), [this] { Answer(true); });
    MakeHudButton<Tzor_ModalButton>(this, 330, 383, 59, 28, orgwin::PicName("org019", "org019s"), [this] { Answer(false); });
    MakeHudButton(this, 556, 286, 12, 12, "org020", [this] {
        // The two arrows keep rulePage within 1 to 15. Draw indexes the rules with rulePage - 1
        // and makes no check of its own.
        if (rulePage > 1) --rulePage;
    });
    MakeHudButton(this, 556, 320, 12, 12, "org021", [this] {
        if (rulePage < 15) ++rulePage;
    });
    nameLabel = new Tzor_FixedLabel(this);
    nameLabel->SetBounds(237, 38, 144, 20);
    nameLabel->SetFontColor(0xFFFF);
    nameLabel->autoAlign = false;
    nameLabel->visible = true;
}

Tzor_AskJoinOrgForm::~Tzor_AskJoinOrgForm() { forget<Tzor_AskJoinOrgForm>(this); }

void Tzor_AskJoinOrgForm::Open(const std::string& text) {
    if (find<Tzor_AskJoinOrgForm>()) return;
    const size_t sep = text.find("@#@");
    // The result is not used: this parse is here for its exception. A damaged record throws before
    // the form is made, so no half-filled window is left registered.
    ParseOrgInvitation(sep == std::string::npos ? std::string_view() : std::string_view(text).substr(sep + 3));
    auto& form = make<Tzor_AskJoinOrgForm>();
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(&form);
    form.ShowInvitation(text, [](bool ok, const std::string& name) {
        if (auto* orgs = find<Tzor_OrgManager>()) orgs->OnJoinAnswer(ok, name);
    });
}

void Tzor_AskJoinOrgForm::ShowInvitation(const std::string& text, Callback aCallback) {
    const size_t sep = text.find("@#@");
    // The part before the separator is the inviter's name. Without a separator the whole text is
    // the name and the record stays empty, in which case Draw paints only the background.
    inviter = text.substr(0, sep);
    recordText = sep == std::string::npos ? std::string() : text.substr(sep + 3);
    record = ParseOrgInvitation(recordText);
    const std::string name = orgwin::Trim(record.name);
    const int32_t l = static_cast<int32_t>(name.size());
    nameLabel->SetCaption(name);
    // Centres the name in the 144-pixel field at 8 pixels per byte. A name of 10 bytes starts at
    // 237 + (144 - 80) / 2 = 269.
    nameLabel->SetBounds(237 + (144 - 8 * l) / 2, 38, 144, 20);
    orgwin::ShowModal(this);
    callback = std::move(aCallback);
}

// The callback and the name are copied first, so nothing is read from the form once it has been
// closed.
void Tzor_AskJoinOrgForm::Answer(bool yes) {
    const Callback cb = callback;
    const std::string who = inviter;
    orgwin::CloseForm(this);
    if (cb) cb(yes, who);
}

void Tzor_AskJoinOrgForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    if (recordText.empty()) return;
    // Positions given to this helper are screen coordinates; unlike the picture, they do not have
    // left and top added.
    auto text = [&paint](int32_t x, int32_t y, const std::string& s, int32_t w = 114) {
        paint.DrawText(0, x, y, 0, 0xFFFF, 0, w, 20, s, true);
    };
    text(229, 145, record.seats[0]);
    static constexpr int32_t Rows[7] = {163, 181, 201, 221, 241, 261, 281};
    // Seat 0 stands alone above. The others fill two columns row by row, odd seats on the left:
    // seat 5 goes to x 229 in row (5 - 1) / 2 = 2, at y 201.
    for (size_t s = 1; s < 15; ++s) text((s % 2) ? 229 : 365, Rows[(s - 1) / 2], record.seats[s]);
    const int64_t figures[3] = {record.figureA, record.figureB, record.figureC};
    static constexpr int32_t FigureRows[3] = {143, 162, 181};
    // Right-aligns the figures at 8 pixels per digit in a column ten digits wide. Three digits
    // start at 572 + 8 * 7 = 628.
    for (size_t i = 0; i < 3; ++i) text(572 + 8 * (10 - orgwin::Digits(figures[i])), FigureRows[i], std::to_string(figures[i]));
    // The organisation's rules travel in Big5, as its rule window keeps them.
    const std::string& rule = record.rules[rulePage - 1];
    text(165, 335, std::to_string(rulePage) + "." + (IsSimplifiedChinese(false) ? Big5ToGb(rule) : rule), 500);
    const int32_t l = static_cast<int32_t>(inviter.size());
    text((620 - l) / 2, 395, inviter + "邀请是否愿意加入组织？"_gbk, 500);
}

void Tzor_AskJoinOrgForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the members on line ----

Tzor_OrgManOnLine::Tzor_OrgManOnLine() {
    SetBounds(230, 65, 469, 370);
    picture = Pic("org031", "add025s");
    previousButton = MakeHudButton(this, 200, 300, 36, 20, "org032", [this] { PreviousPage(); });
    nextButton = MakeHudButton(this, 240, 300, 36, 20, "org033", [this] { NextPage(); });
    MakeHudButton<Tzor_CloseButton>(this, 425, 28, 16, 16, "cls002", [this] { CloseList(); });
}

Tzor_OrgManOnLine::~Tzor_OrgManOnLine() { forget<Tzor_OrgManOnLine>(this); }

void Tzor_OrgManOnLine::Open(std::string_view text) {
    if (find<Tzor_OrgManOnLine>()) return;
    auto& form = make<Tzor_OrgManOnLine>();
    FreedAtRunEnd<Tzor_OrgManOnLine>();
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(&form);
    form.ShowMembers(text);
}

// Names, ranks and titles are filled together and must stay the same length, as one index serves
// all three.
void Tzor_OrgManOnLine::ShowMembers(std::string_view text) {
    names.clear();
    ranks.clear();
    titles.clear();
    for (OrgMemberOnline& m : ParseOrgMembersOnline(text)) {
        names.push_back(std::move(m.name));
        ranks.push_back(std::move(m.rank));
        titles.push_back(std::move(m.title));
    }
    const int32_t count = static_cast<int32_t>(names.size());
    // The last index is inclusive. An empty list gives -1, so the row loops run zero times.
    lastShown = static_cast<int16_t>(count < PageRows ? count - 1 : PageRows - 1);
    // Rounds up, so one member more than two full pages makes 3 pages.
    pageCount = static_cast<int16_t>(count / PageRows + (count % PageRows != 0));
    page = 0;
    firstShown = 0;
    orgwin::ShowModal(this);
    previousButton->visible = false;
    nextButton->visible = count > PageRows;
}

// The page is checked before it moves, so a call on the last page changes nothing. A partly filled
// last page ends at count - 1, any other at firstShown + PageRows - 1.
void Tzor_OrgManOnLine::NextPage() {
    if (page + 1 >= pageCount) return;
    ++page;
    previousButton->visible = true;
    if (page + 1 == pageCount) nextButton->visible = false;
    const int32_t count = static_cast<int32_t>(names.size());
    firstShown = static_cast<int16_t>(PageRows * page);
    lastShown = static_cast<int16_t>(count - firstShown < PageRows ? count - 1 : firstShown + PageRows - 1);
}

void Tzor_OrgManOnLine::PreviousPage() {
    if (page <= 0) return;
    --page;
    firstShown = static_cast<int16_t>(PageRows * page);
    nextButton->visible = true;
    if (page == 0) previousButton->visible = false;
    const int32_t count = static_cast<int32_t>(names.size());
    lastShown = static_cast<int16_t>(count - firstShown < PageRows ? count - 1 : firstShown + PageRows - 1);
}

// Rows count from 1 within the page, because the headings occupy the place of row 0. Each row is
// hit on 16 of its 20 pixels, so the gaps between rows choose nothing. The result is 0 for no row.
int32_t Tzor_OrgManOnLine::RowAt(int32_t x, int32_t y) const {
    for (int32_t j = 1; firstShown + j - 1 <= lastShown; ++j)
        if (UiRect{left + 60, top + 85 + 20 * j, left + 400, top + 101 + 20 * j}.Holds(x, y)) return j;
    return 0;
}

// A name the directory does not know, or the own character, leaves the list open. The name may
// refer to an entry of this form's own list, so it must not be used after CloseList.
void Tzor_OrgManOnLine::Choose(const std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    const auto* role = find<Tzor_Role>();
    if (!p || (role && p->id == role->id)) return;
    // The empty branch is deliberate: once the ship's talk has taken the player as its target, the
    // chat control is left alone.
    if (TheSeaServices().TakeShipTalkTarget(p->id)) {
    } else if (auto* control = find<Tzor_ControlForm>(); control && control->visible) control->SetTalkTarget(p->id);
    CloseList();
}

void Tzor_OrgManOnLine::CloseList() {
    orgwin::CloseForm(this);
}

void Tzor_OrgManOnLine::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    paint.DrawText(0, left + 125, top + 85, 0, 0xFFE0, 0, 144, 20, "姓名"_gbk, true);
    paint.DrawText(0, left + 220, top + 85, 0, 0xFFE0, 0, 144, 20, "位阶"_gbk, true);
    paint.DrawText(0, left + 315, top + 85, 0, 0xFFE0, 0, 144, 20, "封号"_gbk, true);
}

// Rows are painted here, not in Draw, because the one under the pointer gets other colours. RowAt
// must keep the same 85 + 20 * j spacing as the y used below.
void Tzor_OrgManOnLine::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    const int32_t lit = RowAt(manager.pointerX, manager.pointerY);
    for (int32_t j = 1; firstShown + j - 1 <= lastShown; ++j) {
        const size_t i = static_cast<size_t>(firstShown + j - 1);
        if (i >= names.size()) break;
        const uint16_t fg = j == lit ? 0x07E0 : 0xFFFF, bg = j == lit ? 0xF800 : 0;
        const int32_t y = top + 85 + 20 * j;
        paint.DrawText(0, left + 60, y, 0, fg, bg, 144, 20, names[i], j != lit);
        paint.DrawText(0, left + 236, y, 0, fg, bg, 16, 20, ranks[i], j != lit);
        paint.DrawText(0, left + 270, y, 0, fg, bg, 80, 20, titles[i], j != lit);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tzor_OrgManOnLine::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t j = RowAt(x, y);
    if (j == 0) return;
    // Turns the row on the page back into an index in the whole list: row 1 is firstShown.
    const size_t i = static_cast<size_t>(firstShown + j - 1);
    if (i < names.size()) Choose(names[i]);
}

// ---- the organisation member list ----

Tfyx_OrgMemberForm::Tfyx_OrgMemberForm() : Tfyx_AirLightList("alf001") {}

Tfyx_OrgMemberForm::~Tfyx_OrgMemberForm() { forget<Tfyx_OrgMemberForm>(this); }

// The form is made and registered only once. Since it may be reused, scroll position and selection
// are reset, or those of the previous list would be applied to the new lines.
void Tfyx_OrgMemberForm::ShowLines(const std::vector<std::string>& someLines) {
    Tfyx_OrgMemberForm* form = find<Tfyx_OrgMemberForm>();
    if (!form) {
        form = &make<Tfyx_OrgMemberForm>();
        if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(form);
    }
    form->left = 90;
    form->top = 60;
    form->rowsWanted = 14;
    form->lines = someLines;
    form->firstShown = 0;
    form->selected = -1;
    form->ShowList(MemberList);
}

void Tfyx_OrgMemberForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    static const std::string title = MemberListTitle();
    // The base class paints the list first; the title drawn afterwards lies on top of it.
    Tfyx_AirLightList::Update(manager);
    Painter().DrawText(2, left + 184, top + 40, 1, 0xFFE0, 0, 24 * static_cast<int32_t>(title.size()), 24, title, true);
}

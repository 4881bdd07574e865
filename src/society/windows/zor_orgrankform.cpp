/*
 * Shows an organisation's members by rank in a modal window and provides a reusable two-field
 * dialog for naming a member and a title or rank. The rank view takes its data in one go: Open
 * stores three figures, ShowRanks parses the entries, and PlaceSeatLabels spreads them over
 * fifteen fixed labels. Button handlers close the window and report a word through the stored
 * callback, which hands it to the organisation manager. The dialog works alike, and its mode
 * decides which manager method gets the answer. Windows find each other through the global
 * registry, so a missing object is tested for at each use.
 */
#include "society/windows/zor_orgrankform.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "features/events/stage_events.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/org_state.h"
#include "world/headquarters_names.h"
#include "world/zor_directory.h"

using orgwin::Pic;

namespace {

// Label positions relative to the form, in the seat order PlaceOrgSeats uses: index 0 for rank 1,
// 1 to 2 for rank 2, 3 to 6 for rank 3 and 7 to 14 for rank 4. Reordering the points moves members
// to another tier of the picture.
constexpr UiPoint SeatGrid[15] = {{266, 128}, {194, 198}, {346, 198}, {194, 268}, {346, 268}, {194, 294},
                                  {346, 294}, {42, 366},  {194, 366}, {346, 366}, {498, 366}, {42, 392},
                                  {194, 392}, {346, 392}, {498, 392}};

// Null when the role or the organisation manager is absent, so callers have to test the result.
const Tzor_Organization* OwnOrgRecord() {
    const auto* role = find<Tzor_Role>();
    auto* orgs = find<Tzor_OrgManager>();
    if (!role || !orgs) return nullptr;
    return orgs->GetOrg(orgs->IndexOfId(role->GetOrganizationId()));
}

std::string OwnOrgName() {
    const Tzor_Organization* org = OwnOrgRecord();
    return org ? org->name : std::string();
}

void SendOptionDone() {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendOptionValue(5, 1);
}

Tzor_FixedLabel* MakeLabel(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, uint16_t colour) {
    auto* label = new Tzor_FixedLabel(parent);
    label->SetBounds(x, y, w, 20);
    label->SetFontColor(colour);
    label->autoAlign = false;
    label->visible = true;
    return label;
}

}  // namespace

OrgRankFacts& TheOrgRankFacts() {
    static OrgRankFacts facts;
    return facts;
}

// Overrun is tested once, after all three reads, so an entry cut anywhere is dropped whole and the
// entries before it are kept. The bytes 2, "Ab", 1, 3, "Cde" give rank 1, title "Cde" and the name
// "Ab" behind seven blanks.
std::vector<OrgRankEntry> ParseOrgRankEntries(std::string_view text) {
    std::vector<OrgRankEntry> out;
    bytes::Cursor c(text);
    while (out.size() < 15 && c.Remaining() > 0) {
        OrgRankEntry e;
        const std::string_view name = c.Text8();
        e.rank = c.U8();
        const std::string_view title = c.Text8();
        if (c.Overrun()) break;
        e.name = PaddedMemberName(name);
        e.title = std::string(title);
        out.push_back(std::move(e));
    }
    return out;
}

std::string PaddedMemberName(std::string_view name) {
    const size_t n = name.size();
    // Counts 8 pixels a byte in a 140 pixel label. Six bytes leave 92 pixels, half is 46, and that
    // makes 5 blanks. The comparison must come before the subtraction: the type is unsigned, and a
    // name of 18 bytes or more would wrap to a huge count.
    const size_t k = 8 * n < 140 ? ((140 - 8 * n) / 2) / 8 : 0;
    return std::string(k, ' ') + std::string(name);
}

std::array<int32_t, 15> PlaceOrgSeats(const std::vector<OrgRankEntry>& entries) {
    std::array<int32_t, 15> seat;
    seat.fill(-1);
    // Indexed by rank; slot 0 is only filler so that the rank can be used directly.
    static constexpr int32_t First[5] = {0, 0, 1, 3, 7}, Last[5] = {0, 0, 2, 6, 14};
    for (size_t i = 0; i < entries.size(); ++i) {
        const OrgRankEntry& e = entries[i];
        // The rank check also keeps the index inside the two five-element tables.
        if (e.name.empty() || e.rank < 1 || e.rank > 4) continue;
        // Entries fill their tier in list order. With three entries of rank 2, the first two take
        // indices 1 and 2, and the third finds no free seat and stays out.
        for (int32_t s = First[e.rank]; s <= Last[e.rank]; ++s)
            if (seat[static_cast<size_t>(s)] < 0) {
                seat[static_cast<size_t>(s)] = static_cast<int32_t>(i);
                break;
            }
    }
    return seat;
}

// ---- the rank view ----

Tzor_ViewOrgRankForm::Tzor_ViewOrgRankForm() {
    SetBounds(65, 37, 692, 500);
    SetBorderWidth(8);
    UseFrameStyle2();
    picture = Pic("org004", "org004s");
    MakeHudButton<Tzor_ModalButton>(this, 183, 426, 148, 28, orgwin::PicName("org005", "org005s"), [this] { ViewRules(); });
    MakeHudButton<Tzor_ModalButton>(this, 353, 426, 148, 28, orgwin::PicName("org006", "org006s"), [this] { ChangeRanks(); });
    MakeHudButton<Tzor_CloseButton>(this, 640, 28, 16, 16, "cls002", [this] { CloseView(); });
    nameLabel = MakeLabel(this, 266, 40, 144, 0xFFFF);
    // The three figures stand 17 pixels apart, at y 63, 80 and 97; ShowRanks later changes only
    // their x.
    for (int32_t i = 0; i < 3; ++i) figureLabels[static_cast<size_t>(i)] = MakeLabel(this, 266, 63 + 17 * i, 144, 0x0841);
    for (size_t i = 0; i < seatLabels.size(); ++i) {
        auto* label = new TDask_Label(this);
        label->SetBounds(SeatGrid[i].x, SeatGrid[i].y, 140, 20);
        label->SetFontColor(0xFFFF);
        label->autoAlign = false;
        label->SetShowHint(true);
        label->visible = true;
        seatLabels[i] = label;
    }
    // The feeding figure of a headquarters the own organisation holds.
    const auto* role = find<Tzor_Role>();
    // 0 stands for no organisation and rules out both requests below, so an unheld headquarters
    // can't match it.
    const uint16_t own = role ? role->GetOrganizationId() : 0;
    const OrgRankFacts& f = TheOrgRankFacts();
    auto holder = [](int32_t entry) -> uint16_t { return HeadquartersHolder(entry); };
    // Asks only while the state is still -1, so a state already received isn't requested again.
    // The hook is tested before it is called because it may be unset.
    if (own != 0 && f.feedingState && f.feedingState() == -1 && holder(9) == own)
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendSeaZoneCommand(4, {});
    // Stops at the first headquarters held, so holding several still queues one message and sets
    // the flag once.
    for (int32_t entry = 1; entry <= 8 && own != 0; ++entry) {
        const uint16_t h = holder(entry);
        if (h == 0 || h != own) continue;
        if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(0x9B), char(0x21)});
        // Turns on the feeding text in Draw, whether or not a connection was there to take the
        // message.
        feeding = 1;
        break;
    }
}

Tzor_ViewOrgRankForm::~Tzor_ViewOrgRankForm() { forget<Tzor_ViewOrgRankForm>(this); }

void Tzor_ViewOrgRankForm::Open(uint16_t a, int64_t b, uint16_t c, std::string_view text) {
    if (find<Tzor_ViewOrgRankForm>()) return;
    auto& view = make<Tzor_ViewOrgRankForm>();
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(&view);
    // The figures must be set before ShowRanks, which turns them into captions.
    view.figureA = a;
    view.figureB = b;
    view.figureC = c;
    view.ShowRanks(text, [](bool, const std::string& word) {
        if (auto* orgs = find<Tzor_OrgManager>()) orgs->OnRankMenu(word);
    });
}

void Tzor_ViewOrgRankForm::ShowRanks(std::string_view text, Callback aCallback) {
    orgwin::ShowModal(this);
    callback = std::move(aCallback);
    entries = ParseOrgRankEntries(text);
    const std::string name = OwnOrgName();
    const int32_t l = static_cast<int32_t>(name.size());
    nameLabel->SetCaption(name);
    // A name too long to centre keeps the label's own place, as the rule window's does.
    nameLabel->SetBounds(8 * l < 144 ? 266 + (144 - 8 * l) / 2 : 266, 40, 144, 20);
    const int64_t figures[3] = {figureA, figureB, figureC};
    for (size_t i = 0; i < 3; ++i) {
        figureLabels[i]->SetCaption(std::to_string(figures[i]));
        // Right-aligns the figure at x 615: a digit count of 4 puts the label at 583. The row set
        // in the constructor is kept by passing the label's own top.
        figureLabels[i]->SetBounds(615 - 8 * orgwin::Digits(figures[i]), figureLabels[i]->top, 144, 20);
    }
    PlaceSeatLabels();
}

// Runs from ShowRanks and again on each visible Update, so a change to entries shows without a
// further call. Unused seats are written too, with empty strings, which clears a former holder's
// name and hint.
void Tzor_ViewOrgRankForm::PlaceSeatLabels() {
    const std::array<int32_t, 15> seat = PlaceOrgSeats(entries);
    for (size_t s = 0; s < seatLabels.size(); ++s) {
        const bool used = seat[s] >= 0;
        seatLabels[s]->SetCaption(used ? entries[static_cast<size_t>(seat[s])].name : std::string());
        seatLabels[s]->SetHint(used ? entries[static_cast<size_t>(seat[s])].title : std::string());
    }
}

void Tzor_ViewOrgRankForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    if (!feeding) return;
    paint.DrawText(0, left + 481, top + 124, 0, 0x07E0, 0xF800, 200, 15, "圣兽每单位喂养金额"_gbk, false);
    // Without the stage events object the amount is drawn as 0.
    const auto* events = find<StageEvents>();
    const int32_t amount = events ? events->lastFeeding : 0;
    const std::string text = std::to_string(amount);
    // The number ends at left + 623, just before the unit at 629: "250" starts at 623 - 24 = 599.
    paint.DrawText(0, left + 623 - 8 * static_cast<int32_t>(text.size()), top + 140, 0, 0x07E0, 0xF800, 200, 15, text, false);
    paint.DrawText(0, left + 629, top + 140, 0, 0x07E0, 0xF800, 200, 15, "两"_gbk, false);
}

void Tzor_ViewOrgRankForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    PlaceSeatLabels();
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// The button handlers pass false: ChangeRanks and CloseView send the option themselves, after
// their callback has run.
void Tzor_ViewOrgRankForm::Finish(bool sendOption) {
    orgwin::CloseForm(this);
    if (sendOption) SendOptionDone();
}

void Tzor_ViewOrgRankForm::ViewRules() {
    // Copied first so that the call below doesn't depend on the member once the form has been
    // closed.
    const Callback cb = callback;
    Finish(false);
    if (cb) cb(true, "ViewRule");
}

void Tzor_ViewOrgRankForm::ChangeRanks() {
    const Callback cb = callback;
    // The window closes whatever the rank. Below rank 1 a notice appears and the callback gets
    // false with an empty word, so no rank change is asked for.
    const bool leader = OwnOrgRank() == 1;
    if (!leader) orgwin::Notice("第一位阶才能修改"_gbk);
    Finish(false);
    if (cb) cb(leader, leader ? "ChangeRank" : "");
    SendOptionDone();
}

void Tzor_ViewOrgRankForm::CloseView() {
    const Callback cb = callback;
    Finish(false);
    if (cb) cb(false, "");
    SendOptionDone();
}

// ---- the rank pop-up ----

Tzor_RankPop::Tzor_RankPop() {
    SetBounds(440, 280, 122, 122);
    picture = Pic("org009");
}

void Tzor_RankPop::Draw() { Painter().DrawPic(picture, left, top, true); }

void Tzor_RankPop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Row r stands for rank r + 2, as MouseDown computes it, so the order of these texts has to
    // match.
    static const std::string* rows[4] = {&"第二位阶"_gbk, &"第三位阶"_gbk, &"第四位阶"_gbk, &"第五位阶"_gbk};
    for (int32_t r = 0; r < 4; ++r) {
        const UiRect box{left + 12, top + 8 + 18 * r, left + 76, top + 28 + 18 * r};
        const bool lit = box.Holds(manager.pointerX, manager.pointerY);
        Painter().DrawText(0, left + 12, top + 8 + 18 * r, 0, lit ? 0x07E0 : 0x0841, lit ? 0xF800 : 0, 64, 15, *rows[r], !lit);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tzor_RankPop::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t r = 0; r < 4; ++r) {
        // Rows start 18 pixels apart: the third (r = 2) begins at top + 44 and yields rank 4. A
        // click that hits no row leaves the value and the dialog alone.
        if (!UiRect{left + 12, top + 8 + 18 * r, left + 76, top + 19 + 18 * r}.Holds(x, y)) continue;
        value = r + 2;
        // The dialog is looked up at click time, and its editor tested, because the pop-up keeps
        // no pointer to it.
        if (auto* dialog = find<Tzor_OrgRankForm>(); dialog && dialog->valueEditor)
            dialog->valueEditor->SetText(std::to_string(value));
        if (auto* m = find<Tzor_MenuHandler>()) m->OpenPopup(nullptr);
        return;
    }
}

// ---- the title and rank dialog ----

namespace {

Tzor_Editor* MakeRankEditor(Tzor_GrBasic* parent, int32_t x, int32_t w, int32_t maxLength) {
    auto* e = new Tzor_Editor(parent);
    e->SetBounds(x, 81, w, 17);
    e->SetFontColor(0xFFFF);
    e->SetMaxLength(maxLength);
    e->caretPicture = Pic("crt002");
    e->visible = e->enabled = true;
    return e;
}

}  // namespace

Tzor_OrgRankForm::Tzor_OrgRankForm() {
    SetBounds(220, 180, 352, 160);
    nameEditor = MakeRankEditor(this, 39, 147, 16);
    valueEditor = MakeRankEditor(this, 226, 87, 10);
    // Enter in the name field moves on to the value field and submits nothing.
    nameEditor->OnEnterKey = [this] {
        if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(valueEditor);
    };
    // A plain button: in rank mode the dialog stays shown for the next rank.
    okButton = MakeHudButton(this, 117, 117, 48, 20, orgwin::PicName("org007", "org007s"), [this] { Ok(); });
    cancelButton =
        MakeHudButton<Tzor_ModalButton>(this, 186, 117, 48, 20, orgwin::PicName("org008", "org008s"), [this] { Cancel(); });
    // The pop-up is registered with the menu handler as a form of its own, not as a child, so this
    // dialog has to unregister and delete it.
    pop = new Tzor_RankPop;
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(pop);
}

Tzor_OrgRankForm::~Tzor_OrgRankForm() {
    forget<Tzor_OrgRankForm>(this);
    // Unregister before deleting, or the handler would be left with a dangling pointer.
    if (auto* m = find<Tzor_MenuHandler>()) m->RemoveForm(pop);
    delete pop;
}

void Tzor_OrgRankForm::Open(int32_t aMode) {
    Tzor_OrgRankForm* form = find<Tzor_OrgRankForm>();
    if (!form) {
        form = &make<Tzor_OrgRankForm>();
        FreedAtRunEnd<Tzor_OrgRankForm>();
        if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(form);
    }
    // Every mode other than 2 counts as 1, and the callback below makes the same test, so layout
    // and receiver agree.
    form->SetMode(static_cast<uint8_t>(aMode == 2 ? 2 : 1));
    // The mode is captured by value, since the callback runs after Open has returned.
    form->ShowWithCallback([aMode](bool ok, const std::string& answer) {
        auto* orgs = find<Tzor_OrgManager>();
        if (!orgs) return;
        if (aMode == 2) orgs->OnSetRank(ok, answer);
        else orgs->OnGrantTitle(ok, answer);
    });
}

void Tzor_OrgRankForm::SetMode(uint8_t aMode) {
    mode = aMode;
    SetBounds(220, 180, 352, 160);
    picture = mode == 1 ? Pic("org013", "org013s") : Pic("org012", "org012s");
    // A rank is one character, a title up to 10 bytes.
    valueEditor->SetMaxLength(mode == 1 ? 10 : 1);
    nameEditor->SetText({});
    valueEditor->SetText({});
    okButton->SetBounds(mode == 1 ? 117 : 137, 117, 48, 20);
    cancelButton->SetBounds(mode == 1 ? 186 : 206, 117, 48, 20);
    // Made once, on the first switch to mode 2; the null test keeps later calls from adding
    // another button.
    if (mode == 2 && !arrow)
        arrow = MakeHudButton(this, 320, 80, 16, 20, "org010", [this] {
            if (pop) pop->Popup(0, 0);
        });
}

// Both fields start empty on each showing, and the focus goes to the name.
void Tzor_OrgRankForm::ShowWithCallback(Callback aCallback) {
    for (Tzor_Editor* e : {nameEditor, valueEditor}) {
        e->SetAlignment(0);
        e->SetNumericOnly(false);
        e->SetText({});
    }
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(nameEditor);
        m->SetModal(true, this);
    }
    callback = std::move(aCallback);
}

// Nothing separates name and value, so the leading length is what lets a reader split them: "Abc"
// and "4" give "3@#@Abc4". The length is that of the trimmed name, the same string that is
// written.
std::string Tzor_OrgRankForm::Answer() const {
    const std::string name = orgwin::Trim(nameEditor->Text());
    return std::to_string(name.size()) + "@#@" + name + orgwin::Trim(valueEditor->Text());
}

void Tzor_OrgRankForm::Ok() {
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, this);
    const Callback cb = callback;
    // Read before the form can close. In mode 2 the form is not closed here, and each press hands
    // over one more answer.
    const std::string answer = Answer();
    if (mode == 1) orgwin::CloseForm(this);
    if (cb) cb(true, answer);
}

void Tzor_OrgRankForm::Cancel() {
    const Callback cb = callback;
    orgwin::CloseForm(this);
    if (cb) cb(false, "");
}

void Tzor_OrgRankForm::Draw() { Painter().DrawPic(picture, left, top, true); }

void Tzor_OrgRankForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

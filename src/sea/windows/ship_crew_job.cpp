/*
 * Lets the player give each crew member a position on the ship and sends the result as job
 * records. Fill turns the ship's parts into position texts and the members' job codes into labels;
 * a row's button opens the pop-up, and a pick there changes that row's label. The list positions
 * holds everything the ship offers, while choices holds what the pop-up shows and is cut down
 * after each pick. Confirm encodes labels and choices through JobList, sends them, and in mode 1
 * also asks whether to set sail.
 */
#include "sea/windows/ship_crew_job.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_newrole.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "sea/ship_control.h"
#include "sea/windows/crew_popup.h"
#include "net/msgsender.h"
#include "text/consttexts.h"
#include "ui/form_instance.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"

namespace {

// These caps keep the job codes of the three kinds apart: masts 1 to 5, gun decks 10 to 16, repair
// rooms 20 to 26. Raising one means changing the ranges in JobLabel and JobCode as well.
constexpr int32_t JobMaxMasts = 5;
constexpr int32_t JobMaxRooms = 7;  // gun decks and repair rooms

const std::string& JobMastWord() { return "桅杆"_gbk; }
const std::string& JobGunWord() { return "炮舱"_gbk; }
const std::string& JobRepairWord() { return "修复室"_gbk; }

// The ordinal counts from 1 and must not be 0, since it is reduced by one to index the numerals.
std::string JobPosition(int32_t ordinal, const std::string& kind) {
    return "第"_gbk + ChineseNumerals[ordinal - 1] + kind;
}

Tzor_MenuHandler* JobWindows() { return find<Tzor_MenuHandler>(); }

void JobSend(uint8_t subCode, const std::string& payload) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(subCode, payload);
}

// The button class is a template parameter so that the caller gets the exact type back and can set
// its handler without a cast.
template <class B>
B* JobButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture) {
    auto* b = new B(parent);
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(picture);
    b->visible = b->enabled = true;
    return b;
}

}  // namespace

// ---- job labels ----------------------------------------------------------------------------------------

namespace crewjob {

const std::string& Standby() { return "待命"_gbk; }

// Each kind's base is taken off to get the ordinal: code 12 is the third gun deck, code 21 the
// second repair room. Any other code, 0 included, gives an empty label.
std::string JobLabel(int32_t code) {
    if (code >= 1 && code <= JobMaxMasts) return JobPosition(code, JobMastWord());
    if (code >= 10 && code <= 16) return JobPosition(code - 9, JobGunWord());
    if (code >= 20 && code <= 26) return JobPosition(code - 19, JobRepairWord());
    return {};
}

// The inverse of JobLabel: the third gun deck gives 3 + 9 = 12. Standby and any text that isn't a
// position give 0, so 0 can serve as "no job". The length check also keeps the cuts below inside
// the text.
int32_t JobCode(std::string_view label) {
    // "第" + numeral + kind: each of the first two is one double-byte character.
    if (label.size() < 6 || label.substr(0, 2) != "第"_gbk) return 0;
    const std::string_view numeral = label.substr(2, 2);
    int32_t ordinal = 0;
    for (int32_t n = 1; n <= 10; ++n)
        if (numeral == ChineseNumerals[n - 1]) ordinal = n;
    if (ordinal == 0) return 0;
    const std::string_view kind = label.substr(4);
    if (kind == JobMastWord() && ordinal <= JobMaxMasts) return ordinal;
    if (kind == JobGunWord() && ordinal <= JobMaxRooms) return ordinal + 9;
    if (kind == JobRepairWord() && ordinal <= JobMaxRooms) return ordinal + 19;
    return 0;
}

// The id's tens pick the kind (10 to 19 mast, 20 to 29 gun deck, 50 to 59 repair room) and each
// kind is numbered in the order met. Parts 11, 23, 24 and 51 give the first mast, the first and
// second gun decks, the first repair room and then standby.
std::vector<std::string> PositionTexts(const std::vector<std::string>& partList) {
    std::vector<std::string> out;
    int32_t masts = 0, guns = 0, rooms = 0;
    for (const std::string& part : partList) {
        int32_t id = 0;
        for (char c : part) {
            // The size test comes before the multiplication, so id never goes above 1,000,009 and
            // can't overflow. A part with any other character is skipped whole.
            if (c < '0' || c > '9' || id > 100'000) {
                id = -1;
                break;
            }
            id = id * 10 + (c - '0');
        }
        if (id < 0) continue;
        switch (id / 10) {
        case 1:
            if (masts < JobMaxMasts) out.push_back(JobPosition(++masts, JobMastWord()));
            break;
        case 2:
            if (guns < JobMaxRooms) out.push_back(JobPosition(++guns, JobGunWord()));
            break;
        case 5:
            if (rooms < JobMaxRooms) out.push_back(JobPosition(++rooms, JobRepairWord()));
            break;
        default:
            break;
        }
    }
    // Standby must stay last: JobList recognises it by being the final entry.
    out.push_back(Standby());
    return out;
}

// Records are joined without a count or separator, so each must keep this fixed form: the id, then
// one byte for the code.
std::string JobRecord(int32_t playerId, int32_t code) {
    std::string r;
    bytes::PutI32(r, playerId);
    r += static_cast<char>(static_cast<uint8_t>(code));
    return r;
}

}  // namespace crewjob

// ---- the choice list -----------------------------------------------------------------------------------

TDask_AllotWorkPop::TDask_AllotWorkPop(TDask_AllotWork& owner) : owner_(owner) {
    SetBounds(185, 127, 101, 199);
    picture = Painter().FindPic("hsu001");
    // This must come first, because the arrows and the thumb moved below are created by it.
    BuildScrollControls();
    // The arrows and the thumb stand a little further right than a plain list's.
    upButton->SetLeft(85);
    downButton->SetLeft(85);
    thumb->SetLeft(88);
    for (Tzor_GrBasic* c : {static_cast<Tzor_GrBasic*>(upButton), static_cast<Tzor_GrBasic*>(downButton),
                            static_cast<Tzor_GrBasic*>(thumb)})
        c->visible = c->enabled = true;
    SetVisible(false);
}

UiRect TDask_AllotWorkPop::RowRect(int32_t r) const { return {left + 4, top + 22 + 20 * r, left + 85, top + 38 + 20 * r}; }

void TDask_AllotWorkPop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    UiPainter& p = Painter();
    // The frame is put together from two cuts of one picture, 80 and 21 wide, which fill the
    // window's width of 101.
    p.DrawPicRect(picture, left, top, {0, 0, 80, 199}, true);
    p.DrawPicRect(picture, left + 80, top, {119, 0, 140, 199}, true);
    p.DrawPicRect(trackPicture, left + 88, top + 20, {0, 0, 10, 150}, true);
    p.DrawPicRect(trackPicture, left + 88, top + 170, {0, 286, 10, 296}, true);
    const ShipControlModel* ship = ShipCrewModel();
    for (int32_t r = 0; r < rowsShown; ++r) {
        // Screen row r shows entry topIndex + r, so the list scrolls without moving the rows; a
        // short list ends the loop early.
        const size_t at = static_cast<size_t>(topIndex + r);
        if (at >= owner_.choices.size()) break;
        const std::string& text = owner_.choices[at];
        const int32_t y = top + 22 + 20 * r;
        if (RowRect(r).Holds(manager.pointerX, manager.pointerY)) {
            p.DrawText(0, left + 5, y, 0, 0x07E0, 0xF800, 128, 15, text, false);
            // A gun deck names the cannon it works.
            const int32_t code = crewjob::JobCode(text);
            if (ship && code >= 10 && code <= 16) {
                // Gun deck codes start at 10, so code 12 reads the third cannon. A deck without an
                // entry in the cannon list shows no name.
                const auto gun = static_cast<size_t>(code - 10);
                if (gun < ship->cannonPartIds.size())
                    p.DrawText(0, left + 75, y, 0, 0x0841, 0xFFE0, 128, 15, ship->ShipItemName(ship->cannonPartIds[gun]),
                               false);
            }
        } else {
            p.DrawText(0, left + 5, y, 0, 0x001F, 0, 128, 15, text, true);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// The scroll offset is added here, and ChoosePosition turns away a row below the end of the list.
void TDask_AllotWorkPop::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t r = 0; r < rowsShown; ++r)
        if (RowRect(r).Holds(x, y)) return owner_.ChoosePosition(topIndex + r);
}

// ---- the window ----------------------------------------------------------------------------------------

TDask_AllotWork::TDask_AllotWork(uint8_t aMode) : mode(aMode) {
    SetBounds(230, 25, 330, 489);
    picture = Painter().FindPic("seaf07");
    rowPicture = Painter().FindPic("yes003");
    okButton = JobButton<Tzor_Button>(this, 80, 387, 64, 28, "seaf11");
    okButton->OnClick = [this] { Confirm(); };
    resetButton = JobButton<Tzor_Button>(this, 190, 387, 64, 28, "seaf12");
    resetButton->OnClick = [this] { Reset(); };
    // Only mode 2 can be closed without confirming by a button of its own.
    if (mode == 2) {
        closeButton = JobButton<Tzor_Button>(this, 306, 1, 23, 23, "seaf08");
        closeButton->SetCursorId(9);
        closeButton->OnClick = [this] { Close(); };
    }
    // The pop-up is a separate form registered with the menu handler, not a child of this window,
    // so the destructor has to remove and delete it.
    pop = new TDask_AllotWorkPop(*this);
    if (auto* m = JobWindows()) m->AddForm(pop);
    visible = enabled = true;
}

TDask_AllotWork::~TDask_AllotWork() {
    if (pop) {
        // The handler must let go of the pop-up, both as the active list and as a form, before it
        // is deleted, or it would keep a dangling pointer.
        if (auto* m = JobWindows()) {
            if (m->activePopList == pop) m->OpenPopList(nullptr);
            m->RemoveForm(pop);
        }
        delete pop;
    }
    forget<TDask_AllotWork>(this);
}

// Null covers a missing ship, a row out of range and an empty place (id 0), so callers need one
// test. The pointer leads into the ship model and should be fetched anew for each use.
const CrewEntry* TDask_AllotWork::RowMember(int32_t row) const {
    const ShipControlModel* ship = ShipCrewModel();
    if (!ship || row < FirstRow || row > LastRow) return nullptr;
    const CrewEntry& c = ship->crew[static_cast<size_t>(row)];
    return c.id != 0 ? &c : nullptr;
}

void TDask_AllotWork::Fill() {
    const ShipControlModel* ship = ShipCrewModel();
    positions = crewjob::PositionTexts(ship ? ship->partList : std::vector<std::string>{});
    choices = positions;
    for (int32_t row = FirstRow; row <= LastRow; ++row) {
        const CrewEntry* c = RowMember(row);
        // This takes the label from the model again, so picks not yet sent are lost when Fill runs
        // a second time.
        labels[static_cast<size_t>(row)] = crewjob::JobLabel(c ? c->job : 0);
        // Buttons from an earlier Fill are kept; only rows that have gained a member get a new
        // one.
        if (rowButtons[static_cast<size_t>(row)]) continue;
        if (!c) continue;
        auto* b = new Tzor_AddButton(this);
        b->SetBounds(264, 40 * row + 20, 17, 20);
        b->picture = Painter().FindPic("ivt005");
        b->id = row;
        b->visible = b->enabled = true;
        b->OnPress = [this](int32_t i) { OpenChoices(i); };
        rowButtons[static_cast<size_t>(row)] = b;
    }
    if (auto* m = JobWindows()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TDask_AllotWork::OpenChoices(int32_t row) {
    if (row < FirstRow || row > LastRow) return;
    // The pop-up reports only a list index, so the row it was opened for is remembered here for
    // ChoosePosition.
    currentRow = static_cast<uint8_t>(row);
    pop->SetItemCount(static_cast<int32_t>(choices.size()));
    pop->Popup(left + 185, top + 120 + 40 * (row - FirstRow));
}

void TDask_AllotWork::RestoreChoices() { choices = positions; }

void TDask_AllotWork::ChoosePosition(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= choices.size()) return;
    // The label must be read before the list is restored, because index refers to the shortened
    // list. Restoring the full list then frees the position this row held before: a member moving
    // from the first mast to the second gives the first back to the others.
    labels[currentRow] = choices[static_cast<size_t>(index)];
    RestoreChoices();
    // A position one crew member holds is not offered to another; standby always is.
    for (int32_t row = FirstRow; row <= LastRow; ++row) {
        const std::string& label = labels[static_cast<size_t>(row)];
        if (!RowMember(row) || label.empty() || label == crewjob::Standby()) continue;
        if (auto it = std::find(choices.begin(), choices.end(), label); it != choices.end()) choices.erase(it);
    }
    pop->SetItemCount(static_cast<int32_t>(choices.size()));  // back to the top
    pop->PlaceThumb();
}

// Every member goes back to an empty label, which counts as standby; nothing is sent until
// Confirm.
void TDask_AllotWork::Reset() {
    choices = positions;
    for (std::string& label : labels) label.clear();
}

std::string TDask_AllotWork::JobList() const {
    std::string list;
    for (int32_t row = FirstRow; row <= LastRow; ++row) {
        const CrewEntry* c = RowMember(row);
        if (!c) continue;
        const std::string& label = labels[static_cast<size_t>(row)];
        // An empty label is standby, and standby is not sent.
        const auto at = std::find(positions.begin(), positions.end(), label);
        // A label that is not among this ship's positions is left out as well, for example one
        // that came from a job code the ship has no part for.
        if (label.empty() || at == positions.end() || at + 1 == positions.end()) continue;
        if (const int32_t code = crewjob::JobCode(label)) list += crewjob::JobRecord(c->id, code);
    }
    // The captain takes the first mast, gun deck and repair room nobody else took.
    const ShipControlModel* ship = ShipCrewModel();
    const int32_t captain = ship ? ship->CaptainId() : 0;
    // One flag for each kind limits the captain to three records. If the second mast, the first
    // and third gun decks and standby are left, he gets codes 2 and 10; the third deck finds its
    // flag set and standby belongs to no kind.
    bool mast = false, gun = false, room = false;
    for (const std::string& choice : choices) {
        const int32_t code = crewjob::JobCode(choice);
        bool* taken = shipctl::IsMastJob(code) ? &mast : shipctl::IsGunJob(code) ? &gun : shipctl::IsRepairJob(code) ? &room : nullptr;
        if (!taken || *taken) continue;
        *taken = true;
        list += crewjob::JobRecord(captain, code);
    }
    return list;
}

void TDask_AllotWork::Confirm() {
    // The jobs go out before the question, so they are sent even if the player then decides not to
    // sail. Mode 1 keeps the window open until the answer, and a missing dialog counts as a no.
    JobSend(15, JobList());
    if (mode != 1) return Close();
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return DepartAnswered(false);
    ask->AskWithId(0, "确定要出海吗？"_gbk, [](bool ok, int32_t) {
        if (auto* w = find<TDask_AllotWork>()) w->DepartAnswered(ok);
    });
}

// Both answers are sent, 1 for yes and 2 for no.
void TDask_AllotWork::DepartAnswered(bool ok) {
    Close();
    JobSend(18, std::string(1, static_cast<char>(ok ? 1 : 2)));
}

void TDask_AllotWork::Close() {
    if (closed_) return;
    closed_ = true;
    // The window is only queued for closing, so the pop-up is taken off the screen now and can't
    // outlast it there.
    if (auto* m = JobWindows(); m && m->activePopList == pop) m->OpenPopList(nullptr);
    CloseFormLater(this);
}

void TDask_AllotWork::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    for (int32_t row = FirstRow; row <= LastRow; ++row) {
        if (!RowMember(row)) continue;
        const int32_t y = top + 95 + 40 * (row - FirstRow);
        p.DrawPicRect(rowPicture, left + 185, y, {0, 0, 70, 32}, true);
        p.DrawPicRect(rowPicture, left + 255, y, {127, 0, 158, 32}, true);
        // The text comes from labels and not from the ship model, so a pick shows at once, before
        // it is sent.
        p.DrawText(0, left + 194, y + 8, 0, 0xFFE0, 0, 148, 20, labels[static_cast<size_t>(row)], true);
    }
    p.DrawText(0, left + 132, top + 70, 0, 0x0841, 0, 148, 20, "分配工作"_gbk, true);
}

void TDask_AllotWork::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // The names are drawn after Draw so that they lie on top of the window's picture, each level
    // with its row's label.
    for (int32_t row = FirstRow; row <= LastRow; ++row)
        if (const CrewEntry* c = RowMember(row))
            Painter().DrawText(0, left + 55, top + 105 + 40 * (row - FirstRow), 0, 0x001F, 0, 448, 20, c->name, true);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

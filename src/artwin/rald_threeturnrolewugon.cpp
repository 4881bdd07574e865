/*
 * Sorts the role's skills into three columns by fixed id and level tables, lets the player mark
 * one row per column, and sends the marked ids as one request. FillLists runs in the constructor
 * and fills the parallel vectors names, ids and levels, where one index means the same art.
 * MouseDown changes only the selected indices, which Update paints and Confirm turns back into
 * ids. Confirm also stores the ids in the command form, from which the next window takes its
 * starting selection. Both Confirm and the close button end in CloseAndPractise, which replaces
 * this window with the drill window.
 */
#include "artwin/rald_threeturnrolewugon.h"

#include <algorithm>
#include <utility>

#include "account/zor_dialogs.h"
#include "artwin/dask_drillwugon.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"

namespace {

// An art id with the lowest level at which it is listed; the level itself counts as enough.
struct Eligible {
    uint16_t art;
    uint16_t minimum;
};

// Each column's table in its own order; 4027 stands twice in the inner one, the first match lists it.
constexpr Eligible Ultimate[] = {{5500, 342}, {5501, 342}, {5504, 342}, {5502, 342}, {5510, 342}, {5507, 342},
                                 {5522, 342}, {5524, 342}, {5526, 342}, {5525, 342}, {5527, 342}, {5509, 350},
                                 {5503, 350}, {5521, 350}, {5516, 350}, {5523, 350}, {5528, 350}, {5505, 350},
                                 {5529, 342}};
constexpr Eligible Inner[] = {{4023, 138}, {4024, 138}, {4025, 138}, {4026, 138}, {4027, 138}, {4028, 138},
                              {4029, 138}, {4030, 138}, {4031, 138}, {4027, 138}, {3843, 138}, {2202, 138}};
constexpr Eligible Blocking[] = {{3827, 270}, {4010, 270}, {4018, 270}, {4019, 270},
                                 {4020, 270}, {4021, 270}, {4247, 270}};

// Arts a castrated character does not see, as closed ranges.
constexpr std::pair<uint16_t, uint16_t> CastratedExcluded[] = {
    {1001, 1002}, {1008, 1008}, {1011, 1011}, {1014, 1014}, {1017, 1019}, {1027, 1029}, {1033, 1033},
    {1040, 1040}, {1046, 1046}, {1101, 1102}, {1107, 1107}, {1110, 1110}, {1112, 1112}, {1114, 1114},
    {1121, 1121}, {1201, 1201}, {1504, 1504}, {1520, 1520}, {1702, 1702}, {2202, 2202}, {2206, 2206},
    {2212, 2212}, {2300, 2308}, {2606, 2606}, {2618, 2619}, {2702, 2702}, {3008, 3008}, {3101, 3101},
    {3107, 3107}, {3402, 3402}, {3406, 3409}, {3501, 3502}, {3800, 3800}, {3827, 3827}, {3842, 3842},
    {3848, 3848}, {3858, 3858}, {3891, 3891}, {4018, 4021}, {4023, 4028}, {4031, 4031}};

// Offsets from the window's left edge: ColumnX is where a column's names start, LevelEnd is where
// its level numbers end, as these are aligned to the right.
constexpr std::array<int32_t, 3> ColumnX = {20, 208, 396};
constexpr std::array<int32_t, 3> LevelEnd = {186, 372, 560};

bool Excluded(uint16_t art) {
    return std::any_of(std::begin(CastratedExcluded), std::end(CastratedExcluded),
                       [art](const auto& r) { return art >= r.first && art <= r.second; });
}

// The scan goes on past an entry whose level is too high, so an art that stands twice is accepted
// if either entry fits.
template <size_t N>
bool Matches(const Eligible (&table)[N], uint16_t art, int32_t level) {
    for (const Eligible& e : table)
        if (e.art == art && e.minimum <= level) return true;
    return false;
}

// Strips spaces at both ends only. A text of nothing but spaces has to return early, because
// substr would throw when given npos as its start.
std::string Trimmed(std::string s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

// The lists are filled here and not in OpenInstance, so opening a window that already exists shows
// it again with its old rows and selection.
TRald_ThreeTurnRoleWugon::TRald_ThreeTurnRoleWugon() {
    SetBounds(150, 60, 600, 400);
    SetBorderWidth(8);
    background = Painter().FindPic("ash005");
    MakeHudButton(this, 500, 345, 70, 30, "famark24", [] {
        if (auto* w = find<TRald_ThreeTurnRoleWugon>()) w->Confirm();
    });
    auto* close = MakeHudButton<Tzor_CloseButton>(this, 565, 0, 16, 16, "cls002");
    close->OnClick = [] { TRald_ThreeTurnRoleWugon::CloseAndPractise(); };
    FillLists();
}

TRald_ThreeTurnRoleWugon::~TRald_ThreeTurnRoleWugon() { forget<TRald_ThreeTurnRoleWugon>(this); }

TRald_ThreeTurnRoleWugon& TRald_ThreeTurnRoleWugon::OpenInstance() {
    TRald_ThreeTurnRoleWugon* w = find<TRald_ThreeTurnRoleWugon>();
    if (!w) {
        w = new TRald_ThreeTurnRoleWugon;
        adopt<TRald_ThreeTurnRoleWugon>(w);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    w->ShowModal();
    return *w;
}

void TRald_ThreeTurnRoleWugon::ShowModal() {
    SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

// The three tables share no id, so the order of the tests does not affect the result. For example,
// 4023 gives column 1 at level 138 and -1 at 137, and with the castration flag it gives -1 at any
// level because it lies in the range 4023 to 4028. Art 0 is turned away first, which lets 0 stand
// for "no art" elsewhere.
int32_t TRald_ThreeTurnRoleWugon::EligibleColumn(uint16_t art, int32_t level, bool castrated) {
    if (art == 0 || (castrated && Excluded(art))) return -1;
    if (Matches(Ultimate, art, level)) return 0;
    if (Matches(Inner, art, level)) return 1;
    if (Matches(Blocking, art, level)) return 2;
    return -1;
}

// Without a role the columns stay empty. The selection is not reset here; it starts as NoSelection
// from the member's initialiser.
void TRald_ThreeTurnRoleWugon::FillLists() {
    for (int32_t c = 0; c < Columns; ++c) {
        names[c].clear();
        ids[c].clear();
        levels[c].clear();
    }
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    const auto* kf = find<TQuen_KFManager>();
    const auto* panel = find<Tzor_CommandForm>();
    const bool castrated = role->Attr(37) == 1;
    for (const SkillSlot& slot : role->skills) {
        const int32_t c = EligibleColumn(slot.skill, slot.level, castrated);
        if (c < 0) continue;
        // Runs before the push_back calls, so the current size of ids is the index this art is
        // about to get. The size limit keeps a stored index below 250, the value of NoSelection. A
        // 0 in autoPracticeArts matches nothing, since art 0 was skipped above.
        if (panel && panel->autoPracticeArts[static_cast<size_t>(c)] == slot.skill && selected[c] == NoSelection &&
            ids[c].size() < NoSelection)
            selected[c] = static_cast<uint8_t>(ids[c].size());
        // The three vectors must grow together; without the art manager the id serves as the name.
        names[c].push_back(kf ? kf->GetSkillName(slot.skill, 0) : std::to_string(slot.skill));
        ids[c].push_back(slot.skill);
        levels[c].push_back(slot.level);
    }
}

// Rows are 16 pixels high at a pitch of 20. With the window at 150, 60, column 1 row 2 starts at
// 358, 170. Drawing and clicking both use this rectangle, so they stay in step.
UiRect TRald_ThreeTurnRoleWugon::RowRect(int32_t column, int32_t row) const {
    const int32_t x = left + ColumnX[static_cast<size_t>(column)], y = top + 70 + 20 * row;
    return {x, y, x + 164, y + 16};
}

void TRald_ThreeTurnRoleWugon::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t c = 0; c < Columns; ++c) {
        for (size_t n = 0; n < ids[c].size(); ++n) {
            if (!RowRect(c, static_cast<int32_t>(n)).Holds(x, y)) continue;
            // The cap is tested before the toggle, so in column 0 a level of 499 can be picked
            // while 500 only brings the notice.
            if (levels[c][n] >= LevelCaps[static_cast<size_t>(c)]) {
                notices::Notice("该武功等级已达上限.."_gbk, 0);
            } else if (selected[c] < ids[c].size() && ids[c][selected[c]] == ids[c][n]) {
                // A press on the art already selected clears the column's choice.
                selected[c] = NoSelection;
            } else {
                selected[c] = static_cast<uint8_t>(n);
            }
            // Leaves the row loop only. The other columns are still tested, but their horizontal
            // ranges do not overlap, so one press changes at most one column.
            break;
        }
    }
}

// The request is the bytes 49 and 91 followed by three 16-bit ids in column order. A column
// without a choice keeps its 0, and the request is queued even when all three are 0.
void TRald_ThreeTurnRoleWugon::Confirm() {
    std::array<uint16_t, Columns> chosen{};
    for (int32_t c = 0; c < Columns; ++c)
        if (selected[c] < ids[c].size()) chosen[static_cast<size_t>(c)] = ids[c][selected[c]];
    std::string request{char(49), char(91)};
    for (uint16_t art : chosen) bytes::PutU16(request, art);
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(request);
    if (auto* panel = find<Tzor_CommandForm>()) {
        // Keeps the chosen ids for the next FillLists. The start tick is set when at least one art
        // is chosen and is 0 otherwise.
        panel->autoPracticeArts = chosen;
        const bool any = std::any_of(chosen.begin(), chosen.end(), [](uint16_t a) { return a != 0; });
        panel->autoPracticeStart = any ? FrameTick : 0;
    }
    CloseAndPractise();
}

// Works without an open window too, in which case it only opens the drill window. The old window
// is forgotten first, so find no longer returns it during the rest of the teardown. With a
// manager, its deletion is queued, because the call can come from a button that belongs to this
// very window.
void TRald_ThreeTurnRoleWugon::CloseAndPractise() {
    if (TRald_ThreeTurnRoleWugon* w = find<TRald_ThreeTurnRoleWugon>()) {
        forget<TRald_ThreeTurnRoleWugon>(w);
        for (int32_t c = 0; c < Columns; ++c) {
            w->names[c].clear();
            w->ids[c].clear();
            w->levels[c].clear();
        }
        if (auto* manager = find<Tzor_MenuHandler>()) {
            manager->SetModal(false, w);
            manager->RemoveForm(w);
            manager->QueueFree(w);
        } else {
            delete w;
        }
    }
    TDask_DrillWugon* drill = find<TDask_DrillWugon>();
    if (!drill) {
        drill = new TDask_DrillWugon;
        adopt<TDask_DrillWugon>(drill);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(drill);
    }
    // Runs for a reused drill window as well as for a new one.
    drill->Open(0);
}

void TRald_ThreeTurnRoleWugon::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPicRect(background, left, top, {0, 0, 400, height}, true);
    // The second piece takes source columns 300 to 550, so the strip from 300 to 400 appears in
    // both pieces.
    paint.DrawPicRect(background, left + 400, top, {300, 0, 550, height}, true);
    paint.DrawText(2, left + 230, top + 12, 1, 0xFC00, 0, 200, 24, "领悟武功设定"_gbk, true);
    paint.DrawText(0, left + 20, top + 50, 0, 0x0841, 0, 120, 16, "绝学:"_gbk, true);
    paint.DrawText(0, left + 205, top + 50, 0, 0x0841, 0, 120, 16, "绝内:"_gbk, true);
    paint.DrawText(0, left + 390, top + 50, 0, 0x0841, 0, 120, 16, "格档武功:"_gbk, true);
    // These three captions repeat LevelCaps as fixed text; a changed cap needs its caption changed
    // as well.
    paint.DrawText(0, left + 150, top + 50, 0, 0xF800, 0, 48, 16, "LV500", true);
    paint.DrawText(0, left + 335, top + 50, 0, 0xF800, 0, 48, 16, "LV250", true);
    paint.DrawText(0, left + 520, top + 50, 0, 0xF800, 0, 48, 16, "LV400", true);
    // Placed in screen coordinates, unlike the texts above, so it does not follow left and top.
    paint.DrawText(0, 280, 420, 0, 0xFFFF, 0x07E0, 704, 16, "＊ 三种类型武功,请各选一套设定为「自动修习」"_gbk, false);
}

void TRald_ThreeTurnRoleWugon::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    ShowModal();
    UiPainter& paint = Painter();
    for (int32_t c = 0; c < Columns; ++c) {
        const auto cu = static_cast<size_t>(c);
        for (size_t n = 0; n < ids[c].size(); ++n) {
            const UiRect r = RowRect(c, static_cast<int32_t>(n));
            const bool under = r.Holds(manager.pointerX, manager.pointerY);
            const bool capped = levels[c][n] >= LevelCaps[cu];
            const std::string name = Trimmed(names[c][n]), level = std::to_string(levels[c][n]);
            // Counts 8 pixels per digit back from the column's end: level 350 in column 0 starts
            // at left + 186 - 24 = left + 162.
            const int32_t levelX = left + LevelEnd[cu] - 8 * static_cast<int32_t>(level.size());
            if (under) {
                paint.DrawText(0, r.left, r.top, 0, 0xFFE0, 0xF800, 164, 16, name, false);
                paint.DrawText(0, levelX, r.top, 0, 0xFFE0, 0xF800, 40, 16, level, false);
                // A row under the pointer is finished here, so its highlight hides the colours for
                // a capped level or a selected art.
                continue;
            }
            paint.DrawText(0, r.left, r.top, 0, 0x001F, 0, 164, 16, name, true);
            paint.DrawText(0, levelX, r.top, 0, capped ? 0xF800 : 0x001F, 0, 40, 16, level, true);
            // Painted over the plain name just drawn, so the order of the two calls matters.
            if (selected[c] == n) paint.DrawText(0, r.left, r.top, 0, 0xFFE0, 0xF800, 164, 16, name, false);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

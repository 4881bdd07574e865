/*
 * Serves many conference menus with one window: a mode number picks the lines, the title, the size
 * and what a click does. ShowMode sets the mode and the number of lines; Update then paints panel
 * and text on each frame and ends a task menu whose thinking time has run out. MouseDown turns a
 * position into a line number, and Choose turns that into a server message, another form or a
 * battle request. Closing is deferred, so closed_ keeps the window from acting in between. The
 * functions at the end open and close it from outside.
 */
#include "events/windows/rald_pop5.h"

#include <algorithm>
#include <array>
#include <span>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "events/windows/tournament_forms.h"
#include "hud/hud_button.h"
#include "media/zor_db_itempic.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "player/battle_services.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t FirstResultMode = 252, LastResultMode = 254;
constexpr uint16_t SiegeCartA = 48038, SiegeCartB = 48039;  // the siege cart and the ballista cart
constexpr uint16_t FirstSiegeMap = 9606, LastSiegeMap = 9613;
constexpr uint32_t TaskSeedSpan = 113465536, SiegeSeedSpan = 65535;
constexpr uint8_t SiegeDirection = 7;
constexpr int32_t FirstCartStatus = 1, LastCartStatus = 27;

// Task code and battle number of modes 3..29; the modes without a task hold zeros.
struct TaskRow {
    int32_t code;
    int32_t battle;
};
// Row i belongs to mode 3 + i, so the order counts: mode 14 is row 11, code 5 and battle 491500.
// The zero rows of modes 11..13 must stay, since those are the siege modes and the later rows
// depend on their places.
constexpr std::array<TaskRow, 27> TaskRows{{
    {1, 430200},   {1, 460000},   {2, 645500},   {2, 645600},   {3, 380300},   {3, 380900},   {4, 127501},
    {4, 127502},   {0, 0},        {0, 0},        {0, 0},        {5, 491500},   {5, 491600},   {0, 0},
    {6, 211400},   {6, 211600},   {7, 1713400},  {7, 1713200},  {7, 1713700},  {7, 1713300},  {7, 1713300},
    {8, 251301},   {8, 251601},   {9, 1736603},  {9, 1736808},  {10, 1739900}, {10, 1740100},
}};
constexpr int32_t FirstTaskRowMode = 3;

const TaskRow* Task(int32_t mode) {
    const int32_t i = mode - FirstTaskRowMode;
    // A mode outside the table and a row with code 0 both give nullptr, so callers can use the
    // result as the test for a task mode.
    if (i < 0 || i >= static_cast<int32_t>(TaskRows.size()) || TaskRows[static_cast<size_t>(i)].code == 0)
        return nullptr;
    return &TaskRows[static_cast<size_t>(i)];
}

bool IsResultMode(int32_t mode) { return mode >= FirstResultMode && mode <= LastResultMode; }
bool IsSiegeMode(int32_t mode) { return mode >= 11 && mode <= 13; }

// The position of a line, counted from 1, is the number that Choose acts on: reordering the texts
// changes what a click does. Result modes and unknown modes have no lines, and so nothing to
// click.
std::vector<std::string> LinesOf(int32_t mode) {
    if (mode == 0 || mode == 1) return {"查询英雄榜《盟主》"_gbk, "查询英雄榜《霸主》"_gbk, "查询英雄榜《少主》"_gbk};
    if (mode == 2) return {"兑换《武林盟主》奖项"_gbk, "兑换《武林霸主》奖项"_gbk, "兑换《武林少主》奖项"_gbk};
    if (Task(mode)) return {"1. 继续任务"_gbk, "2. 结束任务"_gbk};
    if (mode == 11) return {"A.直接进入总坛"_gbk, "B.使用攻城车"_gbk, "C.使用强弩车"_gbk};
    if (mode == 12) return {"A.直接进入总坛"_gbk, "B.使用攻城车"_gbk};
    if (mode == 13) return {"A.直接进入总坛"_gbk, "B.使用强弩车"_gbk};
    if (mode == 251) return {"1. 确定兑换？"_gbk, "2. 取消"_gbk};
    if (mode == 255)
        return {"查询《武林风云榜》"_gbk, "查询《个人战绩》"_gbk, "查询《比武大会》下一场对手"_gbk,
                "查询《比武大会》前八强"_gbk, "查询《比武大会》历届排行"_gbk};
    return {};
}

std::string TitleOf(int32_t mode) {
    switch (mode) {
        case 0: return "查询历届英雄"_gbk;
        case 1: return "查询本届赛程"_gbk;
        case 2: return "兑换武林盟主奖项"_gbk;
        case 251: return "兑换青岚币还会送对对碰代币"_gbk;
        case 252: return "下一场比赛对手与时间"_gbk;
        case 253: return "武林大会前 八 强"_gbk;
        case 254: return "请点选查询项目"_gbk;
        case 255: return "查询名次战绩"_gbk;
        default: return {};
    }
}

// The cart item a siege-mode line stands for, 0 for the direct entry (and any other line).
uint16_t CartOfLine(int32_t mode, int32_t line) {
    if (mode == 11 && line == 2) return SiegeCartA;
    if (mode == 11 && line == 3) return SiegeCartB;
    if (mode == 12 && line == 2) return SiegeCartA;
    if (mode == 13 && line == 2) return SiegeCartB;
    return 0;
}

int32_t Len(const std::string& s) { return static_cast<int32_t>(s.size()); }

void Queue(std::string message) {
    if (auto* commute = find<Tzor_Commute>()) commute->QueueMessage(std::move(message));
}

// The battle request through the set-up record, which keeps what was asked as every entry request does.
void RequestBattle(uint8_t a, uint8_t b, uint8_t ground, uint8_t c, uint8_t d, int32_t number, uint32_t seedSpan,
                   uint16_t extra) {
    // The record is shared and must be filled before the send call, which gets just the extra
    // value as an argument of its own.
    KeshBattleRequest& r = TheBattleRequest();
    r.requestKind = 1;
    r.optionA = a;
    r.optionB = b;
    r.groundKind = ground;
    r.optionC = c;
    r.optionD = d;
    r.groundNumber = number;
    r.seed = static_cast<int32_t>(ClientRandom(seedSpan));
    TheBattleServices().SendRequestedBattle(0, 0, extra);
}

bool InCartStatus() {
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    // One status in 1..27 that is not 0 is enough. Without a role the answer is no.
    for (int32_t s = FirstCartStatus; s <= LastCartStatus; ++s)
        if (role->statuses[static_cast<size_t>(s)] != 0) return true;
    return false;
}

}  // namespace

// A function-local static, so the division outlives the window that sets it. Callers get a
// reference and can write through it.
uint8_t& ConferenceDivision() {
    static uint8_t division = 0;
    return division;
}

bool IsConferenceTaskMode(int32_t mode) { return Task(mode) != nullptr; }

Trald_Pop_5::Trald_Pop_5() {
    SetBounds(300, 200, 254, 240);
    SetBorderWidth(8);
    smallPicture_ = Painter().FindPic("ash002");
    largePicture_ = Painter().FindPic("ash004");
    // Made without an action here, because the one set below must not capture the window.
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 223, 5, 16, 16, "cls002");
    // The press may be answered after the window went: it is reached through its global.
    closeButton->OnClick = [] {
        if (auto* w = find<Trald_Pop_5>()) w->Close();
    };
}

Trald_Pop_5::~Trald_Pop_5() { forget<Trald_Pop_5>(this); }

void Trald_Pop_5::ShowMode(int32_t page, int32_t aMode) {
    mode = aMode;
    // The page is the number of lines to show, cut to what the mode has: page 5 in mode 12 becomes
    // 2, and in a result mode any page becomes 0.
    pageValue = std::clamp<int32_t>(page, 0, static_cast<int32_t>(LinesOf(aMode).size()));
    // Update calls ShowMode on each frame; the flag makes the resizing happen once. The close
    // button moves along with the new right edge.
    if (IsResultMode(aMode) && !enlarged_) {
        enlarged_ = true;
        SetBounds(250, 80, 300, 400);
        closeButton->SetBounds(264, 16, 16, 16);
    }
    SetVisible(true);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void Trald_Pop_5::Close() {
    // The close button, a chosen line and the time limit can all lead here, and just the first
    // call asks for the closing.
    if (closed_) return;
    closed_ = true;
    CloseFormLater(this);
}

// The time runs from the talk and not from the opening of the window: a menu opened 5 seconds
// after talkTick starts with 5 seconds less.
void Trald_Pop_5::StartThinking(uint32_t talkTick) {
    thinkStart = talkTick;
    // Cut to ThinkSeconds while still unsigned, so a very old tick gives 0 seconds left and not a
    // negative number.
    const int32_t elapsed = static_cast<int32_t>(std::min<uint32_t>((FrameTick - talkTick) / 1000, ThinkSeconds));
    thinkSecondsLeft = ThinkSeconds - elapsed;
}

// Worked out from thinkStart at each call, so skipped or slow frames do not stretch the time.
int32_t Trald_Pop_5::ThinkSecondsLeft() const {
    const uint32_t elapsed = (FrameTick - thinkStart) / 1000;
    return elapsed >= static_cast<uint32_t>(ThinkSeconds) ? 0 : ThinkSeconds - static_cast<int32_t>(elapsed);
}

std::vector<std::string> Trald_Pop_5::MenuLines() const {
    std::vector<std::string> lines = LinesOf(mode);
    // Keeps the first pageValue lines and cannot grow the list: mode 255 with page 3 shows three
    // of its five. Drawing and hit tests both start from this list, so a line that is not drawn
    // cannot be clicked.
    lines.resize(std::min(lines.size(), static_cast<size_t>(std::max(pageValue, 0))));
    return lines;
}

// The bands keep the width rule of the menus as it stands: from left + 18 to left + 12 x the byte length.
int32_t Trald_Pop_5::LineAt(int32_t x, int32_t y) const {
    const std::vector<std::string> lines = MenuLines();
    int32_t hit = 0;
    for (int32_t n = 1; n <= static_cast<int32_t>(lines.size()); ++n) {
        const UiRect band{left + 18, top + 17 + 25 * n, left + 12 * Len(lines[static_cast<size_t>(n - 1)]),
                          top + 36 + 25 * n};
        if (band.Holds(x, y)) hit = n;
    }
    return hit;
}

bool Trald_Pop_5::LineHot(int32_t n, int32_t x, int32_t y) const {
    const std::vector<std::string> lines = MenuLines();
    if (n < 1 || n > static_cast<int32_t>(lines.size())) return false;
    return UiRect{left + 18, top + 20 + 25 * n, left + 12 * Len(lines[static_cast<size_t>(n - 1)]), top + 36 + 25 * n}
        .Holds(x, y);
}

// Used for the highlight and for the click, so the two agree. Six characters are 12 bytes in GBK,
// which puts the right edge at left + 62 + 96 = left + 158.
UiRect Trald_Pop_5::EditionLabelBox() const {
    return {left + 60, top + 80, left + 62 + 8 * Len("查询历届成绩"_gbk), top + 96};
}

void Trald_Pop_5::Draw() {
    UiPainter& paint = Painter();
    if (IsResultMode(mode)) {
        paint.DrawPic(largePicture_, left, top, true);
        return;
    }
    // Two slices of the tall panel make a panel 180 pixels high.
    paint.DrawPicRect(smallPicture_, left, top, {0, 0, width, height - 140}, true);
    // With height 240 the first slice is rows 0..100 and this one rows 160..240, laid directly
    // below it.
    paint.DrawPicRect(smallPicture_, left, top + 100, {0, height - 80, width, height}, true);
}

void Trald_Pop_5::DrawMenuLines(Tzor_MenuHandler& manager) {
    UiPainter& paint = Painter();
    const std::vector<std::string> lines = MenuLines();
    for (int32_t n = 1; n <= static_cast<int32_t>(lines.size()); ++n) {
        const std::string& text = lines[static_cast<size_t>(n - 1)];
        const bool hot = LineHot(n, manager.pointerX, manager.pointerY);
        paint.DrawText(0, left + 18, top + 20 + 25 * n, 0, hot ? 0x001F : 0x0841, hot ? 0x07E0 : 0, 12 * Len(text), 16,
                       text, !hot);
        // A cart picture appears just while the pointer is on a line that uses a cart. It is drawn
        // at a fixed screen position, not relative to the window.
        const uint16_t cart = hot ? CartOfLine(mode, n) : 0;
        if (cart != 0)
            if (auto* pictures = find<Tzor_DXSurItemDB>()) pictures->DrawItemPicture(424, 250, cart);
    }
}

void Trald_Pop_5::DrawContent(Tzor_MenuHandler& manager) {
    UiPainter& paint = Painter();
    const int32_t px = manager.pointerX, py = manager.pointerY;
    if (mode == 0 || mode == 1 || mode == 2 || mode == 255) {
        paint.DrawText(0, left + 60, top + 20, 0, 0x001F, 0, mode <= 1 ? 144 : 192, 12, TitleOf(mode), true);
        DrawMenuLines(manager);
    } else if (mode == 251) {
        paint.DrawText(0, left + 20, top + 20, 0, 0x001F, 0, 312, 12, TitleOf(mode), true);
        DrawMenuLines(manager);
    } else if (IsSiegeMode(mode)) {
        DrawMenuLines(manager);
    } else if (mode == 252) {
        paint.DrawText(2, left + 30, top + 40, 0, 0xF800, 0, 320, 18, TitleOf(mode), true);
        paint.DrawText(0, left + 40, top + 150, 0, 0xFFFF, 0, 320, 18, DateText, true);
        // Before an answer has filled Lines, the label stands alone with no name behind it.
        paint.DrawText(0, left + 40, top + 120, 0, 0xFFFF, 0, 320, 18,
                       "下次比赛对手: "_gbk + (Lines.empty() ? std::string() : Lines.front()), true);
    } else if (mode == 253) {
        paint.DrawText(2, left + 50, top + 40, 0, 0xF800, 0, 320, 18, TitleOf(mode), true);
        for (size_t n = 1; n <= Lines.size(); ++n)
            paint.DrawText(0, left + 40, top + 120 + 20 * static_cast<int32_t>(n - 1), 0, 0xFFFF, 0, 400, 18,
                           std::to_string(n) + ". " + Lines[n - 1], true);
    } else if (mode == 254) {
        paint.DrawText(2, left + 40, top + 40, 0, 0xF800, 0, 320, 18, TitleOf(mode), true);
        const bool hot = EditionLabelBox().Holds(px, py);
        paint.DrawText(0, left + 60, top + 80, 0, hot ? 0x001F : 0x0841, hot ? 0x07E0 : 0, 256, 18,
                       "查询历届成绩"_gbk, !hot);
        int32_t y = top + 150;
        for (const std::string& line : Lines) {
            paint.DrawText(0, left + 60, y, 0, 0xFFFF, 0, 256, 18, line, true);
            // Leaves room for wrapped text at 26 bytes a row: 26 bytes move on by 18 pixels, 27
            // bytes by 36. An empty line takes no height.
            y += 18 * ((Len(line) + 25) / 26);
        }
    } else if (Task(mode)) {
        const int32_t left_ = ThinkSecondsLeft();
        // The colours turn when fewer than UrgentSeconds remain; at exactly that number they are
        // still the normal ones.
        const bool urgent = left_ < UrgentSeconds;
        paint.DrawText(0, left + 60, top + 20, 0, urgent ? 0xFFFF : 0x001F, urgent ? 0xF800 : 0x07E0, 360, 16,
                       "剩余思考时间:"_gbk + std::to_string(left_) + "秒"_gbk, false);
        DrawMenuLines(manager);
        static const std::array<std::string, 4> Info{"请于时间内决定是否 继续"_gbk, "接受『任务』,若选择『结"_gbk,
                                                     "束任务』或时间终止,视同"_gbk, "任务失败！"_gbk};
        for (int32_t j = 1; j <= 4; ++j)
            paint.DrawText(0, left + 40, top + 73 + 20 * j, 0, 0xA800, 0, 360, 16, Info[static_cast<size_t>(j - 1)],
                           true);
    }
}

void Trald_Pop_5::Update(Tzor_MenuHandler& manager) {
    // A closed window can still be updated until it is really gone; it must neither draw nor send
    // any more.
    if (!visible || closed_) return;
    if (IsResultMode(mode) && !shown) return;  // the edition dialog is up
    thinkSecondsLeft = ThinkSecondsLeft();
    // Running out of time sends the same message as choosing to end the task. Close sets closed_,
    // so it goes out once and not again on the next frame.
    if (const TaskRow* t = Task(mode); t && thinkSecondsLeft == 0) {
        Queue({'\x9B', '\x1C', '\x02', static_cast<char>(t->code)});
        Close();
        return;
    }
    Draw();
    // Repeats the present mode to take the focus and the modal state back. The values are already
    // cut to range, so nothing else changes.
    ShowMode(pageValue, mode);
    // Follows Draw, since the panel would otherwise cover the texts.
    DrawContent(manager);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Trald_Pop_5::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (closed_) return;
    if (mode == 254) {
        // The result page has a single place to click, the label that asks for another edition.
        if (!shown || !EditionLabelBox().Holds(x, y)) return;
        auto* input = find<Tzor_TextInputForm>();
        if (!input) return;
        // Hides the page while the number is typed: Update then stops early and does not take the
        // focus from the input. It happens after the lookup, so a missing input form leaves the
        // page visible.
        shown = false;
        // The window is looked up again when the number arrives, because it may have been closed
        // by then.
        input->AskNumber("请输入查询届数"_gbk, 0, [](bool ok, int32_t number) {
            if (auto* w = find<Trald_Pop_5>()) w->HistoryNumberEntered(ok, number);
        });
        return;
    }
    if (const int32_t line = LineAt(x, y); line != 0) Choose(line);
}

void Trald_Pop_5::HistoryNumberEntered(bool ok, int32_t number) {
    // Comes before the check, so the page also returns after a cancel or a number that is refused.
    shown = true;
    // The edition travels in 16 bits: a larger number names no edition and is not sent cut.
    if (!ok || number <= 0 || number > 0xFFFF) return;
    std::string m{'\x31', '\x5A', '\x03'};
    bytes::PutU16(m, static_cast<uint16_t>(number));
    Queue(std::move(m));
}

void Trald_Pop_5::ChooseTask(int32_t line) {
    // Not null here: Choose comes this way just for modes that have a task row.
    const TaskRow* t = Task(mode);
    if (line == 1) {
        // Accepting queues two things in this order: the task answer, then the request for the
        // battle of this row.
        Queue({'\x9B', '\x1C', '\x01', static_cast<char>(t->code)});
        RequestBattle(1, 0, 14, 0, 0, t->battle, TaskSeedSpan, 0);
    } else {
        Queue({'\x9B', '\x1C', '\x02', static_cast<char>(t->code)});
    }
    Close();
}

void Trald_Pop_5::ChooseSiegeCart(int32_t line) {
    // Direct entry has no cart and stays allowed during a cart status.
    if (CartOfLine(mode, line) != 0 && InCartStatus()) return notices::Notice("状态中无法使用"_gbk, 0);
    if (line < 1 || line > pageValue) return;
    BattleServices& battle = TheBattleServices();
    const int32_t map = battle.HeadquartersBattle();
    // Tested before the player is moved, so a refused map number leaves him where he is.
    if (map < FirstSiegeMap || map > LastSiegeMap) return;  // no siege chosen: nowhere to go
    const int32_t choice = mode == 13 && line == 2 ? 3 : line;  // the ballista cart is always the third choice
    uint16_t x = 0, y = 0;
    // Fills x and y, which the walk in the next step needs.
    battle.PickEntryPoint(2, x, y);
    battle.WalkOntoBattleMap(static_cast<uint16_t>(map), x, y, SiegeDirection);
    RequestBattle(2, 1, 5, 0, 5, map, SiegeSeedSpan, static_cast<uint16_t>(choice - 1));
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        // Marks the battle as pending, with the tick at which the waiting began.
        scene->battlePending = true;
        scene->battlePendingTick = FrameTick;
    }
}

// The line must come from LineAt, which gives just numbers of lines on show; the table lookup for
// mode 255 relies on that.
void Trald_Pop_5::Choose(int32_t line) {
    if (mode == 0) {
        // Stored outside the window, which closes right after the request.
        ConferenceDivision() = static_cast<uint8_t>(line);
        Queue({'\x9B', '\x04', '\x00', '\x00', static_cast<char>(line)});
        return Close();
    }
    if (mode == 1) {
        FormInstance<Tzor_WugonRaceForm>().Open(static_cast<uint8_t>(line));
        return Close();
    }
    if (mode == 2) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendContestCommand(5, std::string(1, static_cast<char>(line)));
        return Close();
    }
    if (Task(mode)) return ChooseTask(line);
    if (IsSiegeMode(mode)) return ChooseSiegeCart(line);
    if (mode == 251) {
        // Confirming leaves the window open; the other line closes it without a message.
        if (line == 1) return Queue({'\x31', '\x43'});
        return Close();
    }
    if (mode == 255) {
        // Entry line - 1 is sent as it stands. The fifth is the request of HistoryNumberEntered
        // with edition 0 in its last two bytes.
        static const std::array<std::string, 5> Queries{std::string{'\x31', '\x2B', '\x64'},
                                                        std::string{'\x31', '\x2B', '\x00'},
                                                        std::string{'\x31', '\x5A', '\x01'},
                                                        std::string{'\x31', '\x5A', '\x02'},
                                                        std::string{'\x31', '\x5A', '\x03', '\x00', '\x00'}};
        Queue(Queries[static_cast<size_t>(line - 1)]);
        return Close();
    }
}

// The arguments change places here: this function takes the mode first, ShowMode the page.
void OpenConferenceMenu(int32_t mode, int32_t page) { FormInstance<Trald_Pop_5>().ShowMode(page, mode); }

void OpenConferenceTask(int32_t mode, uint32_t talkTick) {
    // A menu that is already open wins: it keeps its mode and its running time, and the new task
    // is not shown.
    if (!IsConferenceTaskMode(mode) || find<Trald_Pop_5>()) return;
    Trald_Pop_5& w = FormInstance<Trald_Pop_5>();
    // Must be set before the first Update, which ends the task if the time counts as used up.
    w.StartThinking(talkTick);
    // Page 2 shows both task lines, continue and end.
    w.ShowMode(2, mode);
}

void CloseConferenceMenuOnSceneChange() {
    // Just modes 3 and 4, the two rows with task code 1, go away with the scene; other menus stay
    // open.
    if (auto* w = find<Trald_Pop_5>(); w && (w->mode == 3 || w->mode == 4)) w->Close();
}

void CloseConferenceMenu() {
    if (auto* w = find<Trald_Pop_5>()) w->Close();
}

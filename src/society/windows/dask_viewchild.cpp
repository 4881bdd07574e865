/*
 * Shows the children a player can visit, one at a time, with a small animated figure, or passes
 * the grown-up ones on to a take-back list. ShowChildren parses and filters the records, and
 * SelectChild fills the texts and restarts the animation for one of them. Visit times come in
 * through SetVisitTimes and are matched by child id, before or after the children are there. Draw
 * calls Animate, which runs a state machine on FrameTick, and Update paints the resulting figure
 * and its speech bubble on top of the window.
 */
#include "society/windows/dask_viewchild.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "base/stopwatch.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "media/mainrole.h"
#include "media/sernsound.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "world/game_calendar.h"
#include "world/man_util.h"

namespace {

constexpr size_t ChildNameField = 16;

// Reads a length byte and up to 16 bytes of text, so a field takes 17 bytes and a larger length
// byte is held to the field.
std::string ChildShortString(std::string_view record, size_t offset) {
    const size_t n = std::min<size_t>(static_cast<uint8_t>(record[offset]), ChildNameField);
    return std::string(record.substr(offset + 1, n));
}

struct ChildFigureRow {
    uint16_t boy, girl;
    int32_t x, y;
};
// Indexed by stage - 1: the figure for a boy, the one for a girl and the starting place. Stage 1
// uses the same figure for both.
constexpr ChildFigureRow ChildFigures[4] = {
    {10590, 10590, 120, 260}, {10591, 10594, 115, 270}, {10592, 10595, 115, 260}, {10593, 10596, 115, 260}};

// Copied to waypoints 1 to 6; the excursion points follow at 7 to 9.
constexpr TDask_ViewChild::Point BabyWaypoints[6] = {{50, 175}, {181, 175}, {50, 252},
                                                     {181, 252}, {50, 326}, {181, 326}};

// Matches the two stage 2 figures in the table above; Spins matches the two of stage 3.
bool WandersWaypoints(uint16_t f) { return f == 10591 || f == 10594; }
bool Spins(uint16_t f) { return f == 10592 || f == 10595; }

}  // namespace

// Reads a count byte and that many records. Unlike the visit times below, a list shorter than its
// count is refused as a whole.
std::optional<std::vector<ChildVisitRecord>> ParseChildVisitList(std::string_view text) {
    const size_t count = text.empty() ? 0 : static_cast<uint8_t>(text[0]);
    // The test for a count above 0 lets an empty text pass as an empty list.
    if (text.size() < 1 + count * ChildVisitRecord::Bytes && count > 0) return std::nullopt;
    std::vector<ChildVisitRecord> out;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view r = text.substr(1 + i * ChildVisitRecord::Bytes, ChildVisitRecord::Bytes);
        ChildVisitRecord c;
        c.id = bytes::GetU16(r, 0);
        c.guardian = static_cast<uint8_t>(r[2]);
        c.gender = static_cast<uint8_t>(r[3]);
        c.stage = static_cast<uint8_t>(r[4]);
        c.takenBack = static_cast<uint8_t>(r[5]);
        c.birth = bytes::GetI32(r, 6);
        // The three name fields of 17 bytes follow one another at 10, 27 and 44, so the last one
        // ends just before the intimacy bytes at 61.
        c.name = ChildShortString(r, 10);
        c.father = ChildShortString(r, 27);
        c.mother = ChildShortString(r, 44);
        c.fatherIntimacy = static_cast<uint8_t>(r[61]);
        c.motherIntimacy = static_cast<uint8_t>(r[62]);
        out.push_back(std::move(c));
    }
    return out;
}

// Each record is a two-byte id and two 8-byte doubles, rebuilt from their raw little-endian bits.
// A count of 5 with room for three whole records gives three.
std::vector<ChildVisitTime> ParseChildVisitTimes(std::string_view text) {
    std::vector<ChildVisitTime> out;
    if (text.empty()) return out;
    // The count byte may promise more than the message holds: only whole records are read.
    const size_t count = std::min<size_t>(static_cast<uint8_t>(text[0]), (text.size() - 1) / ChildVisitTime::Bytes);
    for (size_t i = 0; i < count; ++i) {
        const std::string_view r = text.substr(1 + i * ChildVisitTime::Bytes, ChildVisitTime::Bytes);
        out.push_back({bytes::GetU16(r, 0), std::bit_cast<double>(bytes::GetLE(r, 2, 8)),
                       std::bit_cast<double>(bytes::GetLE(r, 10, 8))});
    }
    return out;
}

// The value counts days, with the time of day as the fraction: .5 is 43,200,000 ms, or noon.
// Anything below 1 means no visit yet.
std::string ChildVisitDateText(double value) {
    if (value < 1.0) return "没有探视过"_gbk;
    // NaN passes the comparison above and is caught here. The upper limit also keeps the
    // milliseconds well inside the 64-bit range.
    if (!std::isfinite(value) || value > 3.0e6) return {};
    const int64_t ms = std::llround(value * 86'400'000.0) - DateTimeEpochOffsetMs;
    const platform::LocalDateTime t = platform::LocalFromEpochMs(ms);
    return fmt::format("{}/{}/{},{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute);
}

// 16 counts as 100 %, and the division rounds down: 8 gives 50 % and 5 gives 31 %.
std::string ChildIntimacyText(uint8_t intimacy) { return std::to_string(intimacy * 100 / 16) + " %"; }

// Builds three fields per child, each behind "@#@": the taken-back flag, the id and the name, as
// in "@#@0@#@12@#@name".
std::string ChildTakeBackLines(const std::vector<ChildVisitRecord>& list) {
    std::string out;
    for (const ChildVisitRecord& c : list)
        out += "@#@" + std::string(c.takenBack ? "1" : "0") + "@#@" + std::to_string(c.id) + "@#@" + c.name;
    return out;
}

// ---- the window ----

TDask_ViewChild::TDask_ViewChild() {
    SetBounds(180, 70, 500, 399);
    backPicture = orgwin::Pic("clrball3");
    lotePicture = orgwin::Pic("lote02");
    framePicture = orgwin::Pic("clrball4");
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 474, 9, 16, 16, "cls002", [this] { Close(); });
    prevButton = MakeHudButton(this, 50, 320, 25, 25, "map011", [this] { PrevClick(); });
    nextButton = MakeHudButton(this, 160, 320, 25, 25, "map012", [this] { NextClick(); });
}

TDask_ViewChild::~TDask_ViewChild() { forget<TDask_ViewChild>(this); }

// An open window keeps its children; a second list is ignored until it has closed.
void TDask_ViewChild::ShowInstance(int32_t mode, std::string_view text) {
    if (find<TDask_ViewChild>()) return;
    FormInstance<TDask_ViewChild>().ShowChildren(mode, text);
}

// Mode 1 shows the children still to be visited in this window; mode 2 puts those of stage 5 into
// a list window and closes this one without showing it. An empty list brings a notice, while a
// list that cannot be parsed closes without one.
void TDask_ViewChild::ShowChildren(int32_t mode, std::string_view text) {
    const std::string& none = mode == 2 ? "目前没有成年小孩可以领回"_gbk : "目前没有未成年小孩可以探视"_gbk;
    if (text.empty() || text[0] == 0) {
        orgwin::Notice(none);
        return Close();
    }
    auto list = ParseChildVisitList(text);
    if (!list) return Close();
    children.clear();
    if (mode == 2) {
        for (const ChildVisitRecord& c : *list)
            if (c.stage == 5) children.push_back(c);
        if (children.empty()) {
            orgwin::Notice(none);
            return Close();
        }
        const std::string lines = ChildTakeBackLines(children);
        Close();
        return FillListWindow(255, 117, lines);
    }
    if (mode != 1) return Close();
    for (ChildVisitRecord& c : *list) {
        // A grown-up child whom a parent is not yet close to still counts as a child to visit.
        if (c.stage == 5 && (c.fatherIntimacy < 16 || c.motherIntimacy < 16)) c.stage = 4;
        // With intimacies 16 and 12 a stage 5 child has just become stage 4 and is kept; with 16
        // and 16 it stays at 5 and is left out.
        if (c.stage != 5) children.push_back(std::move(c));
    }
    if (children.empty()) {
        orgwin::Notice(none);
        return Close();
    }
    shownIndex = 0;
    SelectChild(children[0].stage, children[0].gender);
    orgwin::ShowModal(this);
    prevButton->visible = false;
    nextButton->visible = children.size() > 1;
}

// The figure's default bubble text: "Pa" when the player's attribute 64 is 1, otherwise "Ma", also
// when there is no role.
std::string TDask_ViewChild::CallText() const {
    const auto* role = find<Tzor_Role>();
    return role && role->Attr(64) == 1 ? "Pa..Pa.." : "Ma..Ma..";
}

// Fills the display texts for the child at shownIndex and restarts its figure. Callers set
// shownIndex first and pass that child's own stage and gender.
void TDask_ViewChild::SelectChild(uint8_t stage, uint8_t gender) {
    if (shownIndex >= children.size()) return;
    const ChildVisitRecord& c = children[shownIndex];
    // A stage the garden has no figure for shows no figure: it stands still and is not drawn.
    figure = 0;
    position = start = target = {120, 260};
    if (stage >= 1 && stage <= 4) {
        const ChildFigureRow& row = ChildFigures[stage - 1];
        figure = gender == 2 ? row.girl : row.boy;
        position = start = target = {row.x, row.y};
    }
    genderText = gender == 1 ? "男"_gbk : gender == 2 ? "女"_gbk : std::string();
    if (stage == 1)
        std::copy(std::begin(BabyWaypoints), std::end(BabyWaypoints), waypoints.begin() + 1);
    else if (stage == 2)
        for (size_t w = 1; w <= 6; ++w) waypoints[w] = {55 + static_cast<int32_t>(ClientRandom(430)), 417};
    bubbleText = CallText();
    // Stages 1 to 3 start with action 1 and idle for a random number of full turns: 1 to 3 for
    // stages 1 and 2, 1 to 5 for stage 3. Stage 4 needs no limit, since its figures neither walk
    // nor stop turning.
    action = 1;
    hidden = false;
    if (stage == 1 || stage == 2) idleLimit = 1 + static_cast<int32_t>(ClientRandom(3));
    else if (stage == 3) idleLimit = 1 + static_cast<int32_t>(ClientRandom(5));
    else if (stage == 4) {
        if (gender == 1) {
            action = 2;
            bubbleText = "我要做一位大侠"_gbk;
        } else {
            bubbleText = "我是一个乖乖女"_gbk;
        }
    }
    guardianText = c.guardian == 1 ? c.mother : c.father;
    // The remainder keeps the date within 256 game years of 34560 units each.
    birthText = GameTimeText(static_cast<uint32_t>(c.birth) % (34560u * 256u));
    fatherIntimacyText = ChildIntimacyText(c.fatherIntimacy);
    motherIntimacyText = ChildIntimacyText(c.motherIntimacy);
    fatherVisitText = VisitTimeText(true, c.id);
    motherVisitText = VisitTimeText(false, c.id);
    idleDone = false;
    NewExcursionPoints();
    idleCounter = 0;
    frame = 0;
    state = 1;
    // Waypoints start at 1, so 0 leaves all six open for the first pick.
    lastWaypoint = 0;
}

// A child without a record gets an empty text, which differs from the "not visited" text for a
// record whose value is below 1.
std::string TDask_ViewChild::VisitTimeText(bool father, uint16_t childId) const {
    for (const ChildVisitTime& t : visitTimes)
        if (t.id == childId) return ChildVisitDateText(father ? t.father : t.mother);
    return {};
}

// An empty message keeps the times already known. If no child is shown yet, the times are just
// stored and SelectChild picks them up later.
void TDask_ViewChild::SetVisitTimes(std::string_view text) {
    if (text.empty()) return;
    visitTimes = ParseChildVisitTimes(text);
    if (shownIndex >= children.size()) return;
    fatherVisitText = VisitTimeText(true, children[shownIndex].id);
    motherVisitText = VisitTimeText(false, children[shownIndex].id);
}

// Steps back one child. The button for a direction is hidden at that end of the list, and a step
// away from the end shows it again.
void TDask_ViewChild::PrevClick() {
    if (shownIndex < 1 || shownIndex > children.size()) return;
    --shownIndex;
    SelectChild(children[shownIndex].stage, children[shownIndex].gender);
    nextButton->visible = true;
    if (shownIndex == 0) prevButton->visible = false;
}

void TDask_ViewChild::NextClick() {
    if (shownIndex + 1 >= static_cast<int32_t>(children.size())) return;
    ++shownIndex;
    SelectChild(children[shownIndex].stage, children[shownIndex].gender);
    prevButton->visible = true;
    if (shownIndex + 1 == static_cast<int32_t>(children.size())) nextButton->visible = false;
}

void TDask_ViewChild::Close() { CloseFormLater(this); }

// ---- the animation ----

void TDask_ViewChild::NewExcursionPoints() {
    static constexpr Point Sets[2][3] = {{{30, 0}, {500, 0}, {550, 589}}, {{480, 0}, {0, 0}, {0, 589}}};
    const auto& set = Sets[ClientRandom(2)];
    std::copy(std::begin(set), std::end(set), waypoints.begin() + 7);
}

// Draws again until the waypoint differs from the last one, so the figure does not pick the place
// it just walked to.
int32_t TDask_ViewChild::RandomWaypoint() {
    int32_t w = 0;
    do w = 1 + static_cast<int32_t>(ClientRandom(6));
    while (w == lastWaypoint);
    lastWaypoint = w;
    return w;
}

// Chooses where to walk next and starts the walk's clock. The baby makes five waypoint visits
// once, then repeats a round of five free walks and an excursion. False means it has just gone
// away and state is already 4, so callers may set state 3 on true alone.
bool TDask_ViewChild::NextTarget(uint32_t now) {
    bool newTarget = false;
    if (figure == BabyFigure) {
        newTarget = true;
        if (waypointVisits < 5) {
            target = waypoints[static_cast<size_t>(RandomWaypoint())];
            ++waypointVisits;
        } else if (!excursion) {
            target = {11 + static_cast<int32_t>(ClientRandom(480)), 61 + static_cast<int32_t>(ClientRandom(379))};
            if (++randomWalks == 5) {
                // The fifth free walk still takes place; the excursion begins with the next call.
                excursion = true;
                randomWalks = 0;
            }
        } else {
            ++excursionStep;
            // The three excursion points are done, so the figure disappears, and Animate brings it
            // back after 5000 ticks.
            if (excursionStep == 4) {
                excursion = false;
                hidden = true;
                awayClock = now;
                state = 4;
                return false;
            }
            // The last leg runs at 15 times the normal speed, with a sound.
            if (excursionStep == 3) {
                speed = 1500;
                PlaySoundEffect("sg09", true);
            } else {
                speed = 100;
            }
            // The excursion points lie on the garden's edges: the walk aims a little below them.
            const Point p = waypoints[static_cast<size_t>(6 + std::clamp(excursionStep, 1, 3))];
            target = {p.x, p.y + 50};
        }
    } else if (WandersWaypoints(figure)) {
        target = waypoints[static_cast<size_t>(RandomWaypoint())];
        newTarget = true;
    }
    // Walk computes each position from start and the time since moveClock, so both have to be
    // renewed together for a new target.
    if (newTarget) start = position;
    // During a walk actFrame holds the facing direction; in state 1 the same field is stepped
    // through 0 to 7 to turn the figure on the spot.
    actFrame = DirectionBetween(position.x, position.y, target.x, target.y);
    action = 1;
    moveClock = now;
    return true;
}

// Puts the figure into state 2 for 3000 ticks. A click during that time shows the line set here;
// afterwards Animate puts the usual call back.
void TDask_ViewChild::StartSpeaking(uint32_t now) {
    state = 2;
    action = 2;
    speakClock = now;
    if (figure == BabyFigure) bubbleText = "我要喝Ne..Ne.."_gbk;
    else if (WandersWaypoints(figure)) bubbleText = "我要学英文"_gbk;
}

void TDask_ViewChild::Arrive(uint32_t now) {
    // Of the values 1 to 10, the numbers 3, 6 and 9 lead to speaking, so three arrivals in ten do.
    // An excursion is not interrupted.
    const uint32_t r = 1 + ClientRandom(10);
    if (r % 3 == 0 && !excursion) StartSpeaking(now);
    else NextTarget(now);
}

// Places the figure on the line from start to target by elapsed time, so a skipped frame does not
// slow it down.
void TDask_ViewChild::Walk(uint32_t now) {
    const int32_t dx = target.x - start.x, dy = target.y - start.y;
    // Without a distance, the division by d below would be a division by zero.
    if (dx == 0 && dy == 0) return Arrive(now);
    const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    const double t = static_cast<double>(now - moveClock);
    // The share of the way covered. Speed 100 makes 50 pixels per 1000 ticks, so the 131 pixels
    // between two neighbouring waypoints take 2620 ticks. The share may exceed 1; the limits below
    // stop the figure at its target.
    const double k = speed * t / (2000.0 * d);
    // Clamped before the conversion, because turning a double outside the int range into an int is
    // undefined.
    int32_t x = static_cast<int32_t>(std::clamp(start.x + dx * k, -1.0e6, 1.0e6));
    int32_t y = static_cast<int32_t>(std::clamp(start.y + dy * k, -1.0e6, 1.0e6));
    if ((x + y) % 2 != 0) ++x;
    // Each coordinate stops at its target; one that does not move stays on it, or the step to an even
    // sum above would keep a straight vertical walk from ever arriving.
    x = dx > 0 ? std::min(x, target.x) : dx < 0 ? std::max(x, target.x) : target.x;
    y = dy > 0 ? std::min(y, target.y) : dy < 0 ? std::max(y, target.y) : target.y;
    position = {x, y};
    if (position == target) Arrive(now);
}

// Advances the picture frame, the bubble and the state: 1 turns on the spot, 2 speaks, 3 walks, 4
// is away, and 5 stands still until another child is selected, having no case of its own.
void TDask_ViewChild::Animate(uint32_t now) {
    if (now - frameClock > 80) {
        frame = static_cast<uint8_t>((frame + 1) % 8);
        frameClock = now;
    }
    if (bubble && now - bubbleClock > 3000) bubble = false;
    switch (state) {
    case 1:
        // Leaves before actClock is renewed, so the wait keeps counting from the last turn step.
        if (now - actClock <= 800) break;
        if (++actFrame > 7) {
            actFrame = 0;
            if ((figure == BabyFigure || WandersWaypoints(figure)) && !idleDone) {
                // Reached once per full turn of eight steps, so idleLimit counts turns, not steps.
                if (++idleCounter >= idleLimit) {
                    idleDone = true;
                    if (NextTarget(now)) state = 3;
                }
            } else if (Spins(figure)) {
                if (++idleCounter >= idleLimit) {
                    action = 2;
                    state = 5;
                    actFrame = 4;
                    bubble = true;
                    bubbleClock = now;
                    bubbleText = "转得好累，不想转啦！"_gbk;
                }
            }
        }
        actClock = now;
        break;
    case 2:
        if (now - speakClock <= 3000) break;
        actFrame = static_cast<uint8_t>(3 + ClientRandom(3));
        if (NextTarget(now)) state = 3;
        bubbleText = CallText();
        break;
    case 3: Walk(now); break;
    case 4:
        if (now - awayClock <= 5000) break;
        excursionStep = 0;
        randomWalks = 0;
        hidden = false;
        excursion = false;
        // Has to come before NextTarget, which copies the position into the start of the new walk.
        position = {120, 260};
        speed = 100;
        NewExcursionPoints();
        if (NextTarget(now)) state = 3;
        bubble = true;
        bubbleClock = now;
        bubbleText = "好好玩..."_gbk;
        break;
    default: break;
    }
}

// ---- drawing ----

void TDask_ViewChild::Draw() {
    // The animation advances with the drawing, so a hidden window does not move its figure.
    Animate(FrameTick);
    UiPainter& paint = Painter();
    paint.DrawPic(backPicture, left, top, true);
    paint.DrawPic(framePicture, left + 28, top + 100, true);
    paint.DrawPic(lotePicture, left + 225, top + 45, true);
    static const std::string Labels[10] = {"姓名:"_gbk, "性别:"_gbk, "生日:"_gbk, "父亲名字:"_gbk, "母亲名字:"_gbk,
                                           "监护人:"_gbk, "父亲对小孩的亲密度:"_gbk, "母亲对小孩的亲密度:"_gbk,
                                           "父亲上次探视时间:"_gbk, "母亲上次探视时间:"_gbk};
    for (int32_t k = 0; k < 10; ++k)
        paint.DrawText(0, left + 234, top + 60 + 25 * k, 0, 0x001F, 0, 260, 20, Labels[k], true);
    // The labels are drawn even without a child; the values need one.
    if (shownIndex >= children.size()) return;
    const ChildVisitRecord& c = children[shownIndex];
    auto value = [&](int32_t x, int32_t y, const std::string& s) {
        paint.DrawText(0, left + x, top + y, 0, 0xFFFF, 0, 490 - x, 20, s, true);
    };
    value(276, 60, c.name);
    value(276, 85, genderText);
    value(276, 110, birthText);
    value(310, 135, c.father);
    value(310, 160, c.mother);
    value(298, 185, guardianText);
    value(394, 210, fatherIntimacyText);
    value(394, 235, motherIntimacyText);
    value(370, 260, fatherVisitText);
    value(370, 285, motherVisitText);
}

// The figure is painted after the window and its children and is limited to the 800 by 600 screen,
// not to the window, so it can walk over the buttons and past the edges.
void TDask_ViewChild::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    if (hidden || figure == 0) return;
    if (auto* composer = find<Tmainrole>())
        composer->DrawFigureToSurface(left + position.x, top + position.y, 0, PicRect{0, 0, 800, 600},
                                      platform::BackSurface().View(), frame, actFrame, action, figure);
    if (bubble)
        Painter().DrawText(0, position.x + 160, position.y - 30, 0, 0xFFFF, 0, 192, 20, bubbleText, true);
}

// A click on the figure shows its current bubble text, and another click restarts the 3000 ticks.
void TDask_ViewChild::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (UiRect{position.x + 130, position.y, position.x + 198, position.y + 45}.Holds(x, y)) {
        bubble = true;
        bubbleClock = FrameTick;
    }
}

/*
 * Shows the sixteen places of the player's own cross-server game and turns clicks into requests.
 * The game number is taken when the window is shown, and later methods fetch the game by it from
 * the lobby's table. Names, records and closed marks come instead from the lobby's place records,
 * which FillSlots copies, so drawing reads both sources. Clicks change neither: they send short
 * byte messages, and a new state shows once the lobby's data has changed. Places count from 1 to
 * 16 throughout, with 0 meaning none, while the arrays behind them start at 0.
 */
#include "events/windows/rald_crosscamp.h"

#include <initializer_list>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/event_lobby.h"
#include "events/windows/rald_crossgames.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

// First byte of each request this window sends; the second byte says what is asked.
constexpr char Req = 0x31;

// Gives 0 when there is no character manager. An empty place also has member id 0, so callers must
// rule out 0 before comparing ids.
int32_t OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// Row and column of place k (1..16): left column 1..8, right 9..16.
int32_t RowOf(int32_t k) { return k <= 8 ? k - 1 : k - 9; }
bool RightColumn(int32_t k) { return k > 8; }
// Window-relative top of a place's row, with rows 40 pixels apart. Place 10 is row 1 of the right
// column, so its top is 55 + 40 = 95. Drawing, hovering and hit tests share this, which keeps them
// aligned.
int32_t RowTop(int32_t k) { return 55 + 40 * RowOf(k); }

// Builds a message from the head bytes, then the id if withId is set, then the tail byte if it is
// not negative. The tail exists because a place number sometimes has to follow the id, which the
// head list cannot express.
void Send(std::initializer_list<int> head, int32_t id = 0, bool withId = false, int tail = -1) {
    std::string m;
    for (int b : head) m.push_back(static_cast<char>(b));
    if (withId) bytes::PutI32(m, id);
    if (tail >= 0) m.push_back(static_cast<char>(tail));
    SendCrossServerRequest(std::move(m));
}

// The records belong to the lobby, not to this window. k must be 1 to 16; nothing here checks it.
CampPlaceView& SlotRecord(int32_t k) { return TheEventLobby().campPlaces[static_cast<size_t>(k - 1)]; }

}  // namespace

TRald_WCGSelParty::TRald_WCGSelParty() {
    SetBounds(280, 40, 500, 450);
    SetBorderWidth(8);
    const bool simplified = IsSimplifiedChinese(false);
    // The leave button, made first, lies over the start button: a member sees and presses only it.
    leaveButton = MakeHudButton<Tzor_Button>(this, 310, 390, 95, 32, simplified ? "cser_17" : "cser_11", [this] { LeaveClick(); });
    startButton = MakeHudButton<Tzor_Button>(this, 310, 390, 95, 32, simplified ? "cser_20" : "cser_12", [this] { StartClick(); });
    mapSizeButton = MakeHudButton<Tzor_Button>(this, 96, 398, 18, 18, "cser_7", [this] { MapSizeClick(); });
    visible = true;
    // Starts from the large map with the normal status until FillSlots copies the game's real mode
    // byte.
    TheEventLobby().campStatusRule = 0;
}

TRald_WCGSelParty::~TRald_WCGSelParty() { forget<TRald_WCGSelParty>(this); }

int32_t TRald_WCGSelParty::Pic(const char* name) { return Painter().FindPic(name); }

// The table is indexed by the game number itself, so entry 0 is not a game and the range starts at
// 1. The pointer leads into the lobby's table and is not owned; callers fetch it anew and must
// handle null.
LobbyGame* TRald_WCGSelParty::Game() const {
    EventLobby& lobby = TheEventLobby();
    if (ownGame < 1 || ownGame > EventLobby::GameCount) return nullptr;
    return &lobby.games[ownGame];
}

void TRald_WCGSelParty::ShowWindow() {
    ownGame = TheEventLobby().ownGame;
    const LobbyGame* g = Game();
    // The test against 0 matters: a free game has creator 0 and OwnId gives 0 without a manager,
    // so the two would otherwise match.
    if (g && g->creatorId != 0 && g->creatorId == OwnId()) {
        owner = true;
        // The constructor puts both buttons on the same spot. For the owner they are moved apart:
        // start spans 240 to 335 and leave begins at 365, so both can be pressed.
        startButton->SetBounds(240, 390, 95, 32);
        leaveButton->SetBounds(365, 390, 95, 32);
    }
    SetVisible(true);
    if (auto* windows = find<Tzor_MenuHandler>()) windows->SetFocus(this);
}

void TRald_WCGSelParty::FillSlots() {
    const LobbyGame* g = Game();
    if (!g) return;
    const auto* men = find<Tzor_ManManager>();
    for (int32_t k = 1; k <= Places; ++k) {
        const LobbyPlace& place = g->places[static_cast<size_t>(k - 1)];
        const Tzor_Man* man = men && place.memberId != 0 ? men->FindMan(place.memberId) : nullptr;
        if (!man) continue;
        CampPlaceView& view = SlotRecord(k);
        view.name = man->GetName();
        view.values = man->crossServerValues;
        view.server = ShortServerName(man->homeServer);
        view.closed = place.closed;
    }
    // The mode byte is copied even when no player was found. Draw and DrawHover read this copy,
    // while clicks work out the next value from the game itself.
    TheEventLobby().campStatusRule = g->statusRule;
}

void TRald_WCGSelParty::Close() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    // The lobby's note is cleared at once and does not wait for the form to be freed.
    TheEventLobby().campWindowOpen = false;
    CloseFormLater(this);
}

// Returns 0 when the player sits in no place, which LeaveClick uses as a plain false. An own id of
// 0 is turned away first because it would match the first empty place.
int32_t TRald_WCGSelParty::OwnSlot() const {
    const LobbyGame* g = Game();
    const int32_t own = OwnId();
    if (!g || own == 0) return 0;
    for (int32_t k = 1; k <= Places; ++k)
        if (g->places[static_cast<size_t>(k - 1)].memberId == own) return k;
    return 0;
}

void TRald_WCGSelParty::LeaveClick() {
    if (!Game()) return;
    // The owner's request concerns the whole game and carries no place; a member's names the place
    // he gives up.
    if (owner) return Send({Req, 0x28});
    if (const int32_t k = OwnSlot()) Send({Req, 0x22, k});
}

// Tests in a fixed order and reports just the first obstacle. With three players in camp 1 and
// nobody in camp 2, the notice is about camp 2 even if someone is also unconfirmed.
void TRald_WCGSelParty::StartClick() {
    const LobbyGame* g = Game();
    if (!owner || !g) return;
    int32_t camp1 = 0, camp2 = 0;
    bool unconfirmed = false;
    for (const LobbyPlace& p : g->places) {
        // Empty places are skipped, so their confirmation state cannot hold up the start. A player
        // in neither camp still has to confirm.
        if (p.memberId == 0) continue;
        if (p.camp == 1) ++camp1;
        if (p.camp == 2) ++camp2;
        if (p.confirmed == 0) unconfirmed = true;
    }
    if (camp2 == 0) return notices::Notice("《阵营二》尚未有玩家加入.."_gbk);
    if (camp1 == 0) return notices::Notice("《阵营一》尚未有玩家加入.."_gbk);
    if (unconfirmed) return notices::Notice("尚有人未确认,无法开启战役"_gbk);
    Send({Req, 0x29});
}

void TRald_WCGSelParty::MapSizeClick() {
    const LobbyGame* g = Game();
    if (!owner || !g) return;
    const uint8_t m = g->statusRule;
    // The mode byte holds two things: the units give the map size and an added 10 gives the status
    // rule. The size steps 0, 1, 2 and back to 0 while the rule is kept: 11 becomes 12, and 12
    // becomes 10.
    const int32_t b = m < 10 ? m : m % 10;
    int32_t next = b + 1 > 2 ? 0 : b + 1;
    if (m >= 10) next += 10;
    if (next != m) Send({Req, 0x26, next});
}

std::string TRald_WCGSelParty::MapSizeName(uint8_t mode) {
    switch (mode >= 10 ? mode - 10 : mode) {
    case 0: return "地图:大"_gbk;
    case 1: return "地图:中"_gbk;
    case 2: return "地图:小"_gbk;
    default: return {};  // a mode byte outside the three sizes names none
    }
}

// Takes window-relative coordinates with inclusive edges. The boxes are 24 pixels high on rows 40
// apart, so at most one can match. Point (460, 100) lies in place 10, whose box covers x 450 to
// 473 and y 100 to 123.
int32_t TRald_WCGSelParty::CampBoxAt(int32_t x, int32_t y) {
    int32_t hit = 0;
    for (int32_t k = 1; k <= Places; ++k) {
        const int32_t bx = RightColumn(k) ? 450 : 213, y0 = RowTop(k);
        if (x >= bx && x <= bx + 23 && y >= y0 + 5 && y <= y0 + 28) hit = k;
    }
    return hit;
}

// Same scheme as CampBoxAt for the smaller confirm boxes. DrawHover uses it too, so the tip
// appears exactly where a click counts.
int32_t TRald_WCGSelParty::ConfirmBoxAt(int32_t x, int32_t y) {
    int32_t hit = 0;
    for (int32_t k = 1; k <= Places; ++k) {
        const int32_t bx = RightColumn(k) ? 264 : 27, y0 = RowTop(k);
        if (x >= bx && x <= bx + 19 && y >= y0 + 3 && y <= y0 + 20) hit = k;
    }
    return hit;
}

void TRald_WCGSelParty::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    const LobbyGame* g = Game();
    if (!g) return;  // no own game: nothing to change
    // The pointer position comes in screen coordinates; the hit tests and the rectangle below need
    // it relative to the window.
    const int32_t own = OwnId(), wx = x - left, wy = y - top;
    if (const int32_t k = CampBoxAt(wx, wy)) {
        const LobbyPlace& p = g->places[static_cast<size_t>(k - 1)];
        if (p.memberId == own && own != 0) {
            // The third byte is the camp wanted, not the present one: a player in camp 1 asks for
            // 2. With any other camp value nothing is sent.
            if (p.camp == 1) Send({Req, 0x23, 2, k});
            else if (p.camp == 2) Send({Req, 0x23, 1, k});
        }
        // Place 1 is left out, so the owner cannot close or empty it. On the others the click
        // depends on the state: a closed place is opened, an open one with a player sends that
        // player's id and place, and an open empty one is closed.
        if (owner && k >= 2) {
            if (SlotRecord(k).closed == 0) {
                if (p.memberId != 0) Send({Req, 0x25}, p.memberId, true, k);
                else Send({Req, 0x24, 2, k});
            } else {
                Send({Req, 0x24, 1, k});
            }
        }
    }
    if (const int32_t k = ConfirmBoxAt(wx, wy)) {
        const LobbyPlace& p = g->places[static_cast<size_t>(k - 1)];
        if (p.memberId == own && own != 0) Send({Req, p.confirmed == 0 ? 0x2C : 0x2D, k});
    }
    // The area of the status text. A click adds or removes the 10 and leaves the map size alone: 1
    // becomes 11, and 11 becomes 1.
    if (owner && wx >= 138 && wx <= 234 && wy >= 408 && wy <= 424) {
        const uint8_t m = g->statusRule;
        Send({Req, 0x26, m < 10 ? m + 10 : m - 10});
    }
}

void TRald_WCGSelParty::Draw() {
    UiPainter& paint = Painter();
    const int32_t l = left, t = top;
    paint.DrawPic(Pic("cser_1"), l, t, true);
    paint.DrawPic(Pic("cser_6"), l + 32, t + 396, true);
    for (int32_t x : {96, 337}) paint.DrawText(0, l + x, t + 30, 1, 0x07E0, 0, 192, 20, "玩家名称"_gbk, true);
    for (int32_t x : {206, 447}) paint.DrawText(0, l + x, t + 30, 1, 0x07E0, 0, 192, 20, "阵营"_gbk, true);
    for (int32_t x : {30, 265}) {
        paint.DrawText(0, l + x, t + 17, 1, 0xFFE0, 0, 192, 20, "确"_gbk, true);
        paint.DrawText(0, l + x, t + 38, 1, 0xFFE0, 0, 192, 20, "认"_gbk, true);
    }
    const LobbyGame* g = Game();
    const int32_t own = OwnId();
    const int32_t frame = Pic("cser_4"), box = Pic("cser_8");
    for (int32_t k = 1; k <= Places; ++k) {
        const bool right = RightColumn(k);
        const int32_t y0 = t + RowTop(k);
        // A copy, with a default place when there is no own game, so the drawing below needs no
        // null test and the frames still appear.
        const LobbyPlace place = g ? g->places[static_cast<size_t>(k - 1)] : LobbyPlace{};
        const CampPlaceView& view = SlotRecord(k);
        paint.DrawPicRect(frame, l + (right ? 291 : 54), y0, {0, 0, 120, 35}, true);
        paint.DrawPicRect(frame, l + (right ? 382 : 145), y0, {120, 0, 180, 35}, true);
        paint.DrawPic(box, l + (right ? 450 : 213), y0 + 5, true);
        if (place.memberId != 0 && (place.camp == 1 || place.camp == 2))
            paint.DrawPic(Pic(place.camp == 1 ? "color_b1" : "color_y2"), l + (right ? 452 : 215), y0 + 7, true);
        paint.DrawPic(Pic(place.confirmed == 1 ? "ash010" : "ash009"), l + (right ? 266 : 29), y0 + 5, true);
        if (!view.name.empty()) {
            // The own place gets its mark here under the name; DrawHover therefore leaves out its
            // highlight for that place.
            if (place.memberId != 0 && place.memberId == own) paint.DrawPic(Pic("wcsel_r"), l + (right ? 291 : 54), y0, true);
            paint.DrawText(0, l + (right ? 304 : 64), y0 + 11, 0, 0xFFFF, 0, 350, 20, view.name, true);
        }
        if (view.closed) {
            paint.DrawPic(Pic("wcsel_c"), l + (right ? 296 : 59), y0 + 5, true);
            paint.DrawText(0, l + (right ? 448 : 210), y0 + 9, 0, 0x07E0, 0, 192, 20, "關閉"_gbk, true);
        }
    }
    const uint8_t mode = TheEventLobby().campStatusRule;
    paint.DrawText(0, l + 25, t + 375, 0, 0xFFFF, 0, 450, 20, "《 ◎确认选择；■选择阵营 》"_gbk, true);
    paint.DrawText(0, l + 40, t + 408, 1, 0xFFE0, 0, 120, 20, MapSizeName(mode), true);
    if (mode < 10) paint.DrawText(0, l + 138, t + 408, 0, 0x001F, 0x07E0, 120, 20, "『一般状态』"_gbk, false);
    else paint.DrawText(0, l + 138, t + 408, 0, 0xFFE0, 0, 120, 20, "『状态免除』"_gbk, true);
    if (owner) paint.DrawText(0, l + 254, t + 375, 0, 0xFC00, 0, 240, 20, "※点选其他■即关闭该阵营栏位"_gbk, true);
}

// Must run after Draw, since it paints over the finished rows. Places without a recorded name show
// neither the record line nor the confirmation tip.
void TRald_WCGSelParty::DrawHover() {
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) return;
    UiPainter& paint = Painter();
    const int32_t px = windows->pointerX - left, py = windows->pointerY - top;
    const LobbyGame* g = Game();
    const int32_t own = OwnId();
    for (int32_t k = 1; k <= Places; ++k) {
        const bool right = RightColumn(k);
        const int32_t y0 = RowTop(k), hx = right ? 291 : 54;
        const CampPlaceView& view = SlotRecord(k);
        const LobbyPlace place = g ? g->places[static_cast<size_t>(k - 1)] : LobbyPlace{};
        if (view.name.empty()) continue;
        // Covers the name and camp frames together. The record line is then drawn beside them:
        // from x 154 for the left column and from 200 for the right, over the middle of the
        // window.
        if (px >= hx && px <= hx + 150 && py >= y0 && py <= y0 + 35) {
            if (!(place.memberId != 0 && place.memberId == own)) paint.DrawPic(Pic("wcsel_b"), left + hx, top + y0, true);
            const std::string info = "『"_gbk + view.server + "  " + "勝_"_gbk + std::to_string(view.values[0]) + " " +
                                     "敗_"_gbk + std::to_string(view.values[1]) + " " + "名次："_gbk +
                                     std::to_string(view.values[2]) + "』"_gbk;
            paint.DrawText(0, left + (right ? 200 : 154), top + y0, 0, 0x001F, right ? 0xFFFF : 0x07E0, 200, 16, info, false);
        }
        if (ConfirmBoxAt(px, py) == k) {
            const bool confirmed = place.confirmed == 1;
            paint.DrawText(0, left + (right ? 259 : 22), top + y0 + 15, 0, 0, confirmed ? 0xFFE0 : 0xF800, 200, 16,
                           confirmed ? "已确认"_gbk : "未确认"_gbk, false);
        }
    }
    // The same rectangle as the status click in MouseDown; the two have to be changed together.
    if (owner && px >= 138 && px <= 234 && py >= 408 && py <= 424)
        paint.DrawText(0, left + 138, top + 408, 0, 0, 0xF800, 120, 20,
                       TheEventLobby().campStatusRule < 10 ? "『一般状态』"_gbk : "『状态免除』"_gbk, false);
}

void TRald_WCGSelParty::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    DrawHover();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

/*
 * Plays a two-seat Go game at a network table. TB_BoardTable holds what does not depend on the
 * rules: board, panels, buttons, message box and leaving; TB_GoGame adds turns, clocks, ko,
 * captures and the meaning of each answer. A click places the stone and sends it, but the turn
 * passes to the opponent when ApplyMove or ApplyPass is called. A game ends by writing a code to
 * Outcome and clearing Active, and ShowGameEnd turns the code into a question. StartGame has to
 * run before play, as it finds the player's seat, colour and first turn.
 */
#include "games/tablegames/b_go_game.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/tablegames/bolk_unit.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/kit_paint.h"
#include "ui/zor_menuhandler.h"
#include "world/games_services.h"
#include "world/table_players.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t GoPanelWhite = 0xFFFF;
constexpr uint16_t GoTurnColour = 0x07FF;
constexpr uint16_t GoHoverText = 0x0841;
constexpr uint16_t GoHoverBack = 0xFFE0;

std::unique_ptr<Tzor_MrgFile> GoOpenArchive(const char* path) {
    try {
        return std::make_unique<Tzor_MrgFile>(path);
    } catch (const std::exception& e) {
        // A broken archive costs the table its pictures, not the client its game.
        LogError(std::string("board table pictures: ") + e.what());
        return nullptr;
    }
}

Tzor_Player* GoFindPlayer(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players || id == 0) return nullptr;
    const int32_t index = players->IndexOfId(id);
    return index >= 0 ? players->GetPlayer(index) : nullptr;
}

}  // namespace

// ---- the shared table --------------------------------------------------------------------------------------

TB_BoardTable::TB_BoardTable(const Layout& layout) : layout_(layout) {
    box_ = std::make_unique<TB_SGameMsgForm>();
    SGameMsgForm() = box_.get();
    archive_ = GoOpenArchive(Archive);
    board_ = LoadMrgSprite(Archive, layout.board);
    marker_ = LoadMrgSprite(Archive, "BWSel");
    stones_ = LoadMrgSprite(Archive, "BWChess");
    frame_ = LoadMrgSprite(Archive, "chess5");
    status_ = LoadMrgSprite(FaceArchive, "F_status");
    TurnLabel.Text = "该你啦"_gbk;
    TurnLabel.TextColor = GoTurnColour;
    TurnLabel.SetBlinking(true);
    TurnLabel.SetShown(false);
}

// Returns the empty point whose square holds the click. The squares include their left and top
// edges but not the right and bottom ones, so a click on a shared edge belongs to one point.
// Occupied points and clicks off the board both give nullopt.
std::optional<std::pair<int32_t, int32_t>> TB_BoardTable::EmptyPointAt(int32_t sx, int32_t sy) const {
    for (int32_t x = 0; x < Size; ++x)
        for (int32_t y = 0; y < Size; ++y) {
            if (At(x, y).stone != 0) continue;
            const int32_t left = HitLeft + HitStep * x, top = HitTop + HitStep * y;
            if (sx >= left && sx < left + HitStep && sy >= top && sy < top + HitStep) return std::pair{x, y};
        }
    return std::nullopt;
}

// Four ranges of face numbers map to four picture prefixes with a two-digit number: 3 gives man03,
// 12 gives bman02, 130 gives woman03 and 140 gives bwoman03. Numbers outside the ranges give an
// empty name.
std::string TB_BoardTable::FaceEntryName(uint8_t face) {
    const char* prefix = nullptr;
    int32_t number = 0;
    if (face >= 1 && face <= 4) prefix = "man", number = face;
    else if (face >= 11 && face <= 14) prefix = "bman", number = face - 10;
    else if (face >= 128 && face <= 132) prefix = "woman", number = face - 127;
    else if (face >= 138 && face <= 142) prefix = "bwoman", number = face - 137;
    if (!prefix) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%s%.2d", prefix, number);
    return text;
}

// Minutes and two-digit seconds, with the rest of a second cut off: 65,500 ms reads 1:05. A clock
// below zero reads 0:00.
std::string TB_BoardTable::ClockText(int64_t ms) {
    if (ms < 0) ms = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(ms / 60'000),
                  static_cast<long long>(ms % 60'000 / 1000));
    return text;
}

int32_t TB_BoardTable::OwnId() {
    if (const auto* men = find<Tzor_ManManager>(); men && men->ownId != 0) return men->ownId;
    const auto* role = find<Tzor_Role>();
    return role ? role->id : 0;
}

uint8_t TB_BoardTable::TableNumber() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->TableNumber : 0;
}

uint8_t TB_BoardTable::TimeSetting() { return TableGameHandOver().time; }

const std::vector<int32_t>& TB_BoardTable::Seats() { return MiniGamePlayers(); }

int32_t TB_BoardTable::SeatId(uint8_t seat) const {
    const auto& seats = Seats();
    return seat < seats.size() ? seats[seat] : 0;
}

uint8_t TB_BoardTable::SeatOfOwnId() const {
    const int32_t own = OwnId();
    return own != 0 && SeatId(1) == own ? 1 : 0;
}

void TB_BoardTable::Ask(const std::string& text, uint32_t id) {
    box_->Show(text, 1, id, [this](uint8_t answer, uint32_t tag) { OnDialogClosed(answer, tag); });
}

void TB_BoardTable::Tell(const std::string& text, uint32_t id, bool answered) {
    TB_SGameMsgForm::AnswerEvent then;
    if (answered) then = [this](uint8_t answer, uint32_t tag) { OnDialogClosed(answer, tag); };
    box_->Show(text, 2, id, std::move(then));
}

void TB_BoardTable::Note(const std::string& text) { box_->Show(text, 0, 0, nullptr); }

void TB_BoardTable::AskWhileActive(const std::string& question, uint32_t id) {
    if (Active != 1) return;
    // Older marks are cleared before the question, so that a later reply is matched against this
    // request and not an earlier one.
    Outcome = {0, 0};
    Ask(question, id);
}

// The counter passed in goes up in OnDialogClosed when the player says yes, so a cancelled
// question costs nothing. Counts 0, 1 and 2 pass, which makes three requests.
void TB_BoardTable::AskLimited(uint8_t used, const std::string& refusal, const std::string& question, uint32_t id) {
    if (Active != 1) return;
    if (used >= 3) return Note(refusal);
    AskWhileActive(question, id);
}

// One message type carries both requests and replies. If this player's own mark is set, the
// message is the reply, and 1 ends play while 2 lets it go on; otherwise it is a new request,
// which is marked for the sender and put to the player. Messages about the player's own seat are
// ignored.
void TB_BoardTable::OpponentRequest(uint8_t sender, uint8_t mark, uint8_t answer, const std::string& question,
                                    uint32_t id) {
    if (sender == OwnSeat) return;
    if (Outcome[OwnSeat] == mark) {
        // The answer to this player's own request.
        if (answer == 1) Active = 0;
        else if (answer == 2) Tell("对方不答应，游戏继续。"_gbk, 0, false);
        return;
    }
    Outcome = {0, 0};
    Outcome[sender] = mark;
    Ask(question, id);
}

// The second list is searched after the first, so a code of the opponent's wins over one of the
// player's own. With no matching code play still stops, but no question appears.
void TB_BoardTable::AskGameEnd(std::initializer_list<EndText> own, std::initializer_list<EndText> other, uint32_t id) {
    Active = 0;
    const std::string* text = nullptr;
    for (const EndText& e : own)
        if (e.outcome == Outcome[OwnSeat]) text = e.text;
    for (const EndText& e : other)
        if (e.outcome == Outcome[OtherSeat(OwnSeat)]) text = e.text;
    if (text) Ask(*text, id);
}

// The message that the opponent has left sends this before its box is closed, and closing the box
// comes here again through LeaveTable. The flag makes the two commands go out once.
void TB_BoardTable::SendLeave() {
    if (LeaveSent) return;
    LeaveSent = true;
    if (auto* sender = find<Tzor_MsgSender>()) {
        sender->SendGameCommand(190, std::string{static_cast<char>(TableNumber()), '\x03'});
        sender->SendGameCommand(22, std::string{'\x05', '\x00'});
    }
}

void TB_BoardTable::LeaveTable() {
    SendLeave();
    // The host frees the table after the operation that asked for the end has returned.
    GamesServicesSlot().Get().EndMiniGame();
}

void TB_BoardTable::LeaveNotice(int32_t id, uint8_t reason) {
    std::string name = NameSlot[id == OwnId() ? 0 : 1];
    if (name.empty())
        if (const Tzor_Player* p = GoFindPlayer(id)) name = p->GetName();
    if (reason == 1) notices::Notice(name + "筹码不足，无法进行游戏..."_gbk);
    else if (reason == 2) notices::Notice(name + "离开游戏"_gbk);
    LeaveTable();
}

// The returned reference stays good when more buttons are added, since the vector holds pointers.
// In simplified Chinese the picture name gets an s, so chess3 becomes chess3s.
TB_SGameBtn& TB_BoardTable::AddButton(const char* picture, int32_t x, int32_t y, std::function<void()> onClick) {
    std::string name = picture;
    if (IsSimplifiedChinese(false)) name += "s";
    auto button = std::make_unique<TB_SGameBtn>(archive_.get(), name);
    button->SetBounds(x, y, 86, 48);
    button->OnClick = std::move(onClick);
    Buttons.push_back(std::move(button));
    return *Buttons.back();
}

// True means the click was used up, and MouseDown then leaves the board alone. An open box comes
// first, its buttons before its surface, so it takes clicks meant for it even over a table button;
// a click beside the box still reaches the table's buttons.
bool TB_BoardTable::PressControls(int32_t x, int32_t y) {
    const auto holds = [x, y](const KitBox& b) { return x >= b.X && x < b.X + b.Width && y >= b.Y && y < b.Y + b.Height; };
    if (box_->Visible) {
        for (TB_SGameBtn* b : {box_->YesButton.get(), box_->NoButton.get()})
            if (b->Visible && holds(*b)) {
                b->Press();
                return true;
            }
        if (x >= box_->X && x < box_->X + box_->Width && y >= box_->Y && y < box_->Y + box_->Height) {
            box_->Press();
            return true;
        }
    }
    for (auto& b : Buttons)
        if (b->Visible && holds(*b)) {
            b->Press();
            return true;
        }
    return false;
}

// Names and faces are stored by place, 0 for this player and 1 for the opponent, whatever their
// seats. The general words for the two sides stay when a name cannot be found.
void TB_BoardTable::LoadFaces() {
    const int32_t own = OwnId();
    faces_ = {};
    NameSlot = {"我方"_gbk, "对方"_gbk};
    if (const auto* role = find<Tzor_Role>(); role && !role->GetName().empty()) NameSlot[0] = role->GetName();
    if (const Tzor_Player* p = GoFindPlayer(own)) faces_[0] = LoadMrgSprite(FaceArchive, FaceEntryName(p->face));
    for (uint8_t seat = 0; seat < 2; ++seat) {
        const int32_t id = SeatId(seat);
        if (id == own) continue;
        if (const Tzor_Player* p = GoFindPlayer(id)) {
            NameSlot[1] = p->GetName();
            faces_[1] = LoadMrgSprite(FaceArchive, FaceEntryName(p->face));
        }
    }
}

void TB_BoardTable::SetScores(int32_t own, int32_t opponent) {
    ScoreText[OwnSeat] = std::to_string(own);
    ScoreText[OtherSeat(OwnSeat)] = std::to_string(opponent);
}

void TB_BoardTable::ClearBoard() {
    for (auto& column : Board)
        for (Point& p : column) p = Point{};
    LastMove = {-1, -1};
}

std::string TB_BoardTable::StakeText(uint8_t seat) const {
    const uint8_t kind = TableGameHandOver().chipKind;
    const std::string name = kind == 2 ? "娱乐币"_gbk : kind <= 1 ? "青岚币"_gbk : std::string();
    return name + ":" + ScoreText[seat];
}

void TB_BoardTable::DrawBoardAndStones() {
    KitPainter& paint = KitPaint();
    if (board_ && board_->Loaded) paint.DrawStripRect(*board_, AreaLeft, AreaTop, {0, 0, AreaWidth, AreaHeight}, true);
    const auto centre = [](int32_t i, int32_t from) { return from + HitStep * i + HitStep / 2.0; };
    if (stones_ && stones_->Loaded) {
        // The sheet holds two stones side by side, so half its width is one stone and a quarter is
        // the distance from a stone's centre to its left edge. A sheet 48 wide gives stones of 24,
        // drawn from 12 left of the point's centre.
        const int32_t half = stones_->Width / 2;
        for (int32_t x = 0; x < Size; ++x)
            for (int32_t y = 0; y < Size; ++y) {
                const Point& p = At(x, y);
                if ((p.stone != 1 && p.stone != 2) || !p.visible) continue;
                const int32_t left = KitRound(centre(x, HitLeft) - stones_->Width / 4.0);
                const int32_t top = KitRound(centre(y, HitTop) - stones_->Height / 2.0);
                const int32_t from = p.stone == 1 ? 0 : half;
                paint.DrawStripRect(*stones_, left, top, {from, 0, from + half, stones_->Height}, true);
            }
    }
    if (marker_ && marker_->Loaded) {
        const auto drawMarker = [&](int32_t x, int32_t y) {
            const int32_t left = KitRound(centre(x, HitLeft) - 12), top = KitRound(centre(y, HitTop) - 12);
            paint.DrawStripRect(*marker_, left, top, {0, 0, std::min(24, marker_->Width), std::min(24, marker_->Height)},
                                true);
        };
        if (const auto* m = find<Tzor_MenuHandler>()) {
            // The test for negative offsets comes before the division, because a small negative
            // offset divided by HitStep rounds to 0 and would mark the first column for a pointer
            // left of the board.
            const int32_t px = m->pointerX - HitLeft, py = m->pointerY - HitTop;
            if (px >= 0 && py >= 0 && px < HitStep * Size && py < HitStep * Size) drawMarker(px / HitStep, py / HitStep);
        }
        if (OnBoard(LastMove.first, LastMove.second)) drawMarker(LastMove.first, LastMove.second);
    }
    TurnLabel.Draw();
}

void TB_BoardTable::DrawPanels() {
    KitPainter& paint = KitPaint();
    if (frame_ && frame_->Loaded)
        for (int32_t top : {0, 360}) paint.DrawStripRect(*frame_, 705, top, {0, 0, 86, 122}, true);
    const auto text = [&](const Spot& s, const std::string& t) {
        if (s.x >= 0 && !t.empty()) paint.DrawText(s.x, s.y, 1, GoPanelWhite, 0, s.w, 16, t, true);
    };
    for (int32_t place = 0; place < 2; ++place) {
        // Two orders meet here: names, faces and layout go by place, with this player at 0, while
        // score, moves, clock and captures go by seat. Mixing them would swap the panels for a
        // player in seat 1.
        const uint8_t seat = place == 0 ? OwnSeat : OtherSeat(OwnSeat);
        const size_t at = static_cast<size_t>(place);
        const Spot& name = layout_.name[at];
        if (status_ && status_->Loaded) paint.DrawStripRect(*status_, name.x, name.y, {0, 0, status_->Width, status_->Height}, true);
        text(name, NameSlot[at]);
        text(layout_.score[at], ScoreText[seat]);
        text(layout_.label[at], "目前积分"_gbk);
        text(layout_.moves[at], MovesText[seat]);
        text(layout_.clock[at], ClockTexts[seat]);
        text(layout_.captures[at], CapturesText[seat]);
        if (faces_[at] && faces_[at]->Loaded) {
            const Spot& f = layout_.face[at];
            paint.DrawStripRect(*faces_[at], f.x, f.y, {0, 0, std::min(f.w, faces_[at]->Width), std::min(f.h, faces_[at]->Height)},
                                true);
        }
    }
}

void TB_BoardTable::DrawControls() {
    auto* manager = find<Tzor_MenuHandler>();
    for (auto& b : Buttons) {
        if (manager) b->Update(*manager);
        else if (b->Visible) b->Draw();
    }
    if (box_->Visible) {
        if (manager) box_->Update(*manager);
        else box_->Draw();
    }
    if (!manager) return;
    // Hover boxes: a face shows the name, a score the stake and score, once the pointer has rested.
    const auto in = [&](const Spot& s) {
        return manager->pointerX >= s.x && manager->pointerX < s.x + s.w && manager->pointerY >= s.y &&
               manager->pointerY < s.y + s.h;
    };
    const bool rested = FrameTick - manager->lastMoveTime > HoverRestMs;
    for (size_t place = 0; place < 2; ++place) {
        HoverFace[place] = in(layout_.face[place]) ? 1 : 0;
        HoverScore[place] = in(layout_.score[place]) ? 1 : 0;
        if (!rested) continue;
        const uint8_t seat = place == 0 ? OwnSeat : OtherSeat(OwnSeat);
        const Spot* spot = HoverFace[place] ? &layout_.face[place] : HoverScore[place] ? &layout_.score[place] : nullptr;
        if (!spot) continue;
        const std::string t = HoverFace[place] ? NameSlot[place] : StakeText(seat);
        // Eight pixels per byte plus 4, which allows 16 for a two-byte GBK character: 12 bytes
        // give 100. A box starting at 713 would then run past the right edge at 800, so it moves
        // left to 700.
        const int32_t width = 8 * static_cast<int32_t>(std::min<size_t>(t.size(), 200)) + 4;
        const int32_t x = std::min(spot->x + 2, 800 - width);
        KitPaint().DrawText(x, spot->y + 2, 0, GoHoverText, GoHoverBack, width, 19, t, false);
    }
}

// ---- the Go table -------------------------------------------------------------------------------------------

namespace {

TB_BoardTable::Layout GoLayout() {
    TB_BoardTable::Layout l;
    l.board = "BWBG1";
    l.name = {{{709, 362}, {709, 11}}};
    l.score = {{{711, 361, 75, 20}, {711, 17, 75, 20}}};
    l.face = {{{718, 389, 65, 64}, {718, 37, 65, 64}}};
    l.label = {{{712, 403}, {713, 43}}};
    l.moves = {{{705, 345}, {705, 125}}};
    l.clock = {{{742, 345}, {742, 125}}};
    l.captures = {{{712, 457}, {712, 109}}};
    return l;
}

}  // namespace

TB_GoGame::TB_GoGame(const MiniGameArgs&) : TB_BoardTable(GoLayout()) {
    detail::GlobalSlot<TB_GoGame>() = this;
    Active = 1;
    TurnLabel.SetBounds(458, 450, 86, 48);
    AddButton("chess3", 705, 147, [this] { PressResign(); });
    AddButton("chess2", 705, 195, [this] { PressDraw(); });
    AddButton("BWHand", 705, 243, [this] { PressPass(); });
    AddButton("BWStop", 705, 291, [this] { PressAbort(); });
    Tell("胜利条件\r1.食子数大于对手\r或\r2.已方总棋子数>180"_gbk, 0, false);
}

TB_GoGame::~TB_GoGame() { forget<TB_GoGame>(this); }

void TB_GoGame::StartGame(uint8_t mode, int32_t ownScore, int32_t opponentScore) {
    Active = 1;
    TurnLabel.SetShown(false);
    LastMove = {-1, -1};
    DrawRequests = AbortRequests = 0;
    KoSet = 0;
    KoPoint = 0;
    const int32_t own = OwnId();
    const int32_t full = TimeSetting() * 60'000;
    for (uint8_t i = 0; i < 2; ++i) {
        // The seat has to be known before the lines below, since the colour, the turn label and
        // the place of the scores are worked out from it.
        if (own != 0 && SeatId(i) == own) OwnSeat = i;
        MovesLeft[i] = MovesPerPeriod;
        Captures[i] = 0;
        LastTick[i] = FrameTick;
        RemainingMs[i] = full;
        Outcome[i] = 0;
        ToMove[i] = 0;
    }
    // Mode 1 lets seat 0 begin and mode 2 seat 1, and the side that begins has colour 1. In seat 1
    // under mode 2 the player therefore gets colour 1, and SetTurn shows the label. Other modes
    // leave both turn flags at 0.
    if (mode == 1) {
        OwnColour = OwnSeat == 0 ? 1 : 2;
        SetTurn(0);
    } else if (mode == 2) {
        OwnColour = OwnSeat == 0 ? 2 : 1;
        SetTurn(1);
    }
    ClearBoard();
    for (uint8_t i = 0; i < 2; ++i) {
        MovesText[i] = std::to_string(MovesPerPeriod) + "手"_gbk;
        ClockTexts[i] = ClockText(full);
        CapturesText[i] = "食子:0"_gbk;
        ScoreText[i].clear();
    }
    SetScores(ownScore, opponentScore);
    LoadFaces();
}

// The clock stamp is renewed here; without it the seat would be charged for the time it spent
// waiting. The label is shown but not hidden here: MouseDown and the confirmed pass do that.
void TB_GoGame::SetTurn(uint8_t seat) {
    if (seat > 1) return;
    if (seat == OwnSeat) TurnLabel.SetShown(true);
    ToMove[seat] = 1;
    ToMove[OtherSeat(seat)] = 0;
    LastTick[seat] = FrameTick;
}

void TB_GoGame::MouseDown(const MiniGameMouse& m) {
    if (m.button != 0) return;
    if (PressControls(m.x, m.y)) return;
    if (ToMove[OwnSeat] != 1 || BoxOpen() || Active != 1) return;
    const auto point = EmptyPointAt(m.x, m.y);
    if (!point) return;
    const auto [x, y] = *point;
    if (KoSet && KoPoint == PackBoardPoint(x, y)) {
        notices::Notice("此点为打劫点，下一手才能下"_gbk);
        return;
    }
    // The stone appears at once, and clearing ToMove below blocks a second move and stops the
    // player's clock until ApplyMove hands the turn to the opponent. The seat goes out counted
    // from 1.
    At(x, y).stone = OwnColour;
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendGoMove(TableNumber(), static_cast<uint8_t>(OwnSeat + 1), OwnColour, static_cast<uint8_t>(x),
                           static_cast<uint8_t>(y));
    KoSet = 0;
    ToMove[OwnSeat] = 0;
    TurnLabel.SetShown(false);
}

void TB_GoGame::ApplyMove(uint8_t seat, uint8_t colour, int32_t x, int32_t y) {
    if (seat > 1 || !OnBoard(x, y)) return;
    // Drops the ko point of the previous move, so SetKoPoint has to be called after the move that
    // creates it.
    KoSet = 0;
    At(x, y).stone = colour;
    LastMove = {x, y};
    // Counts down to 1 and then starts again at MovesPerPeriod, so the display goes from 1 back to
    // the full period.
    MovesLeft[seat] = MovesLeft[seat] <= 1 ? MovesPerPeriod : MovesLeft[seat] - 1;
    MovesText[seat] = std::to_string(MovesLeft[seat]) + "手"_gbk;
    SetTurn(OtherSeat(seat));
}

void TB_GoGame::SetClockFromServer(uint8_t seat, uint16_t seconds) {
    if (seat > 1) return;
    // The server's value is time used, not time left: with a 30 minute setting and 90 seconds
    // used, 1,800,000 - 90,000 leaves 1,710,000 ms, shown as 28:30.
    RemainingMs[seat] = TimeSetting() * 60'000 - static_cast<int32_t>(seconds) * 1000;
    ClockTexts[seat] = ClockText(RemainingMs[seat]);
}

bool TB_GoGame::RemoveCaptured(int32_t x, int32_t y) {
    if (!OnBoard(x, y)) return false;
    // Only a point that held a stone is a capture; the stone's colour says whose capture it is.
    const uint8_t stone = At(x, y).stone;
    if (stone != 0) ++Captures[stone == OwnColour ? OtherSeat(OwnSeat) : OwnSeat];
    At(x, y).stone = 0;
    for (uint8_t i = 0; i < 2; ++i) CapturesText[i] = "食子:"_gbk + std::to_string(Captures[i]);
    return true;
}

// A pass by this player is handled here too, without the message; OnDialogClosed sends the pass
// but leaves the turn flags to this method.
void TB_GoGame::ApplyPass(uint8_t seatPlusOne) {
    KoSet = 0;
    if (seatPlusOne != OwnSeat + 1) Tell("对方放弃这一手"_gbk, 0, false);
    if (seatPlusOne == 1) SetTurn(1);
    else if (seatPlusOne == 2) SetTurn(0);
}

void TB_GoGame::SetKoPoint(int32_t x, int32_t y) {
    if (!OnBoard(x, y)) return;
    KoSet = 1;
    KoPoint = PackBoardPoint(x, y);
}

// Runs from Draw and charges the seat to move for the time since its last stamp. The player's own
// timeout is reported and ends play here; the opponent's clock just stays at 0:00, and that loss
// comes in through ApplyRequest as kind 4.
void TB_GoGame::TickClocks() {
    if (Active != 1) return;
    const uint32_t now = FrameTick;
    for (uint8_t i = 0; i < 2; ++i) {
        if (ToMove[i] != 1 || now < LastTick[i]) continue;
        const uint32_t elapsed = now - LastTick[i];
        // Compared as signed 64-bit values, because SetClockFromServer can leave RemainingMs below
        // zero. Against an unsigned 32-bit elapsed time, -500 would turn into about 4.29 billion
        // and the clock would seem full.
        if (static_cast<int64_t>(elapsed) > RemainingMs[i]) {
            RemainingMs[i] = 0;
            if (i == OwnSeat && MovesLeft[i] != 0) {
                Outcome = {0, 0};
                Outcome[OwnSeat] = 6;
                if (auto* sender = find<Tzor_MsgSender>())
                    sender->SendGoTimeOut(TableNumber(), static_cast<uint8_t>(OwnSeat + 1), 4, 0);
                Active = 0;
                ToMove[i] = 0;
            }
        } else {
            RemainingMs[i] -= static_cast<int32_t>(elapsed);
        }
        ClockTexts[i] = ClockText(RemainingMs[i]);
        LastTick[i] = now;
        if (Active != 1) return;
    }
}

void TB_GoGame::PressResign() { AskWhileActive("确定要认输？"_gbk, AskResign); }

void TB_GoGame::PressDraw() {
    AskLimited(DrawRequests, "求和的次数已超过三次，无法再使用"_gbk, "确定要求和？"_gbk, AskDraw);
}

void TB_GoGame::PressPass() {
    if (ToMove[OwnSeat] == 1) AskWhileActive("确定要放弃这一手？"_gbk, AskPass);
}

void TB_GoGame::PressAbort() {
    AskLimited(AbortRequests, "中断的次数已超过三次，无法再使用"_gbk, "确定要中止？"_gbk, AskAbort);
}

// For the player's own requests 1 means yes, and other answers leave the game as it was. The
// Outcome codes and the kinds sent differ: an abort is stored as 4 but sent as 3, while kind 4
// reports a timeout.
void TB_GoGame::OnDialogClosed(uint8_t answer, uint32_t id) {
    auto* sender = find<Tzor_MsgSender>();
    const uint8_t table = TableNumber(), seat = static_cast<uint8_t>(OwnSeat + 1);
    const auto request = [&](uint8_t kind, uint8_t reply) {
        if (sender) sender->SendGoTimeOut(table, seat, kind, reply);
    };
    switch (id) {
        case AskResign:
            if (answer != 1) return;
            Outcome[OwnSeat] = 1;
            Active = 0;
            return request(1, 0);
        case AskDraw:
            if (answer != 1) return;
            Outcome[OwnSeat] = 2;
            ++DrawRequests;
            return request(2, 0);
        case AskPass:
            if (answer != 1) return;
            Outcome[OwnSeat] = 3;
            KoSet = 0;
            if (sender) sender->SendGoSignal(table, seat);
            TurnLabel.SetShown(false);
            return;
        case AskAbort:
            if (answer != 1) return;
            Outcome[OwnSeat] = 4;
            ++AbortRequests;
            return request(3, 0);
        case AskAgain:
            // Yes sends 1 and waits with Active at 0 until StartGame sets it again; no sends 2 and
            // leaves the table.
            if (answer == 1) {
                if (sender) sender->SendGoAnswer(table, 1);
                Outcome[OwnSeat] = 5;
                Active = 0;
                return;
            }
            if (sender) sender->SendGoAnswer(table, 2);
            return LeaveTable();
        case OpponentLeft:
            Outcome[OwnSeat] = 6;
            return LeaveTable();
        case OpponentDraw:
        case OpponentAbort:
            request(id == OpponentDraw ? 2 : 3, answer == 1 ? 1 : 2);
            if (answer == 1) Ask("是否再玩一局？"_gbk, AskAgain);
            return;
        default: return;
    }
}

// Kinds 1, 4 and 7 record a code for the seat named in the message and stop play; the question
// about another game is left to ShowGameEnd. Seats are counted from 1 here.
void TB_GoGame::ApplyRequest(uint8_t seatPlusOne, uint8_t kind, uint8_t answer) {
    if (seatPlusOne < 1 || seatPlusOne > 2) return;
    const uint8_t sender = static_cast<uint8_t>(seatPlusOne - 1);
    switch (kind) {
        case 1:
            Outcome[sender] = 1;
            Active = 0;
            return;
        case 2: return OpponentRequest(sender, 2, answer, "要求和局...，同意吗？"_gbk, OpponentDraw);
        case 3: return OpponentRequest(sender, 4, answer, "对方要求中止，同意吗？"_gbk, OpponentAbort);
        case 4:
        case 7:
            Outcome = {0, 0};
            Outcome[sender] = kind == 4 ? 6 : 7;
            Active = 0;
            return;
        case 5: return LeaveTable();
        case 6:
            Active = 0;
            Tell("对方已离开此局"_gbk, OpponentLeft, true);
            // The leave goes out now, once: closing the box ends the table without sending it again.
            SendLeave();
            return;
        default: return;
    }
}

void TB_GoGame::ShowGameEnd() {
    // A code belongs to the seat that caused it, so each one needs two texts: 1 under the player's
    // seat is a loss by resigning, under the opponent's a win. Pass (3) and play again (5) have no
    // text and bring up no question.
    AskGameEnd({{1, &"你输了！是否再玩一局？"_gbk},
                {2, &"对方愿意和局 是否愿意继续下一局"_gbk},
                {4, &"对方答应中止。是否再玩一局？"_gbk},
                {6, &"时间到！你输了！是否再玩一局？"_gbk},
                {7, &"你的子已到181颗，你赢了！是否再玩一局？"_gbk}},
               {{1, &"对方认输了 是否愿意继续下一局"_gbk},
                {2, &"是否再玩一局？"_gbk},
                {4, &"是否再玩一局？"_gbk},
                {6, &"对方时间到！你赢了！是否再玩一局？"_gbk},
                {7, &"对方的子已到181颗，你输了！是否再玩一局？"_gbk}},
               AskAgain);
}

void TB_GoGame::Draw() {
    // Clocks first, so the panels show this frame's times; controls last, so that the box and
    // hover texts lie over board and panels.
    TickClocks();
    DrawBoardAndStones();
    DrawPanels();
    DrawControls();
}

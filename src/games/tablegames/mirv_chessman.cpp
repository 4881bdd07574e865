/*
 * Runs one Chinese chess table on the client: it sets up the pieces, turns mouse drags into moves,
 * reports them to the server, applies the server's messages and draws the result. The position is
 * kept twice, in board_ for the rules and in pieces_ for ids, pixels and marks, and a move has to
 * update both. Points here are numbered from the own side's view, while messages use side 1's
 * numbering, so a side 2 player mirrors them on the way in and out. MyTurn decides whether pieces
 * can be picked up and which clock runs. Draw also advances timed state such as timeouts, banners
 * and leaving.
 */
#include "games/tablegames/mirv_chessman.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <tuple>
#include <vector>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "games/minigames/dask_frame.h"
#include "games/minigames/mirv_table_end.h"
#include "features/tablegames/bolk_unit.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/written_rows.h"
#include "world/games_services.h"
#include "world/table_players.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Left and top pixels of a piece picture for each column and row. The spacing is uneven, so
// positions are looked up and not computed: point 86, row 10 column 5, is at 460, 434.
constexpr std::array<int32_t, 9> ChessColumnX = {269, 316, 363, 411, 460, 507, 553, 603, 650};
constexpr std::array<int32_t, 10> ChessRowY = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};

int32_t ChessOwnCharacterId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// The name and face byte of a seated player: the player directory first, then the characters on the scene.
std::string ChessPlayerName(int32_t id) {
    if (id == 0) return {};
    if (auto* players = find<Tzor_PlayerManager>())
        if (const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id))) return p->name;
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* man = men->FindMan(id)) return man->GetName();
    return {};
}

uint8_t ChessPlayerFace(int32_t id) {
    if (auto* players = find<Tzor_PlayerManager>(); players && id != 0)
        if (const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id))) return p->face;
    return 0;
}

// The face picture's entry in the table games' archive: "man01".."man04", "bman01".., "woman01"..,
// "bwoman01"..; empty for a face byte that has none.
std::string ChessFaceEntry(uint8_t face) {
    const char* prefix = nullptr;
    // The number restarts in each group: face 130 gives 130 - 127 = 3 and so "woman03", face 12
    // gives "bman02".
    int32_t n = 0;
    if (face >= 1 && face <= 4) prefix = "man", n = face;
    else if (face >= 11 && face <= 14) prefix = "bman", n = face - 10;
    else if (face >= 128 && face <= 132) prefix = "woman", n = face - 127;
    else if (face >= 138 && face <= 142) prefix = "bwoman", n = face - 137;
    if (!prefix) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%s%.2d", prefix, static_cast<int>(n));
    return text;
}

const std::string& ChessStakeName(uint8_t kind) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (kind == 0 || kind == 1) return "青岚币"_gbk;
    if (kind == 2) return "娱乐币"_gbk;
    return none;
}

Tzor_MsgSender* ChessSender() { return find<Tzor_MsgSender>(); }

std::string ChessBytes(std::initializer_list<uint8_t> values) {
    std::string s;
    for (uint8_t v : values) s.push_back(static_cast<char>(v));
    return s;
}

// Right and bottom are exclusive, and the rectangle is clipped to the frame before any pixel is
// written.
void ChessFill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t colour) {
    if (!SceneFramePic.Loaded) return;
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, SceneFramePic.Width), bottom = std::min(bottom, SceneFramePic.Height);
    // The end is never taken before the start, so a rectangle clipped away on the right fills
    // nothing instead of handing std::fill a reversed range.
    for (int32_t y = top; y < bottom; ++y) std::fill(SceneFramePic.Row(y) + left, SceneFramePic.Row(y) + std::max(left, right), colour);
    platform::NoteWrite(SceneFramePic.Pixels, SceneFramePic.Pitch, left, top, right - left, bottom - top);
}

}  // namespace

Tmirv_ChessMan::Tmirv_ChessMan(const MiniGameArgs&) {
    // The running table is the one the chess messages write into; the host owns and frees it.
    detail::GlobalSlot<Tmirv_ChessMan>() = this;
    if (const auto* scene = find<Tzor_SceneCtrl>()) table = scene->TableNumber;
    TimeLimit = TableGameHandOver().time;
    // Chip kind 0 is stored as 1; ChessStakeName gives both the same name.
    StakeKind = TableGameHandOver().chipKind == 0 ? 1 : TableGameHandOver().chipKind;
    OwnId = ChessOwnCharacterId();
    const std::vector<int32_t>& seats = MiniGamePlayers();
    // The first seat plays side 1 and opens the game, so both flags start equal.
    OwnSideOne = MyTurn = !seats.empty() && seats.front() == OwnId ? 1 : 0;
    for (int32_t id : seats)
        if (id != 0 && id != OwnId) OpponentId = id;
    OwnName = ChessPlayerName(OwnId);
    OpponentName = ChessPlayerName(OpponentId);
    OwnTurnStart = OpponentTurnStart = FrameTick;
    // Until the server's first report the waiting side's clock shows the whole time.
    FrozenClockText = ClockText(static_cast<int64_t>(TimeLimit) * 60000);
    // Needs OwnSideOne to be settled, since it decides which way round the pieces are placed.
    SetUpPieces();
    LoadPictures();
}

Tmirv_ChessMan::~Tmirv_ChessMan() { forget<Tmirv_ChessMan>(this); }

// The point must be 1..90 here and in PointY, because the table lookups are unchecked.
int32_t Tmirv_ChessMan::PointX(int32_t point) { return ChessColumnX[static_cast<size_t>(mirvchess::ColumnOf(point) - 1)]; }
int32_t Tmirv_ChessMan::PointY(int32_t point) { return ChessRowY[static_cast<size_t>(mirvchess::RowOf(point) - 1)]; }

// Part seconds are dropped and negative times show as zero: 125999 ms becomes 125 seconds, shown
// as 2 minutes 5 seconds.
std::string Tmirv_ChessMan::ClockText(int64_t ms) {
    if (ms < 0) ms = 0;
    const int64_t seconds = ms / 1000;
    return std::to_string(seconds / 60) + "分"_gbk + std::to_string(seconds % 60) + "秒"_gbk;
}

void Tmirv_ChessMan::Seat(bool playsFirstSide, uint8_t tableByte) {
    table = tableByte;
    const uint8_t side = playsFirstSide ? 1 : 0;
    // An unchanged side returns early so that a position already in play is not reset.
    if (side == OwnSideOne) return;
    OwnSideOne = MyTurn = side;
    SetUpPieces();
}

// Moves the picture and its click area only; the caller has to change board_ itself.
void Tmirv_ChessMan::PlacePiece(int32_t id, uint8_t point) {
    Piece& p = PieceAt(id);
    p.Point = point;
    p.x = PointX(point);
    p.y = PointY(point);
    p.hit = {p.x, p.y, p.x + PieceWidth, p.y + PieceHeight};
}

void Tmirv_ChessMan::SetUpPieces() {
    board_.Clear();
    // Must follow the choice of side, because KingsFace uses it to tell which king belongs at the
    // bottom.
    board_.SetOwnSide(OwnSideOne ? 1 : 2);
    SelectedPiece = 0;
    for (int32_t id = 1; id <= Pieces; ++id) {
        uint8_t point = mirvchess::StartPoint(id);
        // For a side 2 player, piece 17 goes from 5 to 91 - 5 = 86 and piece 1 from 86 to 5, which
        // puts the own king at the bottom.
        if (!OwnSideOne) point = MirrorPoint(point);
        board_.Put(point, mirvchess::SideOfPiece(id), mirvchess::KindOfPiece(id) == mirvchess::King);
        // The record is reset before PlacePiece fills it; the other way round would wipe the new
        // position.
        pieces_[static_cast<size_t>(id)] = {};
        PlacePiece(id, point);
    }
}

// Captured pieces keep no place on the board and are skipped; 0 means no piece was found.
int32_t Tmirv_ChessMan::PieceOn(int32_t point) const {
    if (!mirvchess::OnBoard(point)) return 0;
    for (int32_t id = 1; id <= Pieces; ++id)
        if (!pieces_[static_cast<size_t>(id)].Captured && pieces_[static_cast<size_t>(id)].Point == point) return id;
    return 0;
}

void Tmirv_ChessMan::LoadPictures() {
    const bool simplified = IsSimplifiedChinese(false);
    try {
        Tzor_MrgFile archive(Archive);
        dask::LoadSprite(archive, "ChessBg", boardPic_);
        // Pictures 1 to 14 are the piece types from PictureTypeOf, and 15 is the marker that Draw
        // lays over marked and dragged pieces.
        for (int32_t type = 1; type <= 15; ++type) {
            char name[16];
            std::snprintf(name, sizeof name, "chess%.3d", static_cast<int>(type & 0xFF));
            dask::LoadSprite(archive, name, piecePics_[static_cast<size_t>(type)]);
        }
        // Stays unloaded for other languages, which is why Draw tests Loaded before using it.
        if (simplified) dask::LoadSprite(archive, "chess1", simplifiedPic_);
        dask::LoadSprite(archive, simplified ? "chess2s" : "chess2", drawPic_);
        dask::LoadSprite(archive, simplified ? "chess3s" : "chess3", resignPic_);
    } catch (const std::exception& e) {
        // A missing archive costs the table its pictures; the game itself goes on.
        LogError(std::string("chess pictures: ") + e.what());
    }
}

void Tmirv_ChessMan::LoadFaces() {
    statusPic_ = LoadMrgSprite(FaceArchive, "F_status");
    const std::string own = ChessFaceEntry(ChessPlayerFace(OwnId));
    const std::string other = ChessFaceEntry(ChessPlayerFace(OpponentId));
    // A face byte without a picture leaves a null pointer, and Draw then leaves that face out.
    ownFacePic_ = own.empty() ? nullptr : LoadMrgSprite(FaceArchive, own);
    opponentFacePic_ = other.empty() ? nullptr : LoadMrgSprite(FaceArchive, other);
}

// ---- the server's messages ----

void Tmirv_ChessMan::StartGame(int32_t firstMover, int32_t ownScore, int32_t opponentScore) {
    // Whoever moves first is side 1, so sides can change from one game to the next and the board
    // must be set up again below.
    OwnSideOne = MyTurn = firstMover == OwnId ? 1 : 0;
    OwnTurnStart = OpponentTurnStart = FrameTick;
    OwnTimeOver = OpponentTimeOver = 0;
    OwnMoveCount = OpponentMoveCount = 0;
    FrozenClockText = ClockText(static_cast<int64_t>(TimeLimit) * 60000);
    CapturedPiece = 0;
    GameOver = 0;
    ResultId = 0;
    ResultReason = 0;
    DrawOfferPending = PlayAgainPending = CheckShown = 0;
    LostBanner = DrawAgreedBanner = DrawRefusedBanner = 0;
    ResultTexts = {};
    // Any valid id will do here: the first opponent move clears the mark of this piece, which is
    // not set yet.
    LastMovedPiece = 1;
    OwnScore = ownScore;
    OpponentScore = opponentScore;
    const std::vector<int32_t>& seats = MiniGamePlayers();
    for (int32_t id : seats)
        if (id != 0 && id != OwnId) OpponentId = id;
    OwnName = ChessPlayerName(OwnId);
    OpponentName = ChessPlayerName(OpponentId);
    SetUpPieces();
    // Comes after the opponent's id has been refreshed, because the face is looked up by that id.
    LoadFaces();
    HoverOwnFace = HoverOpponentFace = HoverOwnScore = HoverOpponentScore = 0;
}

void Tmirv_ChessMan::ApplyOpponentMove(uint8_t piece, uint8_t from, uint8_t to, uint8_t captured) {
    // Bad ids or points drop the whole message before anything changes, so board_ and pieces_
    // cannot drift apart halfway.
    if (piece < 1 || piece > Pieces || !mirvchess::OnBoard(from) || !mirvchess::OnBoard(to) || captured > Pieces) return;
    if (!OwnSideOne) {
        from = MirrorPoint(from);
        to = MirrorPoint(to);
    }
    // This overwrites a captured piece on the rule board; pieces_ has to be told separately
    // through the captured id below.
    board_.Relocate(from, to);
    if (LastMovedPiece >= 1 && LastMovedPiece <= Pieces) PieceAt(LastMovedPiece).Marked = 0;
    Piece& moving = PieceAt(piece);
    moving.Marked = 1;
    moving.Captured = 0;
    PlacePiece(piece, to);
    LastMovedPiece = piece;
    // A captured id equal to the mover is ignored, since clearing it would remove the piece just
    // placed.
    if (captured != 0 && captured != piece) {
        Piece& lost = PieceAt(captured);
        lost = {};
        lost.Captured = 1;
    }
    MyTurn = 1;
}

void Tmirv_ChessMan::ShowDrawAnswer(uint8_t answer) {
    if (answer == 1) DrawAgreedBanner = 1;
    else if (answer == 2) DrawRefusedBanner = 1;
    else return;
    // Draw times only the refusal banner from this tick; the agreement banner stays until a result
    // or a new game clears it.
    BannerTick = FrameTick;
}

void Tmirv_ChessMan::ApplyResult(int32_t id, uint8_t reason) {
    GameOver = 1;
    ResultId = id;
    ResultReason = reason;
    ResultTick = FrameTick;
    ResultTexts = {};
    DrawAgreedBanner = 0;
    // Entries 1 to 4 are the own player's results and 5 to 8 the opponent's. Reason 3 with the
    // opponent's id gives 3 + 4 = 7, the text for a resigned opponent. Other reasons end the game
    // without a text.
    if (reason >= 1 && reason <= 4) ResultTexts[static_cast<size_t>(id == OwnId ? reason : reason + 4)] = 1;
    // Someone declined another game, so the question closes; Draw leaves the table after a delay.
    if (reason == 2) PlayAgainPending = 0;
}

void Tmirv_ChessMan::SetClocks(uint16_t sideOneSeconds, uint8_t sideOneMoves, uint16_t sideTwoSeconds,
                               uint8_t sideTwoMoves) {
    const uint32_t now = FrameTick;
    const uint16_t ownSeconds = OwnSideOne ? sideOneSeconds : sideTwoSeconds;
    const uint16_t otherSeconds = OwnSideOne ? sideTwoSeconds : sideOneSeconds;
    // The start is moved back by the time already used, so that now minus start gives the elapsed
    // time again. Unsigned arithmetic keeps this right even when the tick counter wraps.
    OwnTurnStart = now - static_cast<uint32_t>(ownSeconds) * 1000u;
    OwnMoveCount = OwnSideOne ? sideOneMoves : sideTwoMoves;
    OpponentTurnStart = now - static_cast<uint32_t>(otherSeconds) * 1000u;
    OpponentMoveCount = OwnSideOne ? sideTwoMoves : sideOneMoves;
    // The frozen text belongs to the side that is not to move, as MyTurn stands at this moment.
    // With a limit of 10 minutes and 90 seconds used it reads 600000 - 90000 ms, 8 minutes 30
    // seconds.
    const int64_t waiting = MyTurn ? otherSeconds : ownSeconds;
    FrozenClockText = ClockText(static_cast<int64_t>(TimeLimit) * 60000 - waiting * 1000);
}

void Tmirv_ChessMan::ShowLeaveNotice(int32_t id, uint8_t reason) {
    std::string name = id == OwnId ? OwnName : OpponentName;
    // The stored name can be empty if the player was not known when the game was set up, so it is
    // looked up again.
    if (name.empty()) name = ChessPlayerName(id);
    if (reason == 1) notices::Notice(name + "筹码不足，无法进行游戏..."_gbk);
    else if (reason == 2) notices::Notice(name + "离开游戏"_gbk);
    Leave();
}

void Tmirv_ChessMan::Leave() {
    // [152][190][table][3], [152][22][5][0], then the end; the host frees the table afterwards.
    if (Left) return;
    // Set before sending, because leaving can be triggered from a message, a click and a drawn
    // frame; the commands go out once. Callers do nothing with the table after this returns.
    Left = 1;
    if (auto* sender = ChessSender()) {
        sender->SendGameCommand(190, ChessBytes({table, 3}));
        sender->SendGameCommand(22, ChessBytes({5, 0}));
    }
    GamesServicesSlot().Get().EndMiniGame();
}

// ---- the player's input ----

void Tmirv_ChessMan::MouseDown(const MiniGameMouse& m) {
    // Cleared on each press so that releasing a click made elsewhere does not move the piece
    // picked before.
    SelectedPiece = 0;
    auto* sender = ChessSender();
    // An open question swallows the click: nothing else on the table reacts until it is answered.
    // If both are open, the draw offer is answered first.
    if (DrawOfferPending || PlayAgainPending) {
        if (mirv::Holds(YesButton, m.x, m.y)) {
            if (DrawOfferPending) {
                if (sender) sender->SendChessCommand62(ChessBytes({table, 1}));
                DrawOfferPending = 0;
            } else {
                if (sender) sender->SendChessCommand65(ChessBytes({table, 1}));
                PlayAgainPending = 0;
            }
        } else if (mirv::Holds(NoButton, m.x, m.y)) {
            if (DrawOfferPending) {
                DrawOfferPending = 0;
                if (sender) sender->SendChessCommand62(ChessBytes({table, 2}));
            } else {
                if (sender) sender->SendChessCommand65(ChessBytes({table, 2}));
                PlayAgainPending = 0;
                const auto* scene = find<Tzor_SceneCtrl>();
                // In this scene kind a refusal leaves at once; otherwise the table stays open.
                if (scene && scene->sceneKind == 3) return Leave();
            }
        }
        return;
    }
    // Tested after the questions, so that the one about another game can still be answered once
    // this game is decided.
    if (GameOver) return;
    // Resigning and offering a draw come before the turn test and therefore work during the
    // opponent's turn too.
    if (mirv::Holds(ResignButton, m.x, m.y)) {
        ResignPressed = 1;
        if (sender) sender->SendChessCommand63(ChessBytes({table, 1}));
    }
    if (mirv::Holds(DrawButton, m.x, m.y)) {
        DrawPressed = 1;
        if (sender) sender->SendChessCommand61(ChessBytes({table}));
    }
    if (!MyTurn) return;
    // Own pieces are ids 1..16 or 17..32, so the opponent's cannot be picked up.
    const int32_t first = OwnSideOne ? 1 : 17;
    for (Piece& p : pieces_) p.Dragging = p.Marked = 0;
    for (int32_t id = first; id < first + 16; ++id) {
        Piece& p = PieceAt(id);
        // There is no early exit: if two click areas overlap, the higher id is taken.
        if (!p.Captured && mirv::Holds(p.hit, m.x, m.y)) SelectedPiece = static_cast<uint8_t>(id);
    }
    if (SelectedPiece) PieceAt(SelectedPiece).Dragging = PieceAt(SelectedPiece).Marked = 1;
}

void Tmirv_ChessMan::MouseUp(const MiniGameMouse& m) {
    // The buttons are released even when no piece was selected.
    DrawPressed = ResignPressed = DrawHover = ResignHover = 0;
    if (SelectedPiece < 1 || SelectedPiece > Pieces) return;
    const uint8_t id = SelectedPiece;
    Piece& piece = PieceAt(id);
    if (piece.Dragging) {
        int32_t to = 0;
        for (int32_t p = 1; p <= Points && to == 0; ++p) {
            // The drop area is smaller than the spacing of the points, so areas never overlap and
            // a drop between them finds no point. For point 86 at 460, 434 it spans 467 to 496 and
            // 442 to 473.
            const PicRect drop{PointX(p) + 7, PointY(p) + 8, PointX(p) + 36, PointY(p) + 39};
            if (mirv::Holds(drop, m.x, m.y)) to = p;
        }
        const uint8_t from = piece.Point;
        // A legal move changes board_ right here. A refused one changes nothing, and the piece is
        // drawn at its old place again once dragging ends.
        if (to != 0 && board_.TryMove(mirvchess::KindOfPiece(id), from, to)) {
            // Must run before PlacePiece: pieces_ still holds the old position, so the id found on
            // the target is the victim and not the mover.
            if (const int32_t taken = PieceOn(to); taken != 0 && taken != id) {
                Piece& lost = PieceAt(taken);
                lost = {};
                lost.Captured = 1;
                CapturedPiece = static_cast<uint8_t>(taken);
            }
            // Converts back to side 1's numbering: a side 2 move from 86 to 77 is sent as 5 to 14.
            const uint8_t sentFrom = OwnSideOne ? from : MirrorPoint(from);
            const uint8_t sentTo = OwnSideOne ? static_cast<uint8_t>(to) : MirrorPoint(static_cast<uint8_t>(to));
            if (auto* sender = ChessSender()) sender->SendChessCommand60(ChessBytes({table, id, sentFrom, sentTo, CapturedPiece}));
            // Reset after sending, so that the next move without a capture reports 0.
            CapturedPiece = 0;
            MyTurn = 0;
            CheckShown = 0;
            PlacePiece(id, static_cast<uint8_t>(to));
        }
    }
    piece.Dragging = 0;
    piece.Marked = 1;
    // Reads both board_ and pieces_, so it has to come after the piece has been placed.
    SendCheckReport(id);
}

void Tmirv_ChessMan::MouseMove(const MiniGameMouse& m) {
    PointerX = m.x;
    PointerY = m.y;
    // Restarts the rest time that Draw waits for before it shows a hover box.
    PointerMovedTick = FrameTick;
    DrawHover = mirv::Holds(DrawButton, m.x, m.y);
    ResignHover = mirv::Holds(ResignButton, m.x, m.y);
    HoverOwnFace = mirv::Holds(OwnFace, m.x, m.y);
    HoverOpponentFace = mirv::Holds(OpponentFace, m.x, m.y);
    HoverOwnScore = mirv::Holds(OwnScoreArea, m.x, m.y);
    HoverOpponentScore = mirv::Holds(OpponentScoreArea, m.x, m.y);
}

// Looks for a piece of the mover's side that could take the opposing king and reports the first
// one by point number. The move rules run from the bottom upwards, so the moved piece has to be an
// own one.
bool Tmirv_ChessMan::SendCheckReport(uint8_t movedPiece) {
    const uint8_t side = movedPiece <= 16 ? 1 : 2;
    const int32_t king = side == 1 ? board_.SideTwoKingPoint() : board_.SideOneKingPoint();
    if (king == 0) return false;
    for (int32_t p = 1; p <= Points; ++p) {
        if (board_.At(p).Side != side) continue;
        const int32_t id = PieceOn(p);
        const mirvchess::PieceKind kind = mirvchess::KindOfPiece(id);
        // King, advisor and elephant are left out because their rules never reach the opposing
        // palace.
        if (kind != mirvchess::Chariot && kind != mirvchess::Horse && kind != mirvchess::Cannon && kind != mirvchess::Soldier)
            continue;
        // Test mode leaves the board untouched. Since the move would take the king, Finish does
        // not refuse it for facing kings, so a piece shielding its own king still counts as giving
        // check.
        if (!board_.TryMove(kind, p, king, true)) continue;
        const uint8_t at = static_cast<uint8_t>(side == 2 ? MirrorPoint(static_cast<uint8_t>(p)) : p);
        const uint8_t kingAt = static_cast<uint8_t>(side == 2 ? MirrorPoint(static_cast<uint8_t>(king)) : king);
        if (auto* sender = ChessSender()) sender->SendChessCommand66(ChessBytes({table, static_cast<uint8_t>(id), at, kingAt}));
        return true;
    }
    return false;
}

// ---- clocks ----

void Tmirv_ChessMan::OnOwnTimeout() {
    // A decided game has no clock to lose on: the report would reach the server after the result.
    if (!GameOver && !DrawOfferPending && !PlayAgainPending)
        if (auto* sender = ChessSender()) sender->SendChessCommand63(ChessBytes({table, 2}));
    // The turn ends locally even when no report is sent, so pieces can no longer be picked up.
    MyTurn = 0;
}

std::string Tmirv_ChessMan::RunningClockText(bool own) {
    uint8_t& over = own ? OwnTimeOver : OpponentTimeOver;
    // Once set, the flag holds the clock at zero until StartGame clears it, and the timeout is
    // reported no more than once per game.
    if (over) return ClockText(0);
    // Unsigned subtraction stays correct across a wrap of the tick counter.
    const uint32_t elapsed = FrameTick - (own ? OwnTurnStart : OpponentTurnStart);
    const int64_t limit = static_cast<int64_t>(TimeLimit) * 60000;
    if (static_cast<int64_t>(elapsed) > limit) {
        over = 1;
        // Drawing the clock is what detects the timeout.
        if (own && MyTurn) OnOwnTimeout();
        return ClockText(0);
    }
    return ClockText(limit - elapsed);
}

// ---- drawing ----

void Tmirv_ChessMan::DrawPanelText(int32_t x, int32_t y, const std::string& text) const { mirv::Text16(x, y, text, 300, 0xFFFF); }

void Tmirv_ChessMan::DrawHoverBox(const PicRect& area, const std::string& text) const {
    // Eight pixels per byte, so a two-byte character takes 16: a name of four such characters
    // gives 8 x 8 + 4 = 68.
    const int32_t width = 8 * static_cast<int32_t>(text.size()) + 4;
    int32_t left = area.Left + 2;
    const int32_t top = area.Top + 2;
    // Shifts the box left so that its right edge stays within 800.
    if (left + width > 800) left = 800 - width;
    ChessFill(left, top, left + width, top + 19, 0xFFE0);
    if (SceneFramePic.Loaded)
        if (auto* font = find<Tzor_Chinese>()) font->DrawTextToPic(left + 2, top + 2, 0, 0x0841, 0xFFE0, 800, 19, text, SceneFramePic, true);
}

void Tmirv_ChessMan::Draw() {
    const uint32_t now = FrameTick;
    mirv::DrawWhole(BoardLeft, BoardTop, boardPic_, false);
    if (statusPic_) {
        mirv::DrawWhole(707, 362, *statusPic_);
        mirv::DrawWhole(707, 23, *statusPic_);
    }
    if (ownFacePic_) mirv::DrawWhole(OwnFace.Left, OwnFace.Top, *ownFacePic_);
    if (opponentFacePic_) mirv::DrawWhole(OpponentFace.Left, OpponentFace.Top, *opponentFacePic_);

    // This call can clear MyTurn through OnOwnTimeout; the next line then already picks the
    // opponent's running clock in the same frame.
    const std::string ownClock = MyTurn ? RunningClockText(true) : FrozenClockText;
    const std::string otherClock = MyTurn ? FrozenClockText : RunningClockText(false);
    DrawPanelText(702, 302, "第"_gbk + std::to_string(OwnMoveCount) + "手"_gbk);
    DrawPanelText(702, 319, "剩余时间"_gbk);
    DrawPanelText(702, 336, ownClock);
    DrawPanelText(702, 128, "第"_gbk + std::to_string(OpponentMoveCount) + "手"_gbk);
    DrawPanelText(702, 145, "剩余时间"_gbk);
    DrawPanelText(702, 162, otherClock);

    if (MyTurn) {
        // The turn label blinks: drawn for 500 ms after each mark, then gone for the frame that re-arms it.
        if (LabelArmed) {
            LabelMark = now;
            LabelArmed = 0;
        }
        if (now - LabelMark < BlinkMs) {
            mirv::Text16(719, 235, "该你啦"_gbk, 300, 0x07FF);
            // Shares the blink of the turn label and therefore shows only during the own turn.
            if (CheckShown) mirv::Text16(729, 448, "将军"_gbk, 300, 0x07E0);
        } else {
            LabelArmed = 1;
        }
    }
    if (simplifiedPic_.Loaded) mirv::DrawWhole(292, 220, simplifiedPic_);
    const auto frame = [](uint8_t pressed, uint8_t hover) {
        // Three cells of one sheet: 0 for hover, 87 for normal, 173 for pressed, and pressed wins
        // over hover.
        const int32_t left = pressed ? 173 : hover ? 0 : 87;
        return PicRect{left, 0, left + 86, 48};
    };
    mirv::DrawCell(DrawButton.Left, DrawButton.Top, drawPic_, frame(DrawPressed, DrawHover));
    mirv::DrawCell(ResignButton.Left, ResignButton.Top, resignPic_, frame(ResignPressed, ResignHover));

    const Tzor_Mem8bit& marker = piecePics_[15];
    // Two passes: resting pieces first, then the dragged one, so that it lies above all others.
    for (int32_t id = 1; id <= Pieces; ++id) {
        const Piece& p = PieceAt(id);
        if (p.Captured || p.Dragging) continue;
        mirv::DrawWhole(p.x, p.y, piecePics_[static_cast<size_t>(mirvchess::PictureTypeOf(id))]);
        if (p.Marked) mirv::DrawWhole(p.x - 2, p.y - 4, marker);
    }
    for (int32_t id = 1; id <= Pieces; ++id) {
        const Piece& p = PieceAt(id);
        if (p.Captured || !p.Dragging) continue;
        // Offsets hold the picture around the pointer; the marker sits 2 left and 4 up from it, as
        // it does for resting pieces.
        mirv::DrawWhole(PointerX - 22, PointerY - 24, piecePics_[static_cast<size_t>(mirvchess::PictureTypeOf(id))]);
        mirv::DrawWhole(PointerX - 24, PointerY - 28, marker);
    }

    if (DrawOfferPending || PlayAgainPending) {
        if (auto* pics = find<Tzor_CachePicDB>(); pics && SceneFramePic.Loaded) {
            for (const auto& [name, x, y] : {std::tuple{"add004", 450, 200}, std::tuple{"yes001", YesButton.Left, YesButton.Top},
                                             std::tuple{"yes002", NoButton.Left, NoButton.Top}})
                if (const int32_t pic = pics->FindPic(name); pic >= 0) pics->DrawPicToPic(pic, SceneFramePic, x, y, true);
        }
        if (DrawOfferPending) {
            mirv::Text16(467, 230, OpponentName, 300, 0xFFFF);
            mirv::Text16(467, 260, "要求和局..."_gbk, 300, 0xFFFF);
        } else {
            mirv::Text16(467, 245, "是否愿意继续下一盘"_gbk, 300, 0xFFFF);
        }
    }
    const auto banner = [](const std::string& text) {
        // Centres the text on x 482 at 13 pixels per byte: 26 bytes start at 482 - 169 = 313.
        mirv::Text24(482 - 13 * static_cast<int32_t>(text.size()) / 2, 56, text, 0x07FF);
    };
    if (LostBanner) mirv::Text24(313, 56, "这盘棋你输了喔! 下一盘加油"_gbk, 0x07FF);
    // The order must match the indexes ApplyResult sets: own results in 1 to 4, the opponent's in
    // 5 to 8.
    static const std::array<std::string, 9> Results = {
        std::string{},
        "你不合法移动将被认定输了这盘棋"_gbk,
        "你不愿意继续 即将离开游戏"_gbk,
        "你已认输 被认定输了这盘棋"_gbk,
        "你时间到未完成出手数 被认定输了这盘棋"_gbk,
        "对方不合法移动将被认定输了这盘棋"_gbk,
        "对方不愿意继续 即将离开游戏"_gbk,
        "对方已认输 这盘棋你赢了喔!"_gbk,
        "对方时间到未完成出手数 这盘棋你赢了喔!"_gbk};
    for (size_t i = 1; i < Results.size(); ++i)
        if (ResultTexts[i]) {
            banner(Results[i]);
            break;
        }
    if (DrawRefusedBanner && now - BannerTick > BannerMs) DrawRefusedBanner = 0;
    if (DrawAgreedBanner) banner("对方愿意和局 是否愿意继续下一局"_gbk);
    else if (DrawRefusedBanner) banner("对方拒绝和局"_gbk);

    // Returns at once because the host may free the table after Leave.
    if (GameOver && ResultReason == 2 && now - ResultTick > LeaveAfterMs) return Leave();

    // Hover boxes come last so that they cover everything else, and only after the pointer has
    // rested.
    if (now - PointerMovedTick > HoverRestMs) {
        const std::string& stake = ChessStakeName(StakeKind);
        if (HoverOwnFace) DrawHoverBox(OwnFace, OwnName);
        if (HoverOpponentFace) DrawHoverBox(OpponentFace, OpponentName);
        if (HoverOwnScore) DrawHoverBox(OwnScoreArea, stake + ":" + std::to_string(OwnScore));
        if (HoverOpponentScore) DrawHoverBox(OpponentScoreArea, stake + ":" + std::to_string(OpponentScore));
    }
}

#pragma once
// The Chinese chess table between two players (mini-game 37). The player drags an own piece; on release
// the move is tested against the piece's rule and the facing-kings rule (mirv_chess_rules.h) and, when
// legal, made locally and sent. The server checks every move again, relays the opponent's moves, keeps
// the time and the move counts and announces draws, results and the next game. The board is drawn from
// the player's own side; the points on the wire are side 1's, so a side-2 player turns each (91 - point).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "games/minigames/minigame_game.h"
#include "games/tablegames/mirv_chess_rules.h"
#include "media/zor_graph.h"

class Tmirv_ChessMan {
public:
    static constexpr int32_t Points = mirvchess::PointCount;
    static constexpr int32_t Pieces = mirvchess::PieceCount;
    static constexpr int32_t PieceWidth = 43, PieceHeight = 47;
    static constexpr int32_t BoardLeft = 260, BoardTop = 0;
    static constexpr const char* Archive = "pic\\DaskGame4.mrg";
    static constexpr const char* FaceArchive = "pic\\BolkGame.mrg";
    // Screen rectangles (left, top, right, bottom exclusive).
    static constexpr PicRect DrawButton{702, 186, 788, 234};
    static constexpr PicRect ResignButton{702, 250, 788, 298};
    static constexpr PicRect YesButton{480, 300, 528, 320};
    static constexpr PicRect NoButton{563, 300, 611, 320};
    static constexpr PicRect OwnFace{716, 389, 781, 453};
    static constexpr PicRect OpponentFace{716, 49, 781, 113};
    static constexpr PicRect OwnScoreArea{709, 361, 784, 381};
    static constexpr PicRect OpponentScoreArea{709, 29, 784, 49};
    static constexpr uint32_t BannerMs = 5000, LeaveAfterMs = 5000, BlinkMs = 500, HoverRestMs = 400;

    explicit Tmirv_ChessMan(const MiniGameArgs& args = {});
    ~Tmirv_ChessMan();
    Tmirv_ChessMan(const Tmirv_ChessMan&) = delete;
    Tmirv_ChessMan& operator=(const Tmirv_ChessMan&) = delete;

    static uint8_t MirrorPoint(uint8_t point) { return mirvchess::MirrorPoint(point); }
    // The drawing position of a piece on the point (1..90).
    static int32_t PointX(int32_t point);
    static int32_t PointY(int32_t point);
    // Minutes, "分", seconds, "秒" of the milliseconds (0 when negative), no leading zeros.
    static std::string ClockText(int64_t ms);

    // The host's entry points.
    void Draw();
    void MouseDown(const MiniGameMouse& m);
    void MouseUp(const MiniGameMouse& m);
    void MouseMove(const MiniGameMouse& m);

    // The server's messages (type 184, sub-codes 70..78 and the leave notice).
    void StartGame(int32_t firstMover, int32_t ownScore, int32_t opponentScore);
    void ApplyOpponentMove(uint8_t piece, uint8_t from, uint8_t to, uint8_t captured);
    void ShowLostBanner() { LostBanner = 1; }
    void ShowDrawOffer() { DrawOfferPending = 1; }
    void ShowDrawAnswer(uint8_t answer);
    void ApplyResult(int32_t id, uint8_t reason);
    void SetClocks(uint16_t sideOneSeconds, uint8_t sideOneMoves, uint16_t sideTwoSeconds, uint8_t sideTwoMoves);
    void AskPlayAgain() { PlayAgainPending = 1; }
    void ShowCheck() { CheckShown = 1; }
    // The opponent or this player left: a notice, then the table is left. The table no longer exists
    // afterwards.
    void ShowLeaveNotice(int32_t id, uint8_t reason);
    // The lobby's seat data for a table started again with the same object: side 1 plays first.
    void Seat(bool playsFirstSide, uint8_t tableByte);

    // The clocks as drawn, advanced by Draw: the running one is tested for the time-out there.
    std::string RunningClockText(bool own);
    // The check report after a release: the first of the mover's chariots, horses, cannons and soldiers
    // (in point order) that could take the opposing king sends the check; false when none can.
    bool SendCheckReport(uint8_t movedPiece);

    struct Piece {
        uint8_t Captured = 0, Dragging = 0, Marked = 0;
        uint8_t Point = 0;
        int32_t x = -100, y = -100;
        PicRect hit{};
    };
    Piece& PieceAt(int32_t id) { return pieces_[static_cast<size_t>(id)]; }
    const Piece& PieceAt(int32_t id) const { return pieces_[static_cast<size_t>(id)]; }
    // The piece standing on the point (not captured), 0 for none.
    int32_t PieceOn(int32_t point) const;
    mirvchess::ChessBoard& Board() { return board_; }
    const mirvchess::ChessBoard& Board() const { return board_; }
    // A piece record put on a point: position and rectangle from the point.
    void PlacePiece(int32_t id, uint8_t point);
    // Every point emptied and the 32 pieces on their start points for the own side.
    void SetUpPieces();

    uint8_t table = 0;
    uint8_t TimeLimit = 0;   // minutes
    uint8_t StakeKind = 1;
    uint8_t OwnSideOne = 1;
    uint8_t MyTurn = 1;
    uint8_t SelectedPiece = 0;
    uint8_t CapturedPiece = 0;
    uint8_t LastMovedPiece = 1;
    uint32_t OwnTurnStart = 0, OpponentTurnStart = 0;
    // One time-out flag per clock: the opponent's clock running out on this screen does not stop the own
    // clock later, nor send an own time-out.
    uint8_t OwnTimeOver = 0, OpponentTimeOver = 0;
    uint8_t OwnMoveCount = 0, OpponentMoveCount = 0;
    std::string FrozenClockText;
    std::string OwnName, OpponentName;
    int32_t OwnId = 0, OpponentId = 0;
    int32_t OwnScore = 0, OpponentScore = 0;
    uint8_t GameOver = 0;
    int32_t ResultId = 0;
    uint8_t ResultReason = 0;
    uint32_t ResultTick = 0;
    std::array<uint8_t, 9> ResultTexts{};  // 1..8
    uint8_t LostBanner = 0, DrawAgreedBanner = 0, DrawRefusedBanner = 0;
    uint32_t BannerTick = 0;
    uint8_t DrawOfferPending = 0, PlayAgainPending = 0, CheckShown = 0;
    uint8_t DrawPressed = 0, ResignPressed = 0, DrawHover = 0, ResignHover = 0;
    uint8_t HoverOwnFace = 0, HoverOpponentFace = 0, HoverOwnScore = 0, HoverOpponentScore = 0;
    int32_t PointerX = 0, PointerY = 0;
    uint32_t PointerMovedTick = 0;
    // The stopwatch of the turn label: the tick it was marked, 0 while armed.
    uint32_t LabelMark = 0;
    uint8_t LabelArmed = 1;
    // The table was left (the host frees it once the current operation returns).
    uint8_t Left = 0;

private:
    void Leave();
    void OnOwnTimeout();
    void LoadPictures();
    void LoadFaces();
    void DrawPanelText(int32_t x, int32_t y, const std::string& text) const;
    void DrawHoverBox(const PicRect& area, const std::string& text) const;

    mirvchess::ChessBoard board_;
    std::array<Piece, Pieces + 1> pieces_{};
    std::array<Tzor_Mem8bit, 16> piecePics_;  // 1..14 the types, 15 the marker
    Tzor_Mem8bit boardPic_, simplifiedPic_, drawPic_, resignPic_;
    std::unique_ptr<Tzor_Mem8bit> statusPic_, ownFacePic_, opponentFacePic_;
};

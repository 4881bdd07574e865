#pragma once
// The jigsaw (mini-games 24, 33, 34, 35 and 50): a 320 x 480 picture cut into a grid of equal pieces lies
// shuffled in a tray on the right half of the play area; the player drags the pieces onto the board on
// the left half and may exchange placed pieces. A board where cell n holds piece n is solved. Variant 0
// plays three pictures (50, 75, 100 pieces) against one 300 s clock; variants 1..3 one picture of 32, 48
// or 64 pieces. Winning leaves 1, running out of time 0. All positions are screen positions.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

namespace platform {
class Surface;
struct PixelView;
}  // namespace platform

class TDask_Jigsaw {
public:
    static constexpr const char* PictureArchive = "pic\\DaskGB3.mrg";
    static constexpr const char* ThumbArchive = "pic\\DaskGame4.mrg";
    static constexpr int32_t PictureWidth = 320, PictureHeight = 480;
    static constexpr int32_t BoardX = 34, TrayX = 354, Top = 4;
    static constexpr uint16_t UsedUpItem = 58464;
    // The grid lines: the board's in standard green, the tray's in standard red.
    static constexpr uint16_t BoardLineColour = 0x0400, TrayLineColour = 0xF800;

    struct JigsawPiece {
        uint8_t Id = 0, Col = 0, Row = 0;
        bool Present = false;
        PicRect Src{};
    };

    explicit TDask_Jigsaw(const MiniGameArgs& args = {});

    void StartPicture();
    void LoadPicture();
    void Update(const MiniGamePointer& pointer = {});
    void Draw();
    void MouseDown(const MiniGameMouse& m);
    void MouseUp(const MiniGameMouse& m);
    // The grid lines of board and tray, drawn over the finished frame.
    void DrawGrid(const platform::PixelView& screen) const;

    bool IsSolved() const;
    void MovePiece(int32_t piece, int32_t cell);
    void SwapPieces(int32_t a, int32_t b);
    // The board (or tray) cell holding the point, -1 for none.
    int32_t BoardCellAt(int32_t x, int32_t y) const { return CellAt(BoardX, x, y); }
    int32_t TrayCellAt(int32_t x, int32_t y) const { return CellAt(TrayX, x, y); }
    // The home rectangle of cell n in the picture.
    PicRect HomeRect(int32_t n) const;

    int32_t MiniGameId = 0;
    Tzor_PlainPic Picture;
    Tzor_Mem8bit Thumbnail;
    uint8_t PieceCount = 0;
    std::vector<int32_t> Order;
    uint8_t PictureNo = 1;
    uint8_t CellW = 0, CellH = 0, Cols = 0, Rows = 0;
    std::vector<JigsawPiece> Tray, Board;
    std::array<std::string, 3> PictureNames, ThumbNames;
    int8_t DragTray = -1, DragBoard = -1;
    int16_t SecondsLeft = 0;
    bool Lost = false, Closing = false, Won = false;
    uint32_t LastSecondAt = 0;
    uint8_t Variant = 0;
    int32_t PointerX = 0, PointerY = 0;

private:
    int32_t CellAt(int32_t left, int32_t x, int32_t y) const;
    void SolveCheck();
};

extern const MiniGameClass JigsawClass;

// The running jigsaw of the installed host, null when none runs (the stage's draw pass asks).
TDask_Jigsaw* RunningJigsaw();
// The stage's draw pass: the running jigsaw's grid lines onto the back surface after the scene.
void DrawRunningJigsawGrid(platform::Surface& back);

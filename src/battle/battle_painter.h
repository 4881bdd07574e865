#pragma once
// The battle screen's picture object: one named picture of the battle archives, treated as a sheet of
// equal cells, whose cells are copied into the frame picture plainly, tinted, alpha-blended or added.
// Also the two colour helpers of the battle's names and markers.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "media/mmxutil.h"

class Tzor_Mem8bit;
class Tzor_MrgFile;
class Tzor_PlainPic;

class TMyImage {
public:
    // The archives searched for a name, in order (null: not open): FightPic\FightP2.mrg, pic\KongFu.mrg,
    // pic\ScenePic.mrg, Pic\FightO.mrg, Pic\Twelve.mrg, Pic\FightN.mrg, Pic\Tenth.mrg, FightPic\FightM.mrg,
    // FightPic\FightP3.mrg, FightPic\Fight3t.mrg, FightPic\Chip2g.mrg, pic\KongFu3.mrg, FightPic\FightPic.mrg.
    static constexpr size_t ArchiveCount = 13, ScenePicArchive = 2;
    using Archives = std::array<Tzor_MrgFile*, ArchiveCount>;

    // Loads the picture from the first archive that holds the name; when none does, entry 0 of
    // pic\ScenePic.mrg stands in (no picture when that archive is closed too). uiPicture is the name's
    // number in the UI picture cache (-1 absent).
    TMyImage(const std::string& name, const Archives& archives, int32_t uiPicture = -1);
    ~TMyImage();
    TMyImage(const TMyImage&) = delete;
    TMyImage& operator=(const TMyImage&) = delete;

    void SetCell(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth, int32_t cellHeight);
    // The cell's rectangle in the picture; RangeError when a step overflows.
    PicRect CellRect() const;

    // Copies the cell to (x, y) of target by blit kind: 0 plain (keyed when useKey), 1-9 tinted, 11
    // additive; other kinds draw nothing. In battle mode 28 column 9 is never drawn.
    void DrawCell(Tzor_PlainPic& target, uint8_t battleMode, int32_t row, int32_t column, int32_t originX,
                  int32_t originY, int32_t cellWidth, int32_t cellHeight, int32_t x, int32_t y, bool useKey,
                  int32_t blitKind);
    // Blends the cell in with alpha 0..256 (above counts as 256), keyed as the last DrawCell left the key.
    void DrawCellAlpha(Tzor_PlainPic& target, int32_t row, int32_t column, int32_t originX, int32_t originY,
                       int32_t cellWidth, int32_t cellHeight, int32_t x, int32_t y, int32_t alpha);
    // Adds the cell onto target with per-channel saturation, key pixels skipped.
    void DrawCellAdditive(Tzor_PlainPic& target, int32_t row, int32_t column, int32_t originX, int32_t originY,
                          int32_t cellWidth, int32_t cellHeight, int32_t x, int32_t y);

    // The RGB565 colour a tint kind adds; 0 for kinds that are not tints.
    static uint16_t TintOf(int32_t blitKind);

    PicRect source;
    std::unique_ptr<Tzor_Mem8bit> picture;
    int32_t uiPicture = -1;
    uint16_t frame = 0;
    int32_t originX = 0, originY = 0;
    int32_t column = 0, row = 0;
    int32_t cellWidth = 0, cellHeight = 0;

    // ---- the battle screen's panels drawn by a picture instance ----
    // On "Chip2", once per frame: the score board (score_board.cpp).
    void DrawScoreBoard();
    // On "Table2", from the main window's frame: the reopen rule, the strip and the menu
    // (command_strip.cpp).
    void DrawCommandPanel();
    void DrawCommandStrip();
    // On "Table2": the open command's item menu (command_menu.cpp).
    void DrawCommandMenu();
    // On "TalkWin2": the current line of the battle's talk (command_menu.cpp).
    void DrawTalkWindow();
};

// Blinking marker colour by the battle's frame counter (mod 4: red, white, yellow, white; black for a
// negative remainder).
uint16_t BlinkColour(int32_t frameCounter);
// A camp's name colour: 0 cyan, 1 yellow, 2 orange, others blue (cyan for the own camp); in battle mode
// 5 camp 2 blinks red and orange.
uint16_t CampColour(uint8_t battleMode, int32_t frameCounter, int32_t camp, int32_t ownCamp);

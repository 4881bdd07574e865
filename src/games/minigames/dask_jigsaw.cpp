/*
 * Plays a jigsaw in which pieces are dragged from a shuffled tray to a board against the clock.
 * Tray is indexed by piece and Board by cell, while Order maps each tray cell to its piece, so
 * every tray lookup goes through Order first. The mouse handlers change the pieces and call
 * SolveCheck, which moves on to the next picture or sets Won. Update runs the clock and sets
 * Closing; Draw paints the last frame and then ends the game, which must be its final act.
 */
#include "games/minigames/dask_jigsaw.h"

#include <algorithm>
#include <exception>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "games/minigames/minigame_host.h"
#include "features/tablegames/bolk_unit.h"
#include "media/zor_file.h"
#include "media/zor_jil.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "platform/written_rows.h"
#include "player/zor_role.h"
#include "world/games_services.h"

const MiniGameClass JigsawClass = MiniGameClassOf<TDask_Jigsaw>("TDask_Jigsaw");

namespace {

// In each row below pieces equals cols times rows, and the cells cover 320 x 480: 5 x 64 by 10 x
// 48 for the first. No grid has more than 100 pieces, so cell numbers fit the int8_t drag fields,
// where -1 means no drag.
struct Grid {
    uint8_t pieces, cellW, cellH, cols, rows;
};
// Variant 0 by picture 1..3, then variants 1..3.
constexpr Grid VariantZeroGrids[3] = {{50, 64, 48, 5, 10}, {75, 64, 32, 5, 15}, {100, 32, 48, 10, 10}};
constexpr Grid VariantGrids[3] = {{32, 80, 60, 4, 8}, {48, 40, 80, 8, 6}, {64, 40, 60, 8, 8}};
// Seconds by variant. Variant 0 gets one clock of 300 for all three of its pictures, as nothing
// resets it between them.
constexpr int16_t Clocks[4] = {300, 180, 240, 600};

constexpr const char* AllNames[15] = {"1Y1", "1Y2", "1Y3", "1Y4", "1Y5", "2Y1", "2Y2", "2Y3",
                                      "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y4", "3Y5"};
constexpr const char* LaterNames[9] = {"2Y1", "2Y2", "2Y3", "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y5"};

// Both are measured from LastSecondAt, the last step of the clock, not from the moment of winning.
constexpr uint32_t LostDelayMs = 3000, WonDelayMs = 4000;

}  // namespace

// Clamping the variant to 0..3 keeps the clock and grid table lookups in range whatever argument
// arrives.
TDask_Jigsaw::TDask_Jigsaw(const MiniGameArgs& args)
    : MiniGameId(args.id), Variant(static_cast<uint8_t>(std::clamp(args.a, 0, 3))) {
    const bool all = Variant == 0;
    // These must match the lengths of AllNames and LaterNames, since the pick is used as an index
    // unchecked.
    const uint32_t count = all ? 15 : 9;
    int32_t previous = -1;
    for (size_t i = 0; i < 3; ++i) {
        int32_t pick = 0;
        do pick = int32_t(ClientRandom(count));
        while (pick == previous);
        previous = pick;
        PictureNames[i] = all ? AllNames[pick] : LaterNames[pick];
        // The thumbnail has the picture's name with S in the middle: 2Y4 gives 2S4.
        ThumbNames[i] = {PictureNames[i][0], 'S', PictureNames[i][2]};
    }
    // Variant 0 plays pictures 1 to 3. The others start at the third, so one solved picture wins.
    PictureNo = all ? 1 : 3;
    SecondsLeft = Clocks[Variant];
    LoadPicture();
    LastSecondAt = FrameTick;
    // The host's start makes the first grid right after the game.
    StartPicture();
}

void TDask_Jigsaw::LoadPicture() {
    const std::string& name = PictureNames[size_t(PictureNo - 1)];
    // Sized before the archive is opened, so the picture has its dimensions even when loading
    // fails.
    Picture.SetSize(PictureWidth, PictureHeight);
    Picture.SetKeyFlag(true);
    Picture.SetKeyColour(0);
    try {
        Tzor_MrgFile archive(PictureArchive);
        const int32_t index = archive.IndexOf(name);
        if (index >= 0) {
            archive.SeekEntry(index, 0);
            TIJL_JpgToBmp jpeg;
            jpeg.OpenFromMrg(index, archive);
            if (jpeg.Loaded()) jpeg.DecodeRect(Picture, {0, 0, PictureWidth, PictureHeight});
        }
    } catch (const std::exception& e) {
        // Without its picture the board still plays: the pieces are blank but keep their places.
        LogError("jigsaw picture " + name + ": " + e.what());
    }
    // Tried separately, so a failed picture does not cost the player the thumbnail as well.
    try {
        dask::LoadSprite(ThumbArchive, ThumbNames[size_t(PictureNo - 1)], Thumbnail);
    } catch (const std::exception& e) {
        LogError("jigsaw thumbnail: " + std::string(e.what()));
    }
}

// Pieces are numbered row by row. With 5 columns of 64 x 48, piece 7 is column 2, row 1, giving
// 128, 48, 192, 96.
PicRect TDask_Jigsaw::HomeRect(int32_t n) const {
    const int32_t col = n % Cols, row = n / Cols;
    return {col * CellW, row * CellH, (col + 1) * CellW, (row + 1) * CellH};
}

// Order survives from picture to picture and may only grow: going from 50 to 75 pieces, cells 0 to
// 49 keep their pieces and 50 to 74 receive the new ones. A grid smaller than the one before would
// make the used lookup run out of range.
void TDask_Jigsaw::StartPicture() {
    const Grid g = Variant == 0 ? VariantZeroGrids[std::clamp<int32_t>(PictureNo, 1, 3) - 1] : VariantGrids[Variant - 1];
    PieceCount = g.pieces, CellW = g.cellW, CellH = g.cellH, Cols = g.cols, Rows = g.rows;
    // Earlier pictures keep their tray order; only the added pieces are shuffled among the added cells.
    std::vector<bool> used(PieceCount, false);
    for (int32_t p : Order) used[size_t(p)] = true;
    // Draws again whenever a piece is already placed. It ends because an unused piece remains as
    // long as Order is short of PieceCount.
    while (Order.size() < PieceCount) {
        const int32_t p = int32_t(ClientRandom(PieceCount));
        if (used[size_t(p)]) continue;
        used[size_t(p)] = true;
        Order.push_back(p);
    }
    Tray.assign(PieceCount, {});
    // Every board cell starts without a piece, and all pieces are back in the tray.
    Board.assign(PieceCount, {});
    for (int32_t n = 0; n < PieceCount; ++n) {
        JigsawPiece& t = Tray[size_t(n)];
        t.Id = uint8_t(n), t.Col = uint8_t(n % Cols), t.Row = uint8_t(n / Cols), t.Present = true;
        t.Src = HomeRect(n);
        Board[size_t(n)].Src = HomeRect(n);
    }
}

// Left and top edges belong to the grid, right and bottom ones do not. With 5 columns of 64 x 48,
// a point 130 right and 50 down is row 1, column 2, so cell 7. The zero test guards the divisions.
int32_t TDask_Jigsaw::CellAt(int32_t left, int32_t x, int32_t y) const {
    if (!Cols || !CellW || !CellH) return -1;
    if (x < left || y < Top || x >= left + Cols * CellW || y >= Top + Rows * CellH) return -1;
    const int32_t n = (y - Top) / CellH * Cols + (x - left) / CellW;
    return n < PieceCount ? n : -1;
}

// Cell n must hold piece n. Present is tested first because the Id of an empty cell says nothing,
// and an empty board never counts as solved.
bool TDask_Jigsaw::IsSolved() const {
    for (size_t n = 0; n < Board.size(); ++n)
        if (!Board[n].Present || Board[n].Id != n) return false;
    return !Board.empty();
}

// The whole record is copied, so the piece takes its source rectangle along. The cell must be
// free: a piece already there would be overwritten and lost, which is why MouseUp checks first.
void TDask_Jigsaw::MovePiece(int32_t piece, int32_t cell) {
    JigsawPiece& from = Tray[size_t(piece)];
    Board[size_t(cell)] = from;
    from.Id = from.Col = from.Row = 0;
    from.Present = false;
}

// An empty cell swaps like a full one, so this also serves to move a piece to a free place.
void TDask_Jigsaw::SwapPieces(int32_t a, int32_t b) { std::swap(Board[size_t(a)], Board[size_t(b)]); }

void TDask_Jigsaw::MouseDown(const MiniGameMouse& m) {
    if (Lost) return;
    PointerX = m.x, PointerY = m.y;
    if (const int32_t n = TrayCellAt(m.x, m.y); n >= 0) {
        // The hit is a tray cell, not a piece; Order turns it into the index that Tray uses.
        if (Tray[size_t(Order[size_t(n)])].Present) {
            DragTray = int8_t(n);
            return;
        }
    }
    if (const int32_t i = BoardCellAt(m.x, m.y); i >= 0 && Board[size_t(i)].Present) DragBoard = int8_t(i);
}

void TDask_Jigsaw::MouseUp(const MiniGameMouse& m) {
    if (Lost) return;
    if (DragTray >= 0) {
        const int32_t i = BoardCellAt(m.x, m.y);
        const int32_t from = DragTray;
        // Cleared before the drop is handled, because SolveCheck may rebuild the tray for the next
        // picture and a drag must not carry over.
        DragTray = -1;
        // On an occupied cell or off the board nothing happens: the piece never left the tray
        // while it was dragged.
        if (i >= 0 && !Board[size_t(i)].Present) {
            MovePiece(Order[size_t(from)], i);
            SolveCheck();
        }
    }
    if (DragBoard >= 0) {
        const int32_t j = BoardCellAt(m.x, m.y);
        const int32_t from = DragBoard;
        DragBoard = -1;
        // A drop outside the board leaves the piece in its cell.
        if (j >= 0) {
            SwapPieces(j, from);
            SolveCheck();
        }
    }
}

void TDask_Jigsaw::SolveCheck() {
    if (!IsSolved()) return;
    if (PictureNo > 2) {
        Won = true;
        return;
    }
    ++PictureNo;
    // PictureNo has to be raised first, as both calls read it: one for the name, the other for the
    // grid.
    LoadPicture();
    StartPicture();
}

void TDask_Jigsaw::Update(const MiniGamePointer& pointer) {
    PointerX = pointer.screenX, PointerY = pointer.screenY;
    const uint32_t now = FrameTick;
    if (Lost) {
        if (now - LastSecondAt > LostDelayMs) Closing = true;
    } else if (Won) {
        // The win does not touch LastSecondAt, so a win 900 ms after the last clock step closes
        // about 3.1 s later. A loss falls on a clock step and gets its full 3 s.
        if (now - LastSecondAt > WonDelayMs) Closing = true;
    } else if (now - LastSecondAt > 1000) {
        // One second at most is taken per call, so a long stall costs the player a single second.
        --SecondsLeft;
        if (SecondsLeft <= 0) Lost = true;
        LastSecondAt = now;
    }
}

void TDask_Jigsaw::Draw() {
    for (int32_t n = 0; n < PieceCount; ++n) {
        const JigsawPiece& t = Tray[size_t(Order[size_t(n)])];
        // The dragged piece is left out here and drawn at the pointer below, after all the others,
        // so that it lies on top.
        if (!t.Present || DragTray == n) continue;
        SceneFramePic.DrawRect(n % Cols * CellW + TrayX, n / Cols * CellH + Top, Picture, t.Src, false);
    }
    for (int32_t n = 0; n < PieceCount; ++n) {
        const JigsawPiece& b = Board[size_t(n)];
        if (!b.Present || DragBoard == n) continue;
        SceneFramePic.DrawRect(n % Cols * CellW + BoardX, n / Cols * CellH + Top, Picture, b.Src, false);
    }
    if (Thumbnail.Loaded) SceneFramePic.Draw(674, 272, Thumbnail, true);
    const JigsawPiece* dragged = DragTray >= 0 ? &Tray[size_t(Order[size_t(DragTray)])]
                                 : DragBoard >= 0 ? &Board[size_t(DragBoard)]
                                                  : nullptr;
    // Half a cell is taken off to centre the piece on the pointer: with 64 x 48 cells, a pointer
    // at 400, 300 puts its corner at 368, 276.
    if (dragged) SceneFramePic.DrawRect(PointerX - CellW / 2, PointerY - CellH / 2, Picture, dragged->Src, false);
    if (auto* font = find<Tzor_Chinese>()) {
        if (Lost) font->DrawText24ToPic(684, 29, 0, 0xFFE0, 0, 300, 20, "Loser!", SceneFramePic, true);
        else if (Won) font->DrawText24ToPic(684, 29, 0, 0xFFE0, 0, 300, 20, "Winner!", SceneFramePic, true);
        else font->DrawText24ToPic(694, 9, 0, 0xFFE0, 0, 300, 20, std::to_string(SecondsLeft), SceneFramePic, true);
    }
    if (!Closing) return;
    if (Won) {
        // Only a win in game 50 asks for the item to be used. Without the item or the role nothing
        // is sent, but the win still counts.
        if (MiniGameId == 50) {
            const int32_t slot = FindBagSlotOfItem(UsedUpItem);
            if (slot >= 0)
                if (auto* role = find<Tzor_Role>()) role->SendUseItem(3, slot, 0);
        }
        MiniGameResult = 1;
    } else {
        MiniGameResult = 0;
    }
    // The host frees the game after this call: nothing of it is touched afterwards.
    GamesServicesSlot().Get().EndMiniGame();
}

// Writes straight into the screen's pixels, so each line is clipped to the view here and reported
// through NoteWrite.
void TDask_Jigsaw::DrawGrid(const platform::PixelView& screen) const {
    if (screen.Empty()) return;
    auto hline = [&](int32_t x0, int32_t x1, int32_t y, uint16_t c) {
        if (y < 0 || y >= screen.height) return;
        uint16_t* row = screen.Row(y);
        const int32_t left = std::max(x0, 0), right = std::min(x1, screen.width);
        for (int32_t x = left; x < right; ++x) row[x] = c;
        platform::NoteWrite(screen.pixels, screen.pitch, left, y, right - left, 1);
    };
    auto vline = [&](int32_t x, int32_t y0, int32_t y1, uint16_t c) {
        if (x < 0 || x >= screen.width) return;
        const int32_t top = std::max(y0, 0), bottom = std::min(y1, screen.height);
        for (int32_t y = top; y < bottom; ++y) screen.Row(y)[x] = c;
        platform::NoteWrite(screen.pixels, screen.pitch, x, top, 1, bottom - top);
    };
    const int32_t bottom = Top + PictureHeight;
    // Counts up to and including Rows, as the last row needs its closing line: 10 rows take 11
    // lines. The columns below do the same.
    for (int32_t a = 0; a <= Rows; ++a) {
        const int32_t y = a * CellH + Top;
        hline(BoardX, TrayX, y, BoardLineColour);
        hline(TrayX, TrayX + PictureWidth, y, TrayLineColour);
    }
    for (int32_t b = 0; b <= Cols; ++b) {
        vline(b * CellW + BoardX, Top, bottom, BoardLineColour);
        vline(b * CellW + TrayX, Top, bottom, TrayLineColour);
    }
}

// Comparing the class address makes the cast at the end valid, as the host's game pointer does not
// tell its type. Null means that no jigsaw runs under one of the accepted ids.
TDask_Jigsaw* RunningJigsaw() {
    auto* host = dynamic_cast<MiniGameHost*>(GamesServicesSlot().Installed());
    if (!host || !host->Running() || host->GameClass() != &JigsawClass || !host->Game()) return nullptr;
    const int32_t id = host->MiniGameId;
    if (id != 24 && id != 50 && !(id >= 33 && id <= 35)) return nullptr;
    return static_cast<TDask_Jigsaw*>(host->Game());
}

void DrawRunningJigsawGrid(platform::Surface& back) {
    if (const TDask_Jigsaw* jigsaw = RunningJigsaw()) jigsaw->DrawGrid(back.View());
}

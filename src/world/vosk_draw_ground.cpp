// The ground of the world map: textures blended at the edges between ground types, kept in a cache of
// 48 × 48 tiles that scrolls with the view so that only tiles coming into view are painted, then the coast
// and mountain pieces on top.
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "base/frametick.h"
#include "platform/written_rows.h"
#include "world/vosk_draw.h"

namespace {

bool IsAnimatedWater(uint8_t code) { return code == 80 || code == 90 || code == 98; }
bool IsWaterEdge(uint8_t code) { return code >= 80 && code <= 94; }

constexpr int32_t ViewCacheColumns = 18;  // cache cells 1..18 × 1..13 cover the view
constexpr int32_t ViewCacheRows = 13;
constexpr int32_t CoastHalf = 1488;       // the coast sheet's second half starts here
constexpr int32_t WaterPeriodMs = 1200;   // sea-coast water changes its frame by time

// A piece of a sheet: its source rectangle and where it lands relative to the cell.
struct Piece {
    PicRect source;
    int32_t dx = 0, dy = 0;
    bool Empty() const { return source.Empty(); }
};

Piece Wide(int32_t h, int32_t top, int32_t bottom, int32_t dx, int32_t dy) { return {{h * 144, top, h * 144 + 144, bottom}, dx, dy}; }
Piece Narrow(int32_t h, int32_t top, int32_t bottom, int32_t dx, int32_t dy) { return {{h * 96, top, h * 96 + 96, bottom}, dx, dy}; }

Piece CoastPiece(uint8_t value) {
    if (value == 0 || value == 46 || value == 92) return {};
    const int32_t e = (value - 1) / 3, h = (value - 1) % 3;
    const int32_t half = e >= 16 ? 1 : 0, kind = e - 15 * half;
    Piece p;
    switch (kind) {
        case 1: p = Wide(h, 0, 144, 0, 0); break;
        case 2: p = Wide(h, 144, 288, -48, 0); break;
        case 3: p = Wide(h, 288, 432, 0, 0); break;
        case 4: p = Wide(h, 432, 528, 0, 0); break;
        case 5: p = Wide(h, 528, 672, 0, 0); break;
        case 7: p = Wide(h, 672, 816, 0, 0); break;
        case 8: p = Wide(h, 816, 912, -48, 0); break;
        case 10: p = Wide(h, 912, 1056, -48, 0); break;
        case 11: p = Wide(h, 1056, 1200, -48, 0); break;
        case 12: p = Narrow(h, 1200, 1296, 0, 0); break;
        case 13: p = Narrow(h, 1296, 1392, 0, 0); break;
        case 14: p = Narrow(h, 1392, 1488, 0, 0); break;
        default: return {};
    }
    p.source.Top += CoastHalf * half;
    p.source.Bottom += CoastHalf * half;
    return p;
}

// below: the mountain value of the cell two rows further down (0 below the map). Several kinds draw a
// taller piece when the mountain ends there or continues in a matching kind.
Piece MountainPiece(uint8_t value, uint8_t below) {
    if (value == 0 || value > 45) return {};
    const int32_t e = (value - 1) / 3, h = (value - 1) % 3;
    const int32_t b = below, bk = (b - 1) / 3;
    switch (e) {
        case 1: return Wide(h, 0, (bk == 5 || b == 0) ? 240 : 144, -48, 0);
        case 2: return Wide(h, 240, (bk == 10 || b == 0) ? 480 : 288, -96, 0);
        case 3: return Narrow(h, 480, b == 0 ? 672 : 576, -48, 48);
        case 4: return Wide(h, 672, bk == 5 ? 864 : 796, -48, 0);
        case 5: return Wide(h, 864, (bk == 5 || bk == 1 || b == 0) ? 1056 : bk == 13 ? 988 : 960, 0, 0);
        case 6: return Narrow(h, 864, 912, -48, 48);
        case 7: return Narrow(h, 1056, bk == 5 ? 1248 : 1152, -48, 48);
        case 8: return Wide(h, 1248, bk == 10 ? 1440 : 1382, -96, 0);
        case 9: return Narrow(h, 1344, 1392, -48, 0);
        case 10: return Wide(h, 1440, (bk == 10 || bk == 2 || b == 0) ? 1632 : bk == 14 ? 1564 : 1536, -144, 0);
        case 11: return Narrow(h, 1632, bk == 10 ? 1824 : 1738, -48, 48);
        case 12: return Narrow(h, 1824, 1920, -48, 0);
        case 13: return Narrow(h, 1920, 2016, -48, 0);
        case 14: return Narrow(h, 2016, 2108, -48, 0);
        default: return {};
    }
}

// Maze maps draw their walls from a sheet of 48-pixel pieces; kinds 6 and 9 have none and show the ground.
Piece MazePiece(uint8_t value) {
    if (value == 0 || value == 46 || value == 92) return {};
    const int32_t e = (value - 1) / 3, h = (value - 1) % 3;
    auto rows = [&](int32_t top, int32_t bottom) { return Piece{{h * 48, top, h * 48 + 48, bottom}, 0, 0}; };
    if (e >= 1 && e <= 4) return rows((e - 1) * 48, e * 48);
    if (e >= 12 && e <= 15) return rows((e + 1) * 48, (e + 2) * 48);
    switch (e) {
        case 5: return rows(192, 288);
        case 7: return rows(288, 384);
        case 8: return rows(384, 432);
        case 10: return rows(432, 528);
        case 11: return rows(528, 624);
        default: return {};
    }
}

}  // namespace

void TVosk_Draw::TextureOffset(int32_t column, int32_t row, uint8_t code, int32_t& x, int32_t& y) const {
    if (code == 1 || code == 2 || code == 3 || code == 10) {
        // A 9 × 7 repeat that the maze scroll moves.
        x = ((column % 9) * CellSize + mazeScrollX_) % 432;
        y = ((row % 7) * CellSize + mazeScrollY_) % 336;
    } else {
        x = (column % 10) * CellSize;
        y = (row % 8) * CellSize;
    }
}

const Tzor_PlainPic* TVosk_Draw::TexturePictureOf(uint8_t code) const {
    if (code == 80) code = static_cast<uint8_t>(80 + 4 * waterFrame_);
    else if (code == 90) code = static_cast<uint8_t>(90 + 2 * waterFrame_);
    else if (code == 98) code = static_cast<uint8_t>(98 + waterFrame_);
    const Tzor_PlainPic* picture = Texture(TextureIndexOfSlot(GroundTypeOf(code).Slot));
    if (picture && picture->Loaded) return picture;
    const Tzor_PlainPic* fallback = textures_.empty() ? nullptr : textures_.back().get();
    return fallback && fallback->Loaded ? fallback : nullptr;
}

uint8_t TVosk_Draw::RankAt(int32_t column, int32_t row) const {
    return static_cast<uint8_t>(GroundTypeOf(GroundCodeAt(column, row)).Rank);
}

const TVosk_CahPic* TVosk_Draw::TileAt(int32_t column, int32_t row) const {
    const int32_t i = column - tileCache_.OriginColumn(), j = row - tileCache_.OriginRow();
    if (i < 0 || i >= CacheColumns || j < 0 || j >= CacheRows) return nullptr;
    return tileCache_.GetCell(i, j).Object;
}

void TVosk_Draw::DrawGround(int32_t x, int32_t y, std::vector<int32_t>& visible) {
    // A screen-sized scene picture is not cleared before the ground (the scene's frame leaves that to
    // it); any other size never was.
    DrawGroundInto(SceneFramePic, x, y, visible, SceneFramePic.Width == 800 && SceneFramePic.Height == 600);
}

namespace {

// Clears the rows of `target` that the tile rows at `top` (the first row's y) do not cover whole: a row of
// tiles covers its 48 rows when every tile has a picture and the row spans the target's width.
template <class TileAt>
void ClearUncoveredRows(Tzor_PlainPic& target, int32_t top, int32_t left, const TileAt& tileAt) {
    const int32_t size = TVosk_Draw::CellSize;
    const auto clear = [&target](int32_t from, int32_t to) {
        from = std::max(from, 0);
        to = std::min(to, target.Height);
        for (int32_t y = from; y < to; ++y) std::fill_n(target.Row(y), target.Width, uint16_t{0});
        if (to > from) platform::NoteWrite(target.Pixels, target.Pitch, 0, from, target.Width, to - from);
    };
    const bool spansWidth = left <= 0 && left + ViewCacheColumns * size >= target.Width;
    clear(0, top);
    for (int32_t j = 1; j <= ViewCacheRows; ++j) {
        bool whole = spansWidth;
        for (int32_t i = 1; i <= ViewCacheColumns && whole; ++i) {
            const Tzor_PlainPic* tile = tileAt(i, j);
            whole = tile && tile->Loaded && tile->Width >= size && tile->Height >= size;
        }
        const int32_t rowTop = top + (j - 1) * size;
        if (!whole) clear(rowTop, rowTop + size);
    }
    clear(top + ViewCacheRows * size, target.Height);
}

// Copies a picture row by row into another of the same size (one copy where both are unpadded).
void CopyPicture(const Tzor_PlainPic& from, Tzor_PlainPic& to) {
    const size_t rowBytes = static_cast<size_t>(to.Width) * sizeof(uint16_t);
    platform::NoteWrite(to.Pixels, to.Pitch, 0, 0, to.Width, to.Height);
    if (from.Pitch == to.Pitch && static_cast<size_t>(to.Pitch) == rowBytes) {
        std::memcpy(to.Row(0), from.Row(0), rowBytes * static_cast<size_t>(to.Height));
        return;
    }
    for (int32_t y = 0; y < to.Height; ++y) std::memcpy(to.Row(y), from.Row(y), rowBytes);
}

// The tracked buffer that is exactly this picture (not a part of a larger one), or null.
platform::TrackedBuffer* TrackedPicture(const Tzor_PlainPic& picture) {
    platform::TrackedBuffer* writes = platform::TrackedAt(picture.Pixels);
    const bool same = writes && writes->base == reinterpret_cast<const uint8_t*>(picture.Pixels) &&
                      writes->pitch == picture.Pitch && writes->width == picture.Width && writes->height == picture.Height;
    return same ? writes : nullptr;
}

// Puts back from the kept ground only what was drawn over the target since its ground was laid: rows
// with the same chunks written make one band, and each run of written chunks of a band is one copy and
// one mark, not one per row.
void RestoreCovered(const Tzor_PlainPic& from, Tzor_PlainPic& to, const platform::TrackedBuffer& writes) {
    const size_t rowBytes = static_cast<size_t>(to.Width) * sizeof(uint16_t);
    const bool packed = from.Pitch == to.Pitch && static_cast<size_t>(to.Pitch) == rowBytes;
    int32_t top = 0;
    platform::WrittenMarks::ChunkMask band = 0;
    const auto restore = [&](int32_t bottom) {
        if (band == 0 || bottom <= top) return;
        writes.covered.ForEachRun(band, [&](int32_t first, int32_t end) {
            const size_t bytes = static_cast<size_t>(end - first) * sizeof(uint16_t);
            // A band of whole rows of two unpadded pictures is one stretch of memory.
            if (packed && first == 0 && end == to.Width)
                std::memcpy(to.Row(top), from.Row(top), rowBytes * static_cast<size_t>(bottom - top));
            else
                for (int32_t y = top; y < bottom; ++y) std::memcpy(to.Row(y) + first, from.Row(y) + first, bytes);
            platform::NoteWrite(to.Pixels, to.Pitch, first, top, end - first, bottom - top);
        });
    };
    for (int32_t y = 0; y < to.Height; ++y) {
        const platform::WrittenMarks::ChunkMask chunks = writes.covered.Row(y);
        if (chunks == band) continue;
        restore(y);
        top = y;
        band = chunks;
    }
    restore(to.Height);
}

// The check of the shortcut: after the restore the target holds the kept ground, every row of it.
void VerifyRestoredGround(const Tzor_PlainPic& kept, const Tzor_PlainPic& target) {
    const size_t rowBytes = static_cast<size_t>(target.Width) * sizeof(uint16_t);
    for (int32_t y = 0; y < target.Height; ++y)
        if (std::memcmp(kept.Row(y), target.Row(y), rowBytes) != 0) platform::UnmarkedWrite("ground", y);
}

uint64_t keptGroundsMade = 0;

}  // namespace

void TVosk_Draw::DrawGroundInto(Tzor_PlainPic& target, int32_t x, int32_t y, std::vector<int32_t>& visible,
                                bool clearUncovered) {
    viewColumn_ = x / CellSize;
    viewRow_ = y / CellSize;
    scrollX_ = x % CellSize;
    scrollY_ = y % CellSize;
    pickedWorkKind = -1;
    if (lastViewColumn_ == -1) {
        tileCache_.ResetClearing(viewColumn_ - 1, viewRow_ - 1);
        UnsettleTiles();
    }
    if (viewColumn_ != lastViewColumn_ || viewRow_ != lastViewRow_) {
        tileCache_.ScrollClearing(viewColumn_ - 1, viewRow_ - 1);
        UnsettleTiles();
    }

    if (seaCoast_) {
        if (FrameTick - lastWaterChange_ > static_cast<uint32_t>(WaterPeriodMs)) {
            waterFrame_ = (waterFrame_ + 1) % 3;
            lastWaterChange_ = FrameTick;
        }
    } else {
        waterFrame_ = (frameCounter_ % 20) / 7;
    }

    const bool tilesChanged = FillTileCache();
    if (target.Loaded) {
        // Only a ground that writes every pixel of its target can stand for it: one drawn over what the
        // target held keeps part of that.
        const GroundKey key{target.Pixels, target.Width, target.Height, target.Pitch, x, y};
        // The flat components lie under everything else: while none of them can change they are kept with
        // the ground, and a kept ground that holds other pictures of them than the cache now has is drawn
        // again.
        const uint64_t componentsKey = clearUncovered ? StillGroundComponentsKey() : 0;
        bool still = clearUncovered && !tilesChanged && key == lastGround_;
        if (still && groundKept_ && keptWithComponents_ && componentsKey != keptComponentsKey_) {
            groundKept_ = false;
            still = false;
        }
        // Where the flat components stand this frame: already in the target with the kept ground, drawn
        // into it with the ground that is kept now, or drawn over the ground as usual.
        bool componentsInGround = false;
        // A tracked target (the screen's scene picture) says what the frame drew over its ground: laying
        // the ground puts back what lies under everything, so it marks the target changed, not covered.
        platform::TrackedBuffer* writes = clearUncovered ? TrackedPicture(target) : nullptr;
        if (still && groundKept_) {
            if (writes) {
                {
                    const platform::RestoringScope restoring(*writes);
                    if (writes->SameBottom(keptGeneration_)) RestoreCovered(keptGround_, target, *writes);
                    else CopyPicture(keptGround_, target);
                }
                writes->covered.Clear();
                if (platform::VerifyWrittenRows()) VerifyRestoredGround(keptGround_, target);
            } else {
                CopyPicture(keptGround_, target);
            }
            if (keptWithComponents_) {
                DrawListComponents(0, target, false);
                componentsInGround = true;
            }
        } else {
            {
                std::optional<platform::RestoringScope> restoring;
                if (writes) restoring.emplace(*writes);
                if (clearUncovered)
                    ClearUncoveredRows(target, viewRow_ * CellSize - y, viewColumn_ * CellSize - x, [this](int32_t i, int32_t j) {
                        const TVosk_CahPic* tile = tileCache_.GetCell(i, j).Object;
                        return tile ? &tile->Frames[static_cast<size_t>(tile->Index)] : nullptr;
                    });
                for (int32_t j = 1; j <= ViewCacheRows; ++j)
                    for (int32_t i = 1; i <= ViewCacheColumns; ++i) {
                        const TVosk_CahPic* tile = tileCache_.GetCell(i, j).Object;
                        target.Draw((viewColumn_ + i - 1) * CellSize - x, (viewRow_ + j - 1) * CellSize - y,
                                    tile->Frames[static_cast<size_t>(tile->Index)], false);
                    }
                DrawCoastLayer(target);
                DrawMountainLayer(target);
                if (still && componentsKey != 0) {
                    DrawGroundComponents(target);
                    componentsInGround = true;
                }
            }
            groundKept_ = false;
            lastGround_ = clearUncovered ? key : GroundKey{};
            // The second frame of a still view keeps what it drew for the frames after it.
            if (still) {
                if (keptGround_.Width != target.Width || keptGround_.Height != target.Height)
                    keptGround_.SetSize(target.Width, target.Height);
                CopyPicture(target, keptGround_);
                groundKept_ = true;
                keptWithComponents_ = componentsInGround;
                keptComponentsKey_ = componentsKey;
                keptGeneration_ = ++keptGroundsMade;
            }
            // The whole ground was laid: nothing lies over it yet, and the next still frame may put back
            // only what is drawn over it from here on, when it was kept.
            if (writes) {
                writes->covered.Clear();
                writes->SameBottom(groundKept_ ? keptGeneration_ : 0);
            }
        }
        if (!componentsInGround) DrawGroundComponents(target);
    }

    visible.clear();
    ListStandingComponents(visible);

    frameCounter_ = (frameCounter_ + 1) % 100;
    if (maze_ && frameCounter_ % 6 == 0) {
        mazeScrollX_ -= mazeStepX_;
        mazeScrollY_ -= mazeStepY_;
        if (mazeScrollX_ < 0) mazeScrollX_ += 432;
        if (mazeScrollY_ < 0) mazeScrollY_ += 336;
    }
    lastViewColumn_ = viewColumn_;
    lastViewRow_ = viewRow_;
}

bool TVosk_Draw::FillTileCache() {
    // A still view of drawn, unchanging tiles: the walk below would find nothing to do.
    if (tilesSettled_ && viewColumn_ == settledColumn_ && viewRow_ == settledRow_) return false;
    bool changed = false;
    // A maze redraws every tile each frame (its textures scroll); water changes its frame; a tile whose
    // texture was missing is tried again. Any of them keeps the walk running.
    bool settled = !maze_;
    for (int32_t r = viewRow_; r < viewRow_ + ViewCacheRows; ++r)
        for (int32_t c = viewColumn_; c < viewColumn_ + ViewCacheColumns; ++c) {
            // A skipped cell's tile keeps whatever it showed.
            if (CellLayer(c, r, 2) != 0) continue;
            TVosk_CahPic& tile = *tileCache_.GetCell(c - viewColumn_ + 1, r - viewRow_ + 1).Object;
            const uint8_t code = GroundCodeAt(c, r);
            const bool water = IsAnimatedWater(code);
            settled &= !water;
            const int32_t index = water ? waterFrame_ : 0;
            changed |= tile.Index != index;
            tile.Index = index;
            const auto frame = static_cast<size_t>(tile.Index);
            if (!maze_ && tile.States[frame] != 0) continue;
            const Tzor_PlainPic* texture = TexturePictureOf(code);
            if (!texture) {
                settled = false;
                continue;
            }
            int32_t tx = 0, ty = 0;
            TextureOffset(c, r, code, tx, ty);
            tile.Frame(frame).DrawRect(0, 0, *texture, PicRect{tx, ty, tx + CellSize, ty + CellSize}, false);
            tile.States[frame] = 1;
            DrawTileEdges(tile, c, r);
            changed = true;
        }
    tilesSettled_ = settled;
    settledColumn_ = viewColumn_;
    settledRow_ = viewRow_;
    return changed;
}

void TVosk_Draw::DrawTileEdges(TVosk_CahPic& tile, int32_t column, int32_t row) {
    struct Neighbour {
        uint8_t rank = 0, code = 0, style = 0;
        int32_t direction = 0;
    };
    static constexpr int32_t Offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    const uint8_t own = RankAt(column, row);
    Neighbour n[8];
    for (int32_t k = 0; k < 8; ++k) {
        const int32_t c = column + Offsets[k][0], r = row + Offsets[k][1];
        n[k].direction = 7 - k;
        if (c < 0 || c >= mapWidth_ || r < 0 || r >= mapHeight_) continue;
        n[k].rank = RankAt(c, r);
        n[k].code = GroundCodeAt(c, r);
        n[k].style = CellLayer(c, r, 1);
    }
    // Lowest rank first, so the highest-ranked neighbour's edge is blended last (this exchange order is
    // not stable; equal ranks keep the order it leaves them in).
    for (int32_t i = 0; i < 8; ++i)
        for (int32_t m = i + 1; m < 8; ++m)
            if (n[m].rank < n[i].rank) std::swap(n[m], n[i]);
    Tzor_PlainPic& picture = tile.Frame(static_cast<size_t>(tile.Index));
    for (const Neighbour& e : n)
        if (e.rank > own) DrawEdgePiece(picture, column, row, e.code, e.direction, e.style);
}

void TVosk_Draw::DrawEdgePiece(Tzor_PlainPic& tile, int32_t column, int32_t row, uint8_t code, int32_t direction,
                               uint8_t style) {
    // Water edges blend only onto water.
    if (IsWaterEdge(code) && !IsWaterEdge(GroundCodeAt(column, row))) return;
    const Tzor_PlainPic* texture = TexturePictureOf(code);
    if (!texture || !edgeMask_.Loaded) return;
    int32_t tx = 0, ty = 0;
    TextureOffset(column, row, code, tx, ty);
    scratch_.DrawRect(0, 0, *texture, PicRect{tx, ty, tx + CellSize, ty + CellSize}, false);
    // The mask's white pixels let the neighbour's texture through; the others cut it to the key colour.
    const int32_t mx = style * CellSize, my = direction * CellSize;
    scratch_.DrawRect(0, 0, edgeMask_, PicRect{mx, my, mx + CellSize, my + CellSize}, true);
    tile.Draw(0, 0, scratch_, true);
}

void TVosk_Draw::DrawPiece(Tzor_PlainPic& target, const Tzor_Mem8bit& sheet, int32_t column, int32_t row,
                           const PicRect& source, int32_t dx, int32_t dy) {
    if (!sheet.Loaded) return;
    const int32_t x = (column - viewColumn_) * CellSize - scrollX_ + dx;
    const int32_t y = (row - viewRow_) * CellSize - scrollY_ + dy;
    target.DrawRect(x, y, sheet, source, true);
}

void TVosk_Draw::DrawCoastLayer(Tzor_PlainPic& target) {
    for (int32_t r = viewRow_ - 2; r <= viewRow_ + visibleRows_ + 3; ++r)
        for (int32_t c = viewColumn_ - 2; c <= viewColumn_ + visibleColumns_ + 3; ++c) {
            if (c < 0 || c >= mapWidth_ || r < 0 || r >= mapHeight_) continue;
            const Piece p = CoastPiece(CellLayer(c, r, 4));
            if (!p.Empty()) DrawPiece(target, coastSheet_, c, r, p.source, p.dx, p.dy);
        }
}

void TVosk_Draw::DrawMountainLayer(Tzor_PlainPic& target) {
    const int32_t top = maze_ ? viewRow_ - 2 : viewRow_ - 4;
    const int32_t bottom = maze_ ? viewRow_ + visibleRows_ + 3 : viewRow_ + visibleRows_ + 1;
    const int32_t left = maze_ ? viewColumn_ - 2 : viewColumn_;
    const int32_t right = maze_ ? viewColumn_ + visibleColumns_ + 3 : viewColumn_ + visibleColumns_ + 1;
    for (int32_t r = top; r <= bottom; ++r)
        for (int32_t c = left; c <= right; ++c) {
            if (c < 0 || c >= mapWidth_ || r < 0 || r >= mapHeight_) continue;
            const uint8_t value = CellLayer(c, r, 3);
            const uint8_t below = r + 2 < mapHeight_ ? CellLayer(c, r + 2, 3) : 0;
            const Piece p = maze_ ? MazePiece(value) : MountainPiece(value, below);
            if (!p.Empty()) DrawPiece(target, mountainSheet_, c, r, p.source, p.dx, p.dy);
        }
}

void TVosk_Draw::ListStandingComponents(std::vector<int32_t>& visible) const {
    const auto& standing = lists_[1];
    for (size_t i = 0; i < standing.size(); ++i) {
        const TVosk_MapComponent& m = standing[i];
        if (m.Row >= viewRow_ - 5 && m.Row <= viewRow_ + visibleRows_ + 12 && m.Column >= viewColumn_ - 10 &&
            m.Column <= viewColumn_ + visibleColumns_ + 10)
            visible.push_back(static_cast<int32_t>(i));
    }
}

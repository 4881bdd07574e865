/*
 * Shows a large painted picture through a small scrolling grid of tile pictures, decoding a tile
 * when it first comes into view. SelectBackground opens a picture and marks the grid as not
 * loaded; DrawInto passes the view to SetView, then walks the drawn cells, decoding where needed
 * and drawing each usable tile. Until a background size is set the drawn counts are 0, so DrawInto
 * draws nothing.
 */
#include "media/ground.h"

#include <algorithm>
#include <string>

#include "media/zor_file.h"

namespace {
constexpr int32_t ViewColumns = 14;  // 14 × 64 and 10 × 64 cover the 800 × 600 view with a partial tile
constexpr int32_t ViewRows = 10;

// Rounds toward minus infinity, so a view left of the picture starts in tile -1: -1 / 64 gives -1
// and -65 / 64 gives -2, where plain division gives 0 and -1. Widening to 64 bits keeps the
// negation from overflowing.
int32_t FloorDiv(int32_t v, int32_t d) { return v >= 0 ? v / d : -((-static_cast<int64_t>(v) + d - 1) / d); }
int32_t TilesFor(int32_t pixels) {
    return pixels <= 0 ? 0 : static_cast<int32_t>((static_cast<int64_t>(pixels) + TGroundHandle::TileSize - 1) / TGroundHandle::TileSize);
}
}  // namespace

TGroundHandle::TGroundHandle() {
    cache_.SetSize(CacheColumns, CacheRows);
    // The cache is given the addresses of these elements, so the vector must not grow past this
    // reserve.
    pictures_.reserve(CacheColumns * CacheRows);
    // A tile's pixels are made when it is first decoded: most scenes have no painted background, and a
    // small one never fills the whole grid.
    for (int32_t r = 0; r < CacheRows; ++r)
        for (int32_t c = 0; c < CacheColumns; ++c) cache_.SetObject(c, r, &pictures_.emplace_back());
    cache_.Reset(0, 0);
    for (int32_t i = 0; i < ArchiveCount; ++i) {
        std::string name = i == 0 ? "Pic\\SceneBG.mrg" : "Pic\\SceneBG" + std::to_string(i + 1) + ".mrg";
        archives_[static_cast<size_t>(i)] = std::make_unique<Tzor_MrgFile>(name);
    }
}

TGroundHandle::~TGroundHandle() = default;

void TGroundHandle::SelectBackground(std::string_view name) {
    for (int32_t i = ArchiveCount - 1; i >= 0; --i) {
        Tzor_MrgFile& archive = *archives_[static_cast<size_t>(i)];
        int32_t entry = archive.IndexOf(name);
        if (entry < 0) continue;
        decoder_.OpenFromMrg(entry, archive);
        SetBackgroundSize(decoder_.Width(), decoder_.Height());
        return;
    }
}

void TGroundHandle::SetBackgroundSize(int32_t width, int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    tileColumns_ = TilesFor(width_);
    tileRows_ = TilesFor(height_);
    extentColumns_ = std::min(tileColumns_, ViewColumns);
    extentRows_ = std::min(tileRows_, ViewRows);
    drawnColumns_ = ViewColumns;
    drawnRows_ = ViewRows;
    // Tiles of the former picture must not be shown for the new one, even when the view has not
    // moved.
    for (int32_t r = 0; r < CacheRows; ++r)
        for (int32_t c = 0; c < CacheColumns; ++c) cache_.SetLoaded(c, r, false);
}

void TGroundHandle::SetView(int32_t viewX, int32_t viewY) {
    viewX_ = viewX;
    viewY_ = viewY;
    originX_ = FloorDiv(viewX, TileSize);
    originY_ = FloorDiv(viewY, TileSize);
    // Movement within one tile changes only the drawing offsets; the grid scrolls when the origin
    // tile changes.
    if (originX_ != lastOriginX_ || originY_ != lastOriginY_) {
        cache_.Scroll(originX_, originY_);
        lastOriginX_ = originX_;
        lastOriginY_ = originY_;
    }
}

// Only tiles inside the picture are decoded: asking the decoder for regions beside a narrow picture
// would only produce errors or black.
bool TGroundHandle::Usable(int32_t column, int32_t row) const {
    return column >= 0 && column < tileColumns_ && row >= 0 && row < tileRows_;
}

void TGroundHandle::DrawInto(Tzor_PlainPic& target, int32_t viewX, int32_t viewY) {
    SetView(viewX, viewY);
    for (int32_t i = 1; i <= drawnColumns_; ++i) {
        for (int32_t j = 1; j <= drawnRows_; ++j) {
            // Grid cell (1, 1) holds the origin tile, so index 0 lies one tile before the view.
            const int32_t c = originX_ + i - 1, r = originY_ + j - 1;
            if (!Usable(c, r)) continue;
            const auto& cell = cache_.GetCell(i, j);
            if (!cell.Loaded) {
                if (!cell.Object->Pixels) {
                    // Black until decoded: a tile whose decode fails shows what its picture holds.
                    cell.Object->SetSize(TileSize, TileSize);
                    for (int32_t y = 0; y < TileSize; ++y) std::fill_n(cell.Object->Row(y), TileSize, uint16_t{0});
                }
                const int32_t x = c * TileSize, y = r * TileSize;
                // The tile is marked loaded whatever the decode did, so a failing one is not
                // retried every frame.
                decoder_.DecodeRect(*cell.Object, PicRect{x, y, x + TileSize, y + TileSize});
                cache_.SetLoaded(i, j, true);
                ++decoded_;
            }
            // With the view at 100, tile 2 starts at 128 and is drawn at 28.
            target.Draw(static_cast<int32_t>(int64_t(c) * TileSize - viewX), static_cast<int32_t>(int64_t(r) * TileSize - viewY),
                        *cell.Object, false);
        }
    }
}

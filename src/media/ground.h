#pragma once
// Painted scene backgrounds: one large JPEG per scene in the archives Pic\SceneBG.mrg, Pic\SceneBG2.mrg
// … Pic\SceneBG14.mrg. The background is shown through a grid of 64 × 64 tile pictures covering the
// 800 × 600 view; only tiles that scroll into view are decoded, straight from the open JPEG by region,
// and the tiles are drawn into the scene frame every frame.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "media/zor_graph.h"
#include "media/zor_jil.h"
#include "media/zor_util_cache.h"

class Tzor_MrgFile;

class TGroundHandle {
public:
    static constexpr int32_t TileSize = 64;
    static constexpr int32_t CacheColumns = 16;
    static constexpr int32_t CacheRows = 11;
    static constexpr int32_t ArchiveCount = 14;

    // Opens the background archives (a missing one is empty) and makes the tile pictures.
    TGroundHandle();
    ~TGroundHandle();
    TGroundHandle(const TGroundHandle&) = delete;
    TGroundHandle& operator=(const TGroundHandle&) = delete;

    // Switches to the named background, looked up from Pic\SceneBG14.mrg down to Pic\SceneBG.mrg; all
    // tiles are decoded again. A name found in no archive leaves the previous background in place.
    void SelectBackground(std::string_view name);
    void SetBackgroundSize(int32_t width, int32_t height);
    // Moves the view (top-left, in background pixels) and scrolls the tile cache with it.
    void SetView(int32_t viewX, int32_t viewY);
    // Decodes the tiles that came into view and draws every loaded tile into the target.
    void Draw(int32_t viewX, int32_t viewY) { DrawInto(SceneFramePic, viewX, viewY); }
    void DrawInto(Tzor_PlainPic& target, int32_t viewX, int32_t viewY);

    int32_t BackgroundWidth() const { return width_; }
    int32_t BackgroundHeight() const { return height_; }
    int32_t TileColumns() const { return tileColumns_; }
    int32_t TileRows() const { return tileRows_; }
    int32_t ExtentColumns() const { return extentColumns_; }
    int32_t ExtentRows() const { return extentRows_; }
    int32_t DrawnColumns() const { return drawnColumns_; }
    int32_t DrawnRows() const { return drawnRows_; }
    const Tzor_CacheArray<Tzor_PlainPic>& Tiles() const { return cache_; }
    // How many tiles were decoded since creation.
    int64_t DecodedTiles() const { return decoded_; }

private:
    bool Usable(int32_t column, int32_t row) const;

    Tzor_CacheArray<Tzor_PlainPic> cache_;
    std::vector<Tzor_PlainPic> pictures_;
    std::array<std::unique_ptr<Tzor_MrgFile>, ArchiveCount> archives_;
    TIJL_JpgToBmp decoder_;
    int32_t width_ = 0, height_ = 0;
    int32_t tileColumns_ = 0, tileRows_ = 0;
    int32_t drawnColumns_ = 0, drawnRows_ = 0;
    int32_t extentColumns_ = 0, extentRows_ = 0;
    int32_t viewX_ = 0, viewY_ = 0;
    int32_t originX_ = 0, originY_ = 0;
    int32_t lastOriginX_ = 0, lastOriginY_ = 0;
    int64_t decoded_ = 0;
};

/*
 * Sets up the fonts, picture stores and clock that windows need, then draws the windows and
 * compares part of the screen with a stored picture. The stage works through program-wide objects
 * and settings, so it must outlive the drawing, and two stages must not overlap.
 */
#include "support/window_picture.h"

#include "base/frametick.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/settings.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_db_itempic.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/ui_art.h"
#include "ui/zor_menuhandler.h"

namespace fixtures {

WindowPictureStage::WindowPictureStage(const std::filesystem::path& dataRoot, Options options)
    : savedBudget_(PixelBudget), savedFontKind_(FontKind), itemPictures_(options.itemPictures > 0) {
    WriteUiArchives(dataRoot);
    // The archives have to be on disk before OpenItemPictures below reads them. A count of 0 skips
    // both, as the count is also the divisor that picks an item's picture.
    if (itemPictures_) WriteItemArchives(dataRoot, options.itemPictures);
    const FontPair fonts = RenderBig5Fonts(true);
    WriteFontSet(dataRoot, TheSharedKeys().fontKey, fonts, fonts);
    FontKind = 0;
    LoadFontFiles();
    SetUpGlyphCaches(0);
    make<Tzor_Chinese>();
    PixelBudget = PixelBudgetForTier(0);
    make<Tzor_CachePicDB>("pic\\menu.mrg").SetVideoTier(0);
    if (itemPictures_) OpenItemPictures(options.itemPictures);
    StartNowMs();
    FrameTick = static_cast<uint32_t>(NowMs());
}

// Takes down what the constructor made, but leaves the written files under the data folder.
// PixelBudget and FontKind get their earlier values back, while FrameTick simply goes to 0.
WindowPictureStage::~WindowPictureStage() {
    if (itemPictures_) {
        destroy<Tzor_DXSurItemDB>();
        ItemPictureSource = nullptr;
        FreeSharedIconSurface();
    }
    destroy<Tzor_CachePicDB>();
    destroy<Tzor_Chinese>();
    FreeGlyphAtlases();
    FreeFontFiles();
    FrameTick = 0;
    PixelBudget = savedBudget_;
    FontKind = savedFontKind_;
}

GoldenResult DrawWindowsAndCompare(std::string_view name, ScreenArea area, int pointerX, int pointerY) {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.ProcessQueues();
    platform::Surface& back = platform::BackSurface();
    back.Fill(0x0841);
    manager.SetPointer(pointerX, pointerY);
    manager.DrawAll();
    const platform::LockedPixels px = back.Lock();
    GoldenResult result;
    if (area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 || area.x + area.width > px.width ||
        area.y + area.height > px.height) {
        result.message = "the compared area lies outside the screen";
    } else {
        // Pitch is in bytes and a pixel takes two: with a pitch of 1600, the area at (10, 2)
        // starts at pixel 2 * 800 + 10 = 1610.
        const uint16_t* at = px.pixels + size_t(area.y) * size_t(px.pitch / 2) + size_t(area.x);
        result = CompareToGolden(name, at, area.width, area.height, px.pitch);
    }
    // The comparison reads the locked pixels directly, so the unlock comes after it, and both
    // branches reach it.
    back.Unlock();
    return result;
}

}  // namespace fixtures

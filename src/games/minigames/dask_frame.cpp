/*
 * Supplies the drawing, loading and timing helpers that the training games build on. Sprites are
 * cut to the play area before they reach the screen picture, and the border strips are painted
 * afterwards to cover what crosses the edge. The loaders come in two layers: those given an open
 * archive let its exceptions through, while those given an archive name open it, log the exception
 * and answer false. Draw code therefore tests Loaded and skips pictures that did not arrive.
 */
#include "games/minigames/dask_frame.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/global.h"
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "media/zor_jil.h"
#include "media/zor_tpu_chin.h"

namespace dask {

// Intersects the sprite's screen rectangle with the area, then shifts the source by what was cut.
// A 20 x 20 sprite at x 70 loses 4 columns: the source becomes 4 to 20 and x becomes 74. Empty or
// reversed source rectangles count as outside.
bool ClipToPlayArea(int32_t& x, int32_t& y, const PicRect& source, PicRect& out) {
    const int32_t w = source.Right - source.Left, h = source.Bottom - source.Top;
    const int32_t left = std::max(x, AreaLeft), top = std::max(y, AreaTop);
    const int32_t right = std::min(x + w, AreaRight), bottom = std::min(y + h, AreaBottom);
    if (w <= 0 || h <= 0 || left >= right || top >= bottom) {
        out = {0, 0, 0, 0};
        return false;
    }
    out.Left = source.Left + (left - x);
    out.Top = source.Top + (top - y);
    out.Right = out.Left + (right - left);
    out.Bottom = out.Top + (bottom - top);
    x = left;
    y = top;
    return true;
}

// The position is passed by value, so the clipping moves only this function's copies and the
// caller's sprite keeps its true place.
void DrawClipped(Tzor_PlainPic& screen, int32_t x, int32_t y, const Tzor_MemSur& sprite, const PicRect& source) {
    PicRect out;
    if (!sprite.Loaded || !ClipToPlayArea(x, y, source, out)) return;
    screen.DrawRect(x, y, sprite, out, true);
}

void DrawBorderStrips(Tzor_PlainPic& screen, const Tzor_MemSur& background) {
    if (!background.Loaded) return;
    // Source and screen offsets are equal, so each strip lands exactly where the full background
    // has it. The side strips own the corners; the top and bottom ones run from 11 to 629 between
    // them.
    constexpr int32_t B = BorderWidth, W = AreaWidth, H = AreaHeight;
    screen.DrawRect(AreaLeft, AreaTop, background, {0, 0, B, H}, true);
    screen.DrawRect(AreaLeft + B, AreaTop, background, {B, 0, W - B, B}, true);
    screen.DrawRect(AreaLeft + W - B, AreaTop, background, {W - B, 0, W, H}, true);
    screen.DrawRect(AreaLeft + B, AreaTop + H - B, background, {B, H - B, W - B, H}, true);
}

bool LoadJpegPicture(Tzor_MrgFile& archive, std::string_view entry, Tzor_PlainPic& picture, int32_t width, int32_t height) {
    const int32_t index = archive.IndexOf(entry);
    if (index < 0) return false;
    archive.SeekEntry(index, 0);
    TIJL_JpgToBmp jpeg;
    jpeg.OpenFromMrg(index, archive);
    if (!jpeg.Loaded()) return false;
    // Resized only once the JPEG has loaded, so that a failure before this leaves the caller's
    // picture untouched.
    picture.SetSize(width, height);
    jpeg.DecodeRect(picture, {0, 0, width, height});
    return true;
}

// The archive is open for this call only. A missing entry answers false without a log line; only
// an exception is logged.
bool LoadBackground(std::string_view archive, std::string_view entry, Tzor_PlainPic& picture, bool keyed) try {
    Tzor_MrgFile file(archive);
    if (!LoadJpegPicture(file, entry, picture, AreaWidth, AreaHeight)) return false;
    if (keyed) {
        picture.SetKeyFlag(true);
        picture.SetKeyColour(0);
    }
    return true;
} catch (const std::exception& e) {
    // A broken archive leaves the game without that picture, not the client without its frame.
    LogError(std::string("training game background ") + std::string(entry) + ": " + e.what());
    return false;
}

// Does not catch: a caller holding its own archive must expect exceptions from a damaged one.
bool LoadSprite(Tzor_MrgFile& archive, std::string_view entry, Tzor_Mem8bit& sprite) {
    const int32_t index = archive.IndexOf(entry);
    if (index < 0) return false;
    archive.SeekEntry(index, 0);
    if (!sprite.LoadFromMrg(archive, index)) return false;
    sprite.SetKeyFlag(true);
    sprite.SetKeyColour(0);
    return true;
}

bool LoadSprite(std::string_view archive, std::string_view entry, Tzor_Mem8bit& sprite) try {
    Tzor_MrgFile file(archive);
    return LoadSprite(file, entry, sprite);
} catch (const std::exception& e) {
    LogError(std::string("training game sprite ") + std::string(entry) + ": " + e.what());
    return false;
}

// The unsigned difference stays right when the tick wraps. The stored tick moves to now, not on by
// one interval, so missed steps are not made up: with interval 100 and stored 1000, a call at 1130
// steps once and the next step comes after 1230.
bool StepDue(uint32_t& stored, uint32_t now, uint32_t interval) {
    if (now - stored <= interval) return false;
    stored = now;
    return true;
}

void DrawText16(Tzor_PlainPic& screen, int32_t x, int32_t y, std::string_view text, uint16_t textColour,
                uint16_t backColour, int32_t lineStep) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawTextToPic(x, y, 0, textColour, backColour, 300, lineStep, text, screen, true);
}

void DrawText24(Tzor_PlainPic& screen, int32_t x, int32_t y, std::string_view text, uint16_t textColour,
                uint16_t backColour) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawText24ToPic(x, y, 0, textColour, backColour, 300, 20, text, screen, true);
}

void PlaySound(std::string_view name, bool restart) {
    // Stopping the effect first lets a restart cut off one that is still sounding.
    if (restart) StopSoundEffect(name);
    PlaySoundEffect(name, true);
}

}  // namespace dask

// A failed load must not stop the game from being built; Draw then leaves out the pieces that are
// not loaded.
TDask_Number::TDask_Number() {
    try {
        Tzor_MrgFile file(dask::SpriteArchive);
        Load(file);
    } catch (const std::exception& e) {
        LogError(std::string("number board: ") + e.what());
    }
}

void TDask_Number::Load(Tzor_MrgFile& archive) {
    dask::LoadSprite(archive, "Number", TwoDigitGlyphs);
    dask::LoadSprite(archive, "Number01", OneDigitGlyphs);
    dask::LoadSprite(archive, "NumBoard", BoardPic);
}

void TDask_Number::Draw(Tzor_PlainPic& screen, int32_t value) const {
    if (BoardPic.Loaded) screen.Draw(BoardX, BoardY, BoardPic, true);
    // Negative values become 0, and 0 shows the bare board without a digit.
    value = std::max(value, 0);
    if (value >= 1 && value <= 9) {
        // This sheet starts at digit 1, hence the value - 1: a 7 is cut from 288 to 336.
        if (OneDigitGlyphs.Loaded) screen.DrawRect(BoardX + 6, BoardY + 6, OneDigitGlyphs, {48 * (value - 1), 0, 48 * value, 48}, true);
        return;
    }
    if (value < 10) return;
    // The first two decimal digits (121 shows 12).
    while (value >= 100) value /= 10;
    const int32_t tens = value / 10, ones = value % 10;
    if (!TwoDigitGlyphs.Loaded) return;
    screen.DrawRect(BoardX + 6, BoardY + 6, TwoDigitGlyphs, {24 * tens, 0, 24 * tens + 24, 48}, true);
    // The second digit starts 23 pixels after the first, so the 24 wide cells overlap by one
    // column.
    screen.DrawRect(BoardX + 29, BoardY + 6, TwoDigitGlyphs, {24 * ones, 0, 24 * ones + 24, 48}, true);
}

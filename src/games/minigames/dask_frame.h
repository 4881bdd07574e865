#pragma once
// The frame the training games share: the 640 x 480 play area at screen point (74, 4) of the screen
// picture, loading their JPEG backgrounds and keyed sprites, clipping sprites to the area, the border
// strips drawn over sprites that cross its edge, the number board, and the clock, text and sound
// conventions.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "media/mmxutil.h"
#include "media/zor_graph.h"

class Tzor_MrgFile;

namespace dask {

constexpr int32_t AreaLeft = 74, AreaTop = 4, AreaWidth = 640, AreaHeight = 480;
constexpr int32_t AreaRight = AreaLeft + AreaWidth, AreaBottom = AreaTop + AreaHeight;
constexpr int32_t BorderWidth = 11;

// The archives of the games' pictures.
constexpr const char* BackgroundArchive = "pic\\DaskGB.mrg";
constexpr const char* SpriteArchive = "pic\\DaskGame.mrg";

// Clips a sprite draw at screen point (x, y) with the source rectangle to the play area. Inside: `out`
// is the visible part of the source and (x, y) moves to its screen place; wholly outside: `out` is empty
// and (x, y) stay, so the draw that follows draws nothing. Answers whether anything is left to draw.
bool ClipToPlayArea(int32_t& x, int32_t& y, const PicRect& source, PicRect& out);
// Draws the sprite clipped to the play area.
void DrawClipped(Tzor_PlainPic& screen, int32_t x, int32_t y, const Tzor_MemSur& sprite, const PicRect& source);
// The four 11-pixel edges of the game's 640 x 480 background, keyed, over the sprites drawn before.
void DrawBorderStrips(Tzor_PlainPic& screen, const Tzor_MemSur& background);

// A 640 x 480 background from a JPEG entry of the archive; keyed ones treat black as transparent.
// False (and the picture left empty) when the archive or the entry is missing or no JPEG.
bool LoadBackground(std::string_view archive, std::string_view entry, Tzor_PlainPic& picture, bool keyed = false);
// A JPEG entry of an archive already open decoded at width x height (the games that fill the whole
// screen). False (and the picture left as it was) when the entry is missing or no JPEG.
bool LoadJpegPicture(Tzor_MrgFile& archive, std::string_view entry, Tzor_PlainPic& picture, int32_t width, int32_t height);
// A sprite sheet, black transparent. False (and the sprite left empty) when missing or malformed.
bool LoadSprite(Tzor_MrgFile& archive, std::string_view entry, Tzor_Mem8bit& sprite);
bool LoadSprite(std::string_view archive, std::string_view entry, Tzor_Mem8bit& sprite);

// A step that runs every more than `interval` ms: true once the unsigned tick difference exceeds it,
// and the stored tick moves to now.
bool StepDue(uint32_t& stored, uint32_t now, uint32_t interval);

// The 16- and 24-pixel text shapes of the games (keyed, style 0, wrap 300).
void DrawText16(Tzor_PlainPic& screen, int32_t x, int32_t y, std::string_view text, uint16_t textColour,
                uint16_t backColour, int32_t lineStep = 200);
void DrawText24(Tzor_PlainPic& screen, int32_t x, int32_t y, std::string_view text, uint16_t textColour,
                uint16_t backColour);
// The games' sounds (sgNN names), never repeated within the sound module's repeat gap.
void PlaySound(std::string_view name, bool restart = false);

}  // namespace dask

// The 60 x 60 board that shows a small number in big digits.
class TDask_Number {
public:
    TDask_Number();
    // From an archive already open (tests, games that hold one).
    explicit TDask_Number(Tzor_MrgFile& archive) { Load(archive); }
    void Draw(Tzor_PlainPic& screen, int32_t value) const;

    int32_t BoardX = 90, BoardY = 60;
    Tzor_Mem8bit TwoDigitGlyphs;  // digits 0..9, 24 x 48 each
    Tzor_Mem8bit OneDigitGlyphs;  // digits 1..9, 48 x 48 each
    Tzor_Mem8bit BoardPic;

private:
    void Load(Tzor_MrgFile& archive);
};

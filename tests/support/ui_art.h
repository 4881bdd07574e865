#pragma once
// Our own artwork for the UI and item picture archives: plain frames, gradients and simple shapes in
// RGB565, under the entry names the windows look up. Colour 0 is transparent wherever a picture is drawn
// keyed, so opaque dark pixels use 0x0841 instead.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Tzor_DXSurItemDB;

namespace fixtures {

enum class ArtStyle {
    Panel,      // window background: vertical gradient, light frame
    Button,     // raised face with a bevel
    Caret,      // solid light bar
    ArrowUp,    // button face with a triangle pointing up
    ArrowDown,  // ... pointing down
    Thumb,      // small raised square
    Close,      // button face with a cross
    Frame,      // a window frame piece: light outer line, dark inner line
    Track,      // scroll track: dark groove
    Portrait,   // framed face-like oval on a gradient
    Icon,       // 36 x 36 item icon: rounded shape on transparent ground
    Ground,     // an item lying on the ground: a small shape with transparent surroundings
};

struct Canvas {
    int32_t width = 0, height = 0;
    std::vector<uint16_t> pixels;
    Canvas(int32_t w, int32_t h, uint16_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    uint16_t& At(int32_t x, int32_t y) { return pixels[size_t(y) * width + x]; }
    void Set(int32_t x, int32_t y, uint16_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height) At(x, y) = c;
    }
};

// A picture of the style; tone picks the hue (any number).
Canvas DrawArt(ArtStyle style, int32_t width, int32_t height, uint32_t tone);

struct UiArtEntry {
    std::string name;
    int32_t width, height;
    ArtStyle style;
    // Pictures of several looks side by side (normal, pressed): the later frames are drawn darker.
    int32_t frames = 1;
};
// The picture of an entry, all its frames.
Canvas DrawEntry(const UiArtEntry& entry, uint32_t tone);
// The UI pictures of pic\menu.mrg: frame pieces, backgrounds, buttons, carets, scroll parts.
std::vector<UiArtEntry> StandardUiPictures();
// The login and character-creation artwork with its labels (rendered from the packaged outline font; the
// labels are left out when it is missing), in both scripts where a window asks for an "s" form.
std::vector<std::pair<std::string, Canvas>> LoginStagePictures();
// The system menu's ground "sys001" (523 x 458) and its ten labelled entry buttons (140 x 30, normal
// and pressed), "sys002".."sys011" and the simplified script's "add031s".."add040s" (pic\menu.mrg).
std::vector<std::pair<std::string, Canvas>> SystemMenuPictures();
// The portrait frames of pic\menu2.mrg (hbd..., hgd..., Nhb0..., Nhg0...).
std::vector<UiArtEntry> PortraitPictures();

// Writes pic\menu.mrg, pic\menu2.mrg, pic\KComMrg.mrg (run-length pictures), pic\smap.mrg and the news
// archive pic\newinfo.mrg (800 x 600 JPEG splash pictures "ver001" and "ver001s") under the data folder.
void WriteUiArchives(const std::filesystem::path& dataRoot);

// ---- item pictures ----
// Entry names of an item's pictures by its picture number: icon "bm%.5d", picture "jg%.5d", and the
// ground picture name the data kit's item records use, "dm%.5d".
std::string IconEntryName(int pictureNumber);
std::string ItemPictureEntryName(int pictureNumber);
std::string GroundEntryName(int pictureNumber);
// Picture numbers 1..count: icons and ground pictures (raw 36 x 36) and item pictures (JPEG 120 x 120) in
// pic\items.mrg, with a few in pic\add.mrg; the eight mask pictures of pic\mask.mrg and the bones entry
// of FightPic\FightPic.mrg.
void WriteItemArchives(const std::filesystem::path& dataRoot, int count);
// After WriteItemArchives and with the data root set: every item shows picture number item % count + 1,
// read from the item picture store this makes (pic\items.mrg opened).
Tzor_DXSurItemDB& OpenItemPictures(int count);
// The "bone" entry: a 640 x 72 run-length picture of four frames, for whoever writes FightPic.mrg.
std::string BonesEntry();

}  // namespace fixtures

/*
 * Finds a named picture in the first archive that knows it and copies equal-sized cells of it into
 * a target picture. The draw methods first store the cell's numbers in the object, then derive
 * source from them with CellRect and hand that to the target, so the last cell drawn stays
 * readable afterwards. The key flag and key colour live in the picture itself and carry over from
 * one draw to the next. Two free functions at the end choose name and marker colours from the
 * frame counter, battle mode and camp.
 */
#include "battle/battle_painter.h"

#include "base/errors.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"

namespace {

int32_t BpMul(int32_t a, int32_t b) {
    int32_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) throw RangeError();
    return r;
}
int32_t BpAdd(int32_t a, int32_t b) {
    int32_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) throw RangeError();
    return r;
}

// When decoding fails, picture still holds the new object, so a non-null pointer does not prove a
// usable picture; BpMake checks the size and Loaded for that reason.
bool BpLoad(Tzor_MrgFile& archive, int32_t entry, std::unique_ptr<Tzor_Mem8bit>& picture) {
    archive.SeekEntry(entry, 0);
    picture = std::make_unique<Tzor_Mem8bit>();
    if (!picture->LoadFromMrg(archive, entry)) return false;
    // The battle pictures never change after loading and are drawn keyed with colour 0 (DrawCell sets
    // it), mostly as large sparse sheets: their keyed, tinted, additive and alpha draws skip the
    // transparent runs.
    picture->MakeRunForm();
    return true;
}

}  // namespace

TMyImage::TMyImage(const std::string& name, const Archives& archives, int32_t uiPicture) : uiPicture(uiPicture) {
    for (Tzor_MrgFile* archive : archives) {
        if (!archive) continue;
        const int32_t entry = archive->IndexOf(name);
        if (entry < 0) continue;
        // The result is ignored and the search ends at the first archive that knows the name, even
        // if its entry fails to decode.
        BpLoad(*archive, entry, picture);
        return;
    }
    if (Tzor_MrgFile* scenePic = archives[ScenePicArchive]) BpLoad(*scenePic, 0, picture);
}

TMyImage::~TMyImage() = default;

void TMyImage::SetCell(int32_t r, int32_t c, int32_t ox, int32_t oy, int32_t w, int32_t h) {
    row = r;
    column = c;
    originX = ox;
    originY = oy;
    cellWidth = w;
    cellHeight = h;
}

// Column 3 with cellWidth 40 and originX 10 gives Left 130 and Right 170.
PicRect TMyImage::CellRect() const {
    PicRect rect;
    rect.Left = BpAdd(BpMul(column, cellWidth), originX);
    rect.Top = BpAdd(BpMul(row, cellHeight), originY);
    rect.Right = BpAdd(rect.Left, cellWidth);
    rect.Bottom = BpAdd(rect.Top, cellHeight);
    return rect;
}

uint16_t TMyImage::TintOf(int32_t blitKind) {
    switch (blitKind) {
    case 1:
    case 8: return 0x5000;
    case 2: return 0x0640;
    case 3: return 0x0014;
    case 4: return 0x5640;
    case 5: return 0x5014;
    case 6: return 0x194A;
    case 7: return 0x5294;
    case 9: return 0x0C80;
    default: return 0;
    }
}

void TMyImage::DrawCell(Tzor_PlainPic& target, uint8_t battleMode, int32_t r, int32_t c, int32_t ox, int32_t oy,
                        int32_t w, int32_t h, int32_t x, int32_t y, bool useKey, int32_t blitKind) {
    // Leaving before SetCell keeps the cell fields and source of the previous draw.
    if (battleMode == 28 && c == 9) return;
    SetCell(r, c, ox, oy, w, h);
    // source is updated even when there is no picture to draw.
    source = CellRect();
    if (!picture) return;
    // DrawCellAlpha and DrawCellAdditive do not set the key, so they draw with what is left here.
    picture->SetKeyFlag(useKey);
    picture->SetKeyColour(0);
    if (blitKind == 0) target.DrawRect(x, y, *picture, source, useKey);
    else if (blitKind == 11) target.DrawRectAdditive(x, y, *picture, source, true);
    else if (blitKind >= 1 && blitKind <= 9) target.DrawRectTinted(x, y, *picture, source, TintOf(blitKind));
}

void TMyImage::DrawCellAlpha(Tzor_PlainPic& target, int32_t r, int32_t c, int32_t ox, int32_t oy, int32_t w,
                             int32_t h, int32_t x, int32_t y, int32_t alpha) {
    SetCell(r, c, ox, oy, w, h);
    source = CellRect();
    if (picture) target.DrawRectAlpha(x, y, *picture, alpha, source, true);
}

void TMyImage::DrawCellAdditive(Tzor_PlainPic& target, int32_t r, int32_t c, int32_t ox, int32_t oy, int32_t w,
                                int32_t h, int32_t x, int32_t y) {
    SetCell(r, c, ox, oy, w, h);
    source = CellRect();
    if (picture) target.DrawRectAdditive(x, y, *picture, source, true);
}

uint16_t BlinkColour(int32_t frameCounter) {
    // The remainder takes the counter's sign: 6 gives 2, yellow, while -5 gives -1 and falls to
    // the default.
    switch (frameCounter % 4) {
    case 0: return 0xF800;
    case 1: return 0xFFFF;
    case 2: return 0xFFE0;
    case 3: return 0xFFFF;
    default: return 0;  // a negative counter
    }
}

uint16_t CampColour(uint8_t battleMode, int32_t frameCounter, int32_t camp, int32_t ownCamp) {
    if (battleMode == 5 && camp == 2) {
        const int32_t phase = frameCounter % 4;
        return phase == 0 || phase == 1 ? 0xF800 : 0xFC00;
    }
    switch (camp) {
    case 0: return 0x07FF;
    case 1: return 0xFFE0;
    case 2: return 0xFC00;
    // The own camp matters only here; an own camp numbered 1 is still yellow.
    default: return camp == ownCamp ? 0x07FF : 0x001F;
    }
}

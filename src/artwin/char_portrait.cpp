/*
 * Works out and paints the left side of the character panels. PortraitFor and StatePictureIndex
 * are plain functions of the role's values, and CharPortrait::Draw turns their results into
 * pictures. The state picture and the wandering figure share one index, so the two arrays must
 * keep the same order.
 */
#include "artwin/char_portrait.h"

#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_label.h"

PanelPortrait PortraitFor(uint8_t ownFace, uint8_t roleFace, uint8_t sex) {
    PanelPortrait p;
    p.set = sex - 1;
    if (ownFace == 11 || ownFace == 138) return {p.set, 4, 2};
    if (ownFace == 12 || ownFace == 139) return {p.set, 4, 4};
    // Faces 13 to 18 give frames 11 to 16, and so do 140 to 145 in the next line.
    if (ownFace >= 13 && ownFace <= 18) return {p.set, 4, ownFace - 2};
    if (ownFace >= 140 && ownFace <= 145) return {p.set, 4, ownFace - 129};
    // A role face of 130 becomes frame 3.
    return {p.set, 1, roleFace >= 128 ? roleFace - 127 : roleFace};
}

// Entries 5 and 11 to 27 outrank the injury entries, and either outranks castration. Entries 0, 1,
// 9 and 10 count for nothing.
int32_t StatePictureIndex(const std::array<int16_t, 28>& s, uint8_t castrated) {
    const int32_t a = s[2] + s[3] + s[4] + s[6] + s[7] + s[8];
    int32_t b = s[5];
    for (size_t k = 11; k <= 27; ++k) b += s[k];
    if (a != 0 && b == 0) return 1;
    if (b != 0) return 0;
    if (castrated == 1) return 2;
    return 3;
}

CharPortrait::CharPortrait() {
    UiPainter& paint = Painter();
    background = paint.FindPic("inf007");
    states = {paint.FindPic("inf001"), paint.FindPic("inf002"), paint.FindPic("inf008"), paint.FindPic("inf003")};
    figures = {paint.FindPic("inf004"), paint.FindPic("inf005"), paint.FindPic("inf009"), paint.FindPic("inf006")};
    path.speed = 0.004f;
    path.StartAtRandomNode();
}

void CharPortrait::Draw(int32_t left, int32_t top, const Tzor_Role* role, uint8_t ownFace) {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    if (role) {
        const PanelPortrait f = PortraitFor(ownFace, static_cast<uint8_t>(role->Attr(230)), static_cast<uint8_t>(role->Attr(64)));
        // The portrait tables hold sets 0..1, groups 0..4 and frames 1..16; anything else has no picture.
        const auto* pictures = find<Tzor_CachePicDB>();
        if (pictures && f.set >= 0 && f.set <= 1 && f.frame >= 1 && f.frame <= 16)
            paint.DrawPic(pictures->GetFramePic(f.set, f.group, f.frame), left + 103, top + 130, true);
    }
    // The path moves one step per Draw, with or without a role.
    path.Step();
    int32_t x = 0, y = 0;
    path.GetPosition(x, y);
    // Without a role the well state is shown.
    const int32_t k = role ? StatePictureIndex(role->statuses, static_cast<uint8_t>(role->Attr(37))) : 3;
    paint.DrawPic(states[static_cast<size_t>(k)], left + 86, top + 239, true);
    // The figure's picture holds two 12 pixel wide images side by side, and a nonzero phase takes
    // the right one.
    const int32_t cut = path.phase != 0 ? 12 : 0;
    paint.DrawPicRect(figures[static_cast<size_t>(k)], left + 80 + x, top + 233 + y, {cut, 0, cut + 12, 12}, true);
}

Tzor_FixedLabel* MakePortraitNameLabel(Tzor_GrBasic* window) {
    auto* l = new Tzor_FixedLabel(window);
    l->SetBounds(71, 202, 128, 15);
    l->SetAlignment(1);
    l->SetFontColor(0xFFFF);  // white
    l->SetBackColor(0);
    l->visible = true;
    return l;
}

/*
 * Draws the friend names in a scrolling pop-up and turns a click into an index of the names list.
 * Drawing and hit testing both start at topIndex and use the same row spacing, so a change to the
 * row layout has to be made in both. The names are fetched anew for each frame and each click,
 * never kept.
 */
#include "featurewin/friend_pick_pop.h"

#include "hud/chat_options.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

const std::vector<std::string>& FriendPickNames() {
    // The static empty list gives the returned reference something lasting to point to while no
    // names are loaded.
    static const std::vector<std::string> none;
    const auto* names = TheChatOptions().friendNames;
    return names ? *names : none;
}

Tmirv_SearchFriPop::Tmirv_SearchFriPop() {
    SetBounds(90, 50, 140, 199);
    background_ = Painter().FindPic("mirv001");
    BuildScrollControls();
    id = -1;
}

// Rows are 20 pixels apart but answer only from rowTop to rowTop + 16, so the gap between two rows
// gives -1. With top 50 and topIndex 3, y 95 falls in row 1 (92 to 108) and gives index 4, or -1
// when the list has only four names.
int32_t Tmirv_SearchFriPop::FriendAt(int32_t x, int32_t y) const {
    const int32_t count = static_cast<int32_t>(FriendPickNames().size());
    for (int32_t i = 0; i < rowsShown; ++i) {
        const int32_t rowTop = top + 22 + 20 * i;
        if (x >= left + 4 && x <= left + 132 && y >= rowTop && y <= rowTop + 16) {
            const int32_t index = topIndex + i;
            return index >= 0 && index < count ? index : -1;
        }
    }
    return -1;
}

void Tmirv_SearchFriPop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    UiPainter& paint = Painter();
    paint.DrawPicRect(background_, left, top, UiRect{0, 0, 140, 199}, keyedPictures_);
    paint.DrawPicRect(trackPicture, left + width - 15, top + 20, UiRect{0, 0, 10, height - 49}, keyedPictures_);
    // At height 199 the first piece is 150 pixels tall and ends at top + 170, just where this end
    // piece starts.
    paint.DrawPicRect(trackPicture, left + width - 15, top + height - 29, UiRect{0, 286, 10, 296}, keyedPictures_);
    const std::vector<std::string>& names = FriendPickNames();
    const UiPoint pointer{manager.pointerX, manager.pointerY};
    for (int32_t i = 0; i < rowsShown; ++i) {
        const int32_t index = topIndex + i;
        if (index < 0 || index >= static_cast<int32_t>(names.size())) break;
        const int32_t rowTop = top + 22 + 20 * i;
        const bool under = pointer.x >= left + 5 && pointer.x <= left + 132 && pointer.y >= rowTop && pointer.y <= rowTop + 16;
        paint.DrawText(0, left + 5, rowTop, 0, under ? 0x07E0 : 31, under ? 0xF800 : 0, 128, 15,
                       names[static_cast<size_t>(index)], !under);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tmirv_SearchFriPop::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    const int32_t index = FriendAt(x, y);
    if (index >= 0) Picked(index);
    Tzor_Form::MouseDown(shift, x, y);
}

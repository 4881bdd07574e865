#include "ui/zor_image.h"

#include "base/global.h"
#include "media/zor_db_itempic.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

void Tzor_Image::Draw() {
    if (hidden) return;
    const UiPoint o = Origin();
    Painter().DrawItemIcon(o.x + left, o.y + top, static_cast<uint32_t>(picture), true);
}

void Tzor_Image::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    if (!dragging) RecordWhenUnderPointer(manager);
}

void Tzor_Image::DoubleClick() {
    if (OnDoubleClick) OnDoubleClick(id);
}

void Tzor_Image::MouseDown(uint8_t, int32_t, int32_t) {
    if (hidden) return;
    dragging = true;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->draggedControl = this;
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->SetCarrying(true);
        cursor->carriedPictureShown = true;
    }
    // Icon numbers are 16-bit; anything else in the field is not an icon and is not carried.
    if (auto* items = find<Tzor_DXSurItemDB>(); items && picture >= 0 && picture <= 0xFFFF)
        items->CopyIconToSurface(static_cast<uint16_t>(picture));
    if (OnDragStart) OnDragStart();
}

void Tzor_Image::MouseUp(uint8_t, int32_t, int32_t) {
    if (!dragging) return;
    dragging = false;
    Tzor_Object* target = nullptr;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->draggedControl = nullptr;
        target = manager->UnderPointer();
    }
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetCarrying(false);
    if (OnDrop) OnDrop(this, target);
}

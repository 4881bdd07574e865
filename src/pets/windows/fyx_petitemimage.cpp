/*
 * Draws an item cell, opens its tooltip and passes on mouse presses, fetching the entry afresh
 * through Entry() each time so that it follows list changes and scrolling. Kind 1 reads the feed
 * list of the pet form directly, while the other kinds go through the PetCellOwner interface of
 * their parent. Update calls Draw first, because Draw decides whether a cell of kind 3 or above is
 * hidden, and the tooltip test depends on that.
 */
#include "pets/windows/fyx_petitemimage.h"

#include "base/frametick.h"
#include "base/global.h"
#include "itemwin/zor_iteminfoform.h"
#include "pets/windows/fyx_petform.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

// Only the size is set here; left and top keep their inherited values, so the creator has to
// position the cell.
Tfyx_PetItemImage::Tfyx_PetItemImage(Tzor_GrBasic* owner, uint8_t kind, int32_t aColumn, int32_t aRow)
    : Tzor_Image(owner), column(aColumn), row(aRow), cellKind(kind) {
    SetBounds(left, top, Size, Size);
    visible = enabled = true;
}

PetCellEntry Tfyx_PetItemImage::Entry() const {
    PetCellEntry e;
    if (cellKind == 1) {
        if (const auto* form = dynamic_cast<const Tfyx_PetForm*>(Parent())) {
            // The list position counts rows of four from the scrolled top: topRow 2, row 1, column
            // 3 gives (2 + 1) * 4 + 3 = 15.
            const FeedEntry* f = form->FeedEntryAt((form->topRow + row) * 4 + column);
            if (f) e = {f->item, f->value, f->uses, f->extra, f->extra};
        }
    } else if (const auto* owner = dynamic_cast<const PetCellOwner*>(Parent())) {
        // On false, anything the owner already wrote into e is thrown away, so callers only need
        // to test item for 0.
        if (!owner->PetCellEntryAt(*this, e)) e = {};
    }
    return e;
}

void Tfyx_PetItemImage::Draw() {
    // Kinds 0 to 2 stay clickable when empty; the others hide, so an empty cell neither shows nor drags.
    const PetCellEntry e = Entry();
    if (cellKind >= 3) {
        hidden = true;
        picture = 0;
        if (e.item != 0) {
            hidden = false;
            picture = e.item;
        }
    }
    // Copied before the early return, so a cell that is empty or being dragged also gets current
    // values.
    itemValue = e.value;
    itemExtra = e.extra;
    if (dragging || e.item == 0) return;
    const UiPoint origin = Origin();  // the owner window's client origin
    Painter().DrawItemIcon(origin.x + left, origin.y + top, e.item, true);
}

void Tfyx_PetItemImage::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const UiPoint origin = Origin();  // the owner window's client origin
    const UiRect r{origin.x + left, origin.y + top, origin.x + left + Size, origin.y + top + Size};
    RecordWhenUnderPointer(manager);
    const PetCellEntry e = Entry();
    // The tooltip needs more than 400 ms of hovering: entered at tick 1000, it opens on the first
    // update after 1400. Clearing hovering keeps later frames from reopening it until FireEnter
    // sets it again.
    if (!hidden && hovering && e.item != 0 && FrameTick - hoverStart > TooltipDelayMs) {
        hovering = false;
        if (auto* info = find<Tzor_ItemInfoForm>())
            info->ShowItem(e.item, e.value, cellKind == 0 ? 0 : e.uses, r.left, r.top, e.price);
    }
    Tzor_Image::Update(manager);
}

void Tfyx_PetItemImage::FireEnter() {
    // A repeated enter must not restart hoverStart, or the delay would never run out.
    if (hovering) return;
    hoverStart = FrameTick;
    hovering = true;
}

void Tfyx_PetItemImage::FireLeave() {
    hovering = false;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->OpenPopup(nullptr);
}

void Tfyx_PetItemImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    if (cellKind == 0) {
        if (auto* owner = dynamic_cast<PetCellOwner*>(Parent())) owner->PetCellSelect(*this);
    } else if (cellKind >= 3) {
        Tzor_Image::MouseDown(shift, x, y);
        // Stops a pending tooltip from opening over a drag that starts with this press.
        hovering = false;
    }
}

void Tfyx_PetItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
    if (cellKind == 1) {
        if (auto* form = find<Tfyx_PetForm>()) {
            const int32_t position = (form->topRow + row) * 4 + column;
            // Position 255 is row 63, column 3; the feed list may be longer, but entries from row
            // 64 on are ignored here.
            if (position >= 0 && position <= 255) form->FeedAt(position);
        }
    } else if (cellKind == 2) {
        auto* owner = dynamic_cast<PetCellOwner*>(Parent());
        // Returns before the modal release below, so a right press with no open offer changes
        // nothing.
        if (owner && !owner->PetCellOfferOpen()) return;
        if (owner) owner->PetCellWithdraw(*this);
    }
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, nullptr);
}

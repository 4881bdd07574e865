/*
 * Lets the icon of a pressed storage cell's item ride on the pointer. CarryOnPress hooks the
 * cells, a press runs Carry to start the drag, Show hands the icon to the window manager while the
 * drag lasts, and Drop ends it when the window goes. Whether a drag is on is read from the
 * manager's draggedControl, not from the icon field.
 */
#include "trade/windows/carried_icon.h"

#include <utility>

#include "base/global.h"
#include "itemwin/storage_grid.h"
#include "media/zor_db_itempic.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

void CarriedIcon::CarryOnPress(const std::vector<StorageGridCell*>& cells, bool rightToo) {
    for (StorageGridCell* cell : cells) {
        if (!cell) continue;
        // The cell's former handler moves into the new one and runs after the carry. The new
        // handler holds this object's address, so the object must live as long as the cells can be
        // pressed.
        cell->onPress = [this, rightToo, act = std::move(cell->onPress)](StorageGridCell& self, bool right) {
            if (!right || rightToo) Carry(self);
            if (act) act(self, right);
        };
    }
}

void CarriedIcon::Carry(StorageGridCell& cell) {
    // Taken before the press changes the records: a withdrawal empties the record it came from.
    icon = cell.Shown().item;
    if (icon == 0) return;
    cell.dragging = true;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->draggedControl = &cell;
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->SetCarrying(true);
        cursor->carriedPictureShown = true;
    }
    if (auto* items = find<Tzor_DXSurItemDB>()) items->CopyIconToSurface(icon);
}

void CarriedIcon::Show(Tzor_MenuHandler& manager, const Tzor_GrBasic& window) const {
    const auto* held = dynamic_cast<const StorageGridCell*>(manager.draggedControl);
    // The parent test keeps a window from drawing its own icon for a drag begun in another window.
    if (held && held->Parent() == &window && held->dragging && icon != 0) manager.draggedIcon = icon;
}

void CarriedIcon::Drop(const Tzor_GrBasic& window) {
    auto* manager = find<Tzor_MenuHandler>();
    const auto* held = manager ? dynamic_cast<const StorageGridCell*>(manager->draggedControl) : nullptr;
    // A drag that belongs to another window is left alone.
    if (!held || held->Parent() != &window) return;
    manager->draggedControl = nullptr;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetCarrying(false);
}

/*
 * Draws the two shortcut rows above the control panel and turns mouse input on them into calls on
 * the panel. The controls hold only press, hover and drag state: command slots read the panel's
 * commandButtons, item images read the character's shortcuts afresh on each use. Update draws a
 * cell and then reports it as under the pointer. A drag begins on a press, registers itself as
 * draggedControl, and on release SvSlotUnder names the target that is passed to the panel.
 */
#include "hud/zor_shortcutbar_view.h"

#include "account/list_actions.h"
#include "base/frametick.h"
#include "base/global.h"
#include "hud/zor_commandform_view.h"
#include "hud/zor_controlform.h"
#include "itemwin/item_icons.h"
#include "itemwin/zor_iteminfoform.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/objects/world_objects.h"

namespace {

// Null when the parent is not a control panel; callers test for that.
Tzor_ControlForm* SvPanel(Tzor_GrBasic* parent) { return dynamic_cast<Tzor_ControlForm*>(parent); }

// State 0 is the one in which the rows are shown; in other states the cells are neither drawn nor
// hit.
bool SvRowsShown(const Tzor_ControlForm* panel) { return panel && panel->shortcutRowsState == 0; }

// The drop target: the slot of the same row under the pointer, -1 for nothing under it (the shortcut is
// dropped off the bar), -2 for any other control, where a slip of the hand must not lose the shortcut.
template <class Slot> int32_t SvSlotUnder(Tzor_MenuHandler* manager) {
    // Slot is the class of the dragged control, so an item image released over a command slot
    // gives -2, not that slot's number.
    auto* under = manager ? manager->UnderPointer() : nullptr;
    if (!under) return -1;
    const auto* other = dynamic_cast<const Slot*>(under);
    return other ? other->slot : -2;
}

// Null without a character or for a slot beyond its list. Fetch it again for each use instead of
// keeping the pointer.
const ShortcutSlot* SvEntry(int32_t slot) {
    const auto* role = find<Tzor_Role>();
    return role && slot >= 0 && slot < static_cast<int32_t>(role->shortcuts.size()) ? &role->shortcuts[static_cast<size_t>(slot)] : nullptr;
}

}  // namespace

// ---- command slots ----

Tzor_TagSlotButton::Tzor_TagSlotButton(Tzor_GrBasic* parent, int32_t aSlot) : Tzor_GrBasic(parent), slot(aSlot) {
    // Relative to the panel, and negative y puts the row above its top edge. Slot 3 sits at x =
    // 316; a step of 42 leaves 6 pixels between cells of 36.
    SetBounds(190 + 42 * slot, -102, Size, Size);
    visible = enabled = true;
    showHint = true;
}

void Tzor_TagSlotButton::Draw() {
    auto* panel = SvPanel(Parent());
    if (!panel) return;
    const Tzor_TagButton& button = panel->commandButtons[static_cast<size_t>(slot)];
    // The pressed look ends by time, so no button release is needed to clear it.
    if (pressed && FrameTick - pressTime > 250) pressed = false;
    if (button.picture == -1 || button.empty) return;
    // The picture holds two frames side by side: a pressed slot shows columns 36 to 72.
    const int32_t f = pressed ? 1 : 0;
    const UiPoint o = Origin();
    int32_t x = o.x + left, y = o.y + top;
    // 18 is half of Size, which centres the dragged picture on the pointer.
    if (button.dragging)
        if (const auto* manager = find<Tzor_MenuHandler>()) x = manager->pointerX - 18, y = manager->pointerY - 18;
    Painter().DrawPicRect(button.picture, x, y, {f * Size, 0, f * Size + Size, Size}, true);
}

void Tzor_TagSlotButton::Update(Tzor_MenuHandler& manager) {
    if (!visible || !SvRowsShown(SvPanel(Parent()))) return;
    Draw();
    const UiPoint o = Origin();
    // Tests the resting cell, not the dragged picture, and includes empty slots, so a shortcut can
    // be dropped on one.
    if (UiRect{0, 0, Size, Size}.Holds(manager.pointerX - o.x - left, manager.pointerY - o.y - top)) manager.SetUnderPointer(this);
}

void Tzor_TagSlotButton::DrawHint() {
    const auto* panel = SvPanel(Parent());
    if (!panel) return;
    const UiPoint o = Origin();
    DrawCommandHintBox(o.x + left, o.y + top, panel->commandButtons[static_cast<size_t>(slot)].HintText());
}

// Runs the command on the press itself. The pressed look appears even if ClickTagButton then
// refuses.
void Tzor_TagSlotButton::MouseDown(uint8_t, int32_t, int32_t) {
    auto* panel = SvPanel(Parent());
    if (!panel || panel->commandButtons[static_cast<size_t>(slot)].empty) return;
    pressed = true;
    pressTime = FrameTick;
    panel->ClickTagButton(slot);
}

void Tzor_TagSlotButton::RightMouseDown(uint8_t, int32_t, int32_t) {
    auto* panel = SvPanel(Parent());
    if (!panel) return;
    Tzor_TagButton& button = panel->commandButtons[static_cast<size_t>(slot)];
    if (!button.enabled || button.empty) return;
    // Kept on the panel's button, not on this control, because HintText reads it there.
    button.dragging = true;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->draggedControl = this;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetCarrying(true);
}

void Tzor_TagSlotButton::RightMouseUp(uint8_t, int32_t, int32_t) {
    auto* panel = SvPanel(Parent());
    if (!panel) return;
    Tzor_TagButton& button = panel->commandButtons[static_cast<size_t>(slot)];
    if (!button.dragging) return;
    // Drag flag, draggedControl and the carrying cursor are all reset before the drop, so the drag
    // is over whatever the panel does with it.
    button.dragging = false;
    auto* manager = find<Tzor_MenuHandler>();
    if (manager) manager->draggedControl = nullptr;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetCarrying(false);
    const int32_t target = SvSlotUnder<Tzor_TagSlotButton>(manager);
    // Release on the own slot changes nothing. Targets -1 and -2 are passed on as they are, and
    // the panel decides.
    if (target != slot) panel->DropTagButton(slot, target);
}

// ---- item images ----

Tzor_ShortCutImage::Tzor_ShortCutImage(Tzor_GrBasic* parent, int32_t aSlot) : Tzor_GrBasic(parent), slot(aSlot) {
    SetBounds(190 + 42 * slot, -62, Size, Size);
    visible = enabled = true;
}

void Tzor_ShortCutImage::Draw() {
    const UiPoint o = Origin();
    const int32_t x = o.x + left, y = o.y + top;
    const ShortcutSlot* entry = SvEntry(slot);
    // Assumed hidden until an entry with an item is found. Update and the mouse methods rely on
    // this flag, so Draw has to run first.
    hidden = true;
    if (!entry || entry->item == 0) return;
    if (dragging) {
        // While dragged, the cell itself stays blank and the icon number is handed to the menu
        // handler each frame.
        if (auto* manager = find<Tzor_MenuHandler>()) manager->draggedIcon = entry->item;
    } else {
        Painter().DrawItemIcon(x, y, entry->item, true);
    }
    hidden = false;
    picture = entry->item;
    // The wait must exceed 400, and hover is dropped first, so one wait calls ShowItem once
    // instead of on every frame.
    if (!dragging && hover && FrameTick - hoverStart > TooltipDelayMs) {
        hover = false;
        if (auto* info = find<Tzor_ItemInfoForm>()) info->ShowItem(entry->item, entry->value, entry->uses, x, y, -1);
    }
}

void Tzor_ShortCutImage::Update(Tzor_MenuHandler& manager) {
    if (!visible || !SvRowsShown(SvPanel(Parent()))) return;
    Draw();
    if (hidden) return;
    const UiPoint o = Origin();
    if (UiRect{0, 0, Size, Size}.Holds(manager.pointerX - o.x - left, manager.pointerY - o.y - top)) manager.SetUnderPointer(this);
}

void Tzor_ShortCutImage::FireEnter() {
    // A repeated enter must not restart the wait.
    if (hover) return;
    hoverStart = FrameTick;
    hover = true;
}

void Tzor_ShortCutImage::FireLeave() {
    hover = false;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->OpenPopup(nullptr);
}

// Any left press on an item starts a drag; a plain click is one that ends on its own slot and does
// nothing.
void Tzor_ShortCutImage::MouseDown(uint8_t, int32_t, int32_t) {
    if (hidden) return;
    dragging = true;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->draggedControl = this;
}

void Tzor_ShortCutImage::MouseUp(uint8_t, int32_t, int32_t) {
    if (!dragging) return;
    dragging = false;
    auto* manager = find<Tzor_MenuHandler>();
    if (manager) manager->draggedControl = nullptr;
    // A target of -2 means the manager exists and has a control under the pointer, so the lines
    // below use manager without testing it.
    int32_t target = SvSlotUnder<Tzor_ShortCutImage>(manager);
    if (target == slot || SharkRaceMenusOpen()) return;
    auto* panel = SvPanel(Parent());
    if (!panel) return;
    // On a world object: the image goes until the row is drawn again, and the fire may take the item.
    if (const auto* object = target == -2 ? dynamic_cast<const TDask_ItemNpc*>(manager->UnderPointer()) : nullptr) {
        hidden = true;
        return panel->DropItemShortcutOnObject(slot, *object);
    }
    // Dropped back into the bag: off the bar as well.
    if (target == -2 && dynamic_cast<const Tzor_ItemImage*>(manager->UnderPointer())) target = -1;
    // Hides the image at once; the next Draw sets the flag again from the entry.
    if (target == -1) hidden = true;
    panel->DropItemShortcut(slot, target);
}

void Tzor_ShortCutImage::RightMouseDown(uint8_t, int32_t x, int32_t y) {
    if (hidden) return;
    // The panel counts these slots from 1 here, so slot 0 is passed as 1, while the drop calls and
    // DoubleClickShortcutCell take it from 0.
    if (auto* panel = SvPanel(Parent())) panel->RightClickItemShortcut(slot + 1, x, y);
}

void Tzor_ShortCutImage::DoubleClick() {
    if (!hidden) DoubleClickShortcutCell(slot);
}

// ---- the row on the control panel ----

void Tzor_ControlForm::BuildShortcutBar() {
    // Call once: each call makes another sixteen controls. The panel is their parent, which
    // SvPanel depends on, and commandButtons needs at least eight entries, since the command slots
    // index it unchecked.
    for (int32_t i = 0; i < 8; ++i) {
        new Tzor_TagSlotButton(this, i);
        new Tzor_ShortCutImage(this, i);
    }
}

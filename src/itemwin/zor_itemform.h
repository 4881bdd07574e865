#pragma once
// The bag window: four tabs over the first four bag pages, a 5 x 4 grid of bag cells with a scroll bar,
// eight equipment cells, the belt bag's seven cells while the belt bag is carried, the sort button, the
// hundred-patch bag's button and a close button. Drags between its cells, the shortcut bar and the scene
// become the role's item operations; a double click remembers the item for the quick actions.
//
// Edges: the cells and the window read the role (player/), the ground items and the own character
// (world/). What lives in other subsystems (the chat line, the quick-action window, the maze map, the
// list window, prison maps, world objects, battle targeting, the life-skill totals) is reached through
// ItemFormHooks, which app/ wires; an empty hook means "not there".
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

#include "ui/zor_menu.h"

class Tzor_ScrollBar;
class Tzor_Button;
class Tzor_TabButton;
class Tzor_Image;
class Tzor_ItemImage;
class Tzor_EquipImage;
class TDask_PocketImage;

struct ItemFormHooks {
    // The control panel is shown; its chat line takes item links now; a 6-byte link goes in at its caret.
    Hook<bool()> controlPanelVisible{"ItemFormHooks.controlPanelVisible"};
    Hook<bool()> chatLineActive{"ItemFormHooks.chatLineActive"};
    Hook<void(const std::string& code)> insertChatLink{"ItemFormHooks.insertChatLink"};
    // The item quick-action window: open already, and opening it with its text.
    // A summon token without a target: the give-target pointer and its pick.
    Hook<void(uint16_t item)> armGiveTarget{"ItemFormHooks.armGiveTarget"};
    // The maze map takes the focus.
    Hook<void()> focusMazeMap{"ItemFormHooks.focusMazeMap"};
    Hook<bool(int32_t map)> isPrisonMap{"ItemFormHooks.isPrisonMap"};
    // The shortcut-bar entry of a control under the pointer; -1 when it is no shortcut cell.
    Hook<int32_t(const Tzor_Object* target)> shortcutEntryOf{"ItemFormHooks.shortcutEntryOf"};
    // A world object covers the map point (false when the scene has no world objects).
    Hook<bool(int32_t x, int32_t y)> placeTaken{"ItemFormHooks.placeTaken"};
    Hook<void()> sortBag{"ItemFormHooks.sortBag"};
    // The hundred-patch bag's list (the shared list window, kind 255, code 121).
    Hook<void()> openPatchBagList{"ItemFormHooks.openPatchBagList"};
    // Activity blockers of the second check that live outside the role.
    Hook<bool()> childOut{"ItemFormHooks.childOut"};
    Hook<bool()> drivesVehicle{"ItemFormHooks.drivesVehicle"};
    // The life-skill bonus totals: recomputed on opening and drawn with the window.
    Hook<void()> sumLifeSkillBonuses{"ItemFormHooks.sumLifeSkillBonuses"};
    Hook<void(int32_t left, int32_t top, bool bagButtonShown, int32_t layout)> drawBonusTotals{"ItemFormHooks.drawBonusTotals"};
};

class Tzor_ItemForm : public Tzor_Form {
public:
    static constexpr int32_t Columns = 5;
    static constexpr int32_t Rows = 4;
    static constexpr int32_t TabPages = 4;
    static constexpr uint16_t BeltBagItem = 40943;
    static constexpr uint16_t PatchBagItem = 58276;
    static constexpr uint16_t HeldFlagItem = 62803;
    static constexpr uint16_t EquipSlots[8] = {1, 2, 3, 4, 6, 7, 8, 9};

    Tzor_ItemForm();
    ~Tzor_ItemForm() override;

    static ItemFormHooks& Hooks();

    // The current page (1..4) is the window's own id.
    int32_t CurrentPage() const { return id; }
    int32_t FirstRow(int32_t page) const;
    int32_t MaxFirstRow(int32_t page) const;

    // What the control panel's system button runs.
    void Open();
    void ArrangeLayout(int32_t aLayout);
    void ChooseLayout();
    void RefreshScrollRanges();
    void UpdateHeldItemFlag();
    void SelectPage();
    void ScrollChanged();
    void CellDoubleClicked(int32_t cellId);
    void CellDropped(Tzor_Image* cell, Tzor_Object* target);
    void EquipCellDropped(Tzor_Image* cell, Tzor_Object* target);
    void PocketCellDropped(Tzor_Image* cell, Tzor_Object* target);
    // Room for n more ground items in this scene.
    bool GroundHasRoom(int32_t n) const;
    // The first reason (1..6) that blocks an activity under check 1 or 2; 0 none.
    int32_t GetActivityBlocker(int32_t check) const;
    void PutItemsOnShortcutBar(bool ok, int32_t count);
    bool MayPutOnShortcutBar() const;
    void BagButtonClicked();
    void BagButtonEnter() { bagButtonHover = -1; }
    void BagButtonLeave() { bagButtonHover = 0; }
    void CloseClicked();

    void SetVisible(bool on) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // A right click on a bag cell with its page and slot: the item-use road, wired by app/.
    std::function<void(int32_t page, int32_t slot)> OnItemRightClick;

    int16_t doubleClickedItem = 0;
    int32_t bagButtonHover = 0;
    uint8_t rememberedUses = 0;
    uint8_t rememberedPage = 0;
    uint8_t layout = 2;
    uint16_t rememberedItem = 0;
    int16_t rememberedValue = 0;
    int32_t gridTop = 139;
    int32_t rememberedCount = 0;
    uint8_t specialItemFlag = 0;
    Tzor_ScrollBar* scrollBar = nullptr;
    Tzor_Button* closeButton = nullptr;
    Tzor_Button* sortButton = nullptr;
    std::array<int32_t, TabPages> firstRow{};
    std::array<int32_t, TabPages> maxFirstRow{};
    std::array<Tzor_TabButton*, TabPages> tabs{};
    std::array<Tzor_ItemImage*, Columns * Rows> bagCells{};
    std::array<Tzor_EquipImage*, 8> equipCells{};
    std::array<TDask_PocketImage*, 7> pocketCells{};
    Tzor_Button* bagButton = nullptr;
    int32_t background = -1;

private:
    void PlaceBeltRow();
    void DropOnScene(int32_t slot);
};

#pragma once
// Small lists made for one window each, reading that window's state every frame and every press through
// the hooks the window sets when it makes them (the recipe choice window, the headquarters and house
// toolbars, stores and box menu). Paged lists count their selected row within the current page.
#include <cstdint>
#include <functional>
#include <string>

#include "base/hook.h"
#include "ui/zor_listbox.h"

// Text styles of the bound lists: (text colour, second colour, keyed).
struct BoundTextStyle {
    uint16_t text;
    uint16_t back;
    bool keyed;
};

class TBoundListBase : public Tzor_ListBox {
public:
    static constexpr BoundTextStyle Normal{0xF800, 0x0000, true};
    static constexpr BoundTextStyle Hovered{0x07E0, 0xF800, true};
    static constexpr BoundTextStyle Selected{0xFFE0, 0x001F, false};

    explicit TBoundListBase(Tzor_GrBasic* parent = nullptr) : Tzor_ListBox(parent) {}
    void SetAutoSize(bool on) { autoSize = on; }
    void SetRowHeight(int32_t pixels) { cellHeight = pixels; }

protected:
    // The list's place on the screen (its parent's client origin + left, top).
    UiPoint Place() const;
    // Line i's text rectangle at row r: from x + dx, (length x cell width + extra) wide, one row high.
    UiRect TextRect(int32_t i, int32_t r, int32_t dx, int32_t extra) const;
    void DrawLine(int32_t i, int32_t x, int32_t y, const BoundTextStyle& style, int32_t wrap) const;
    bool Exists(int64_t i) const { return i >= 0 && i < Count(); }
};

// The recipe list: fourteen recipes a page; the product's description follows the pointer and the chosen
// recipe's product is picked in the window.
class TVosk_ListBox3 : public TBoundListBase {
public:
    static constexpr int32_t PerPage = 14;
    using TBoundListBase::TBoundListBase;
    void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int16_t hoveredLine = -1;
    // The recipe window that owns the list sets these when it makes it, as a control's events; the list
    // draws and answers presses without the ones left empty.
    std::function<int32_t()> pageOf;
    std::function<uint16_t(int32_t recipe)> productOf;
    std::function<uint8_t(int32_t recipe)> productValueByteOf;
    std::function<int32_t()> chosenRecipe;
    // The window takes the recipe and its product (and fills its material list).
    std::function<void(int32_t recipe, uint16_t product)> selectRecipe;
    std::function<void(uint16_t product, uint8_t valueByte)> showProductInfo;
    // Hides the description the list showed, once the pointer has left its lines.
    std::function<void()> hideProductInfo;

private:
    int32_t Page() const { return pageOf ? pageOf() : 0; }
};

// The material list of the recipe window.
class TVosk_ListBox4 : public TBoundListBase {
public:
    using TBoundListBase::TBoundListBase;
    void Update(Tzor_MenuHandler& manager) override;
};

// The building (headquarters) and furniture (house) lists: ten a page; a selected entry is handed to the
// work window's PickEntry each frame until the window moves its state value to 2 or beyond.
class TRALD_ListBox3 : public TBoundListBase {
public:
    static constexpr int32_t PerPage = 10;
    using TBoundListBase::TBoundListBase;

    // The page shown, as the window that makes the list keeps it (a control's event; unset: page 0).
    std::function<int32_t()> pageOf;
    std::function<int32_t&()> stateValue;

protected:
    int32_t Page() const { return pageOf ? pageOf() : 0; }
    // Draws the page's lines at (X, Y + 10 + r x row height), hovered under the pointer, except `skip`.
    void DrawPage(const Tzor_MenuHandler& manager, int32_t skip, const BoundTextStyle& normal) const;
    // The press scan of the work and menu lists: the first line whose rectangle holds (x, y), or -1.
    int32_t LineAt(int32_t x, int32_t y) const;
};

class TVosk_ListBox5 : public TRALD_ListBox3 {
public:
    using TRALD_ListBox3::TRALD_ListBox3;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // The owning window takes the entry (its own event, set when it makes the list).
    std::function<void(int32_t entry)> pickEntry;
};
using TRALD_ListBox5 = TVosk_ListBox5;

// The stock lists: a heading and the page's lines, hovered under the pointer; never selected or pressed.
class TVosk_ListBox6 : public TRALD_ListBox3 {
public:
    using TRALD_ListBox3::TRALD_ListBox3;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t, int32_t, int32_t) override {}
};
using TRALD_ListBox6 = TVosk_ListBox6;

// The headquarters box menu: "储存物品", "领取物品", "取消"; any press closes the menu.
class TVosk_ListBox7 : public TRALD_ListBox3 {
public:
    using TRALD_ListBox3::TRALD_ListBox3;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // The menu's events, set by the menu window when it makes the list.
    std::function<void()> openBankItems;
    std::function<void()> takeStoredItems;
    // Queues the menu window for freeing and clears its global.
    std::function<void()> closeMenu;
};

#pragma once
// The shared list window: one instance made at start-up and kept registered. Every use starts with a
// bounds call (which resets the window when it is closed), fills titles, lines, per-line data and the
// handler slots, then shows it in mode 1 (fixed lines spread over the height) or mode 2 (20-pixel rows
// under the title with the composite scroll bar). The window only draws, hit-tests and dispatches; what
// a line means belongs to the handler the filler installed.
//
// Edges to other game subsystems: the item tooltip belongs to the item description window (itemwin/,
// which includes this folder), reached through ListWindowHooks, which app/ wires; unset means no tooltip.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "base/hook.h"

#include "account/zor_dialogs.h"
#include "ui/zor_button.h"
#include "ui/zor_menu.h"
#include "ui/zor_scroll.h"

struct ListWindowHooks {
    // The item description window: shows the item at (x, y); price -1 means none.
    Hook<void(uint16_t item, uint16_t value, int32_t price, int32_t y, int32_t x, uint8_t uses)> showItemTip{"ListWindowHooks.showItemTip"};
    Hook<bool()> itemTipVisible{"ListWindowHooks.itemTipVisible"};
};
ListWindowHooks& TheListWindowHooks();

// One 5-byte item entry of the window's item tables.
struct ListItemEntry {
    uint16_t item = 0;
    uint16_t value = 0;
    uint8_t uses = 0;
};

class TDask_Form : public Tzor_Form {
public:
    using LineHandler = std::function<void(int32_t line)>;
    using Event = std::function<void()>;

    static constexpr uint8_t FixedMode = 1;
    static constexpr uint8_t ScrollMode = 2;
    static constexpr int32_t ItemTableACapacity = 500;
    static constexpr int32_t ItemTableBCapacity = 800;
    static constexpr int32_t TooltipRows = 300;  // the second half of table B, from entry 500
    static constexpr int32_t UserWordCount = 256;
    static constexpr int32_t DisableLineCount = 10;
    static constexpr int32_t ServerMovePairs = 100;
    static constexpr uint32_t TooltipDelayMs = 400;

    TDask_Form();
    ~TDask_Form() override;

    // Ignored while the window is open; otherwise places it and resets every per-use setting.
    void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    void AddLine(const std::string& text);
    void ClearLines();
    // Removes one line (0-based) with its per-line values and string, scrolls back one row when the
    // list was scrolled and gives the scroll bar the new count.
    void RemoveLine(int32_t index);
    void ShowList(uint8_t aMode);
    void Close();
    void SetRowHeight(uint8_t pixels);
    void SetFirstLineTop(int16_t y);
    void PlaceUpButton(int32_t l, int32_t t, int32_t w, int32_t h, const std::string& pictureName);
    void PlaceDownButton(int32_t l, int32_t t, int32_t w, int32_t h, const std::string& pictureName);
    void PlaceThumb(int32_t l, int32_t t, int32_t w, int32_t h, const std::string& pictureName);
    void ShiftScrollButtons(int16_t dx, int16_t dy);

    // A use closes an open window before refilling it: a prompt one of its handlers opened is answered
    // Cancel first, so that answer runs against the lines it was asked about, never the new ones.
    void CloseForRefill();
    // A handler that keeps the list open while a shared prompt asks for it records the prompt here.
    void PromptOpened(Tzor_GrBasic* prompt) { openPrompt = prompt; }
    // An answered prompt gives the modal state back to the list and turns its highlight on again.
    void TakeModalBack();

    bool IsOpen() const { return open; }
    int32_t LineCount() const { return static_cast<int32_t>(lines.size()); }
    int32_t ScrollOffset() const;
    // Screen rectangle of a line by its 0-based index, as the hit test and the drawing use it; empty when
    // the line is not shown (mode 2 rows off the page).
    UiRect LineRect(int32_t index) const;
    // The line (0-based) under the screen point, -1 for none.
    int32_t LineAt(int32_t x, int32_t y) const;
    // Per-line storage read back by handlers with a 1-based line number; out-of-range lines give 0 / "".
    int32_t Value1(int32_t line) const;
    int32_t Value2(int32_t line) const;
    int32_t Value3(int32_t line) const;
    const std::string& LineString(int32_t line) const;
    const std::string& LineText(int32_t line) const;

    // ---- settings, in the order the layout reads them ----
    uint8_t mode = FixedMode;
    uint8_t rowHeight = 0;
    uint8_t titleY = 30;
    uint8_t subtitleY = 65;
    uint8_t titleX = 0;
    uint8_t subtitleX = 0;
    uint8_t thirdX = 0;
    uint8_t lineMargin = 0;
    uint16_t lineColor = 0x001F;
    uint16_t titleColor = 0x001F;
    uint16_t subtitleColor = 0;
    uint16_t thirdColor = 0;
    uint16_t thirdY = 65;
    int16_t firstLineTop = 0;
    int16_t hoveredLine = -1;
    int32_t chosenLine = -1;
    // The bag slot some list answers use; a right click on a bag item sets it back to 0.
    int32_t pendingSlot = 0;
    bool largeTitle = false;
    bool hoverHighlight = true;
    bool closeOnClick = true;
    bool closeOnRightClick = true;
    std::string title, subtitle, third;
    std::string backgroundName = "cwugon2";

    LineHandler onClick, onRightClick, onHover;
    Event onOK, onCancel;
    // Runs once when the window closes (a list that holds secrets wipes them here); cleared by a reset.
    Event onClosed;

    std::vector<std::string> lines;
    std::vector<int32_t> lineX;
    std::vector<int32_t> values1, values2, values3;
    std::vector<std::string> lineStrings;

    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    Tzor_CloseButton* closeButton = nullptr;
    TDask_ScrollBar* scrollBar = nullptr;

    int32_t userValue1 = 0, userValue2 = 0, userValue3 = 0, userValue4 = 0;
    std::array<uint16_t, UserWordCount> userWords{};
    std::array<ListItemEntry, ItemTableACapacity> itemTableA{};
    std::array<ListItemEntry, ItemTableBCapacity> itemTableB{};
    bool lineDisable = false;
    std::array<uint8_t, DisableLineCount> disabledLines{};
    // The bag slot an item-use row leaves for the composition's next automatic step (0 none); while it
    // is set a finished pick does not re-arm itself.
    int32_t pendingUseSlot = 0;
    uint8_t page = 0;  // 0 none; 1 the red and blue zones; 2 the exchange tabs
    uint8_t chosenTab = 0;
    std::string serverMoveText;
    std::array<std::pair<std::string, std::string>, ServerMovePairs> serverMoveList{};
    std::string serverMoveAddress;
    bool tooltipPending = false;
    uint32_t hoverTime = 0;
    int32_t tooltipRow = -1;
    bool tooltipMode = false;
    // --- the exchange list's tabs ---
    // The 7-byte exchange records the exchange list keeps; each tab is rebuilt from them.
    std::string exchangeData;

private:
    void ResetLayout();
    void LayOut();
    void DrawLine(int32_t index, const UiRect& r, bool hovered);
    void RunTooltip(Tzor_MenuHandler& manager, bool anyHovered);
    bool TabPressed(int32_t x, int32_t y);
    // Closes first when asked to, then calls the handler (when set).
    void Dispatch(const LineHandler& handler, bool closeFirst, int32_t line);

    bool open = false;
    Tzor_GrBasic* openPrompt = nullptr;
    int32_t background = -1;
};

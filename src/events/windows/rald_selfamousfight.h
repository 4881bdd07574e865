#pragma once
// The famous-sect battle's slot choice: open a new battle, or join one of the ten slots somebody has
// opened. The server sends the slot list; the window and its drop-down list of slots send the choice.
// One global instance of each; closing the window frees its drop-down list too.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"
#include "ui/zor_popform.h"

class Tzor_Button;
class Tzor_CloseButton;

struct FamousSlotRecord {
    static constexpr size_t NameBytes = 30;
    uint32_t openerId = 0;
    std::string openerName;  // empty when the opener is not a known character
    uint8_t playerCount = 0;
    uint8_t state = 0;  // 1: the slot's battle has started
    bool Opened() const { return !openerName.empty(); }
};

class Trald_SelFamousFight_Num : public Tzor_Form {
public:
    static constexpr int32_t SlotCount = 10;
    static constexpr size_t EntryBytes = 9;

    Trald_SelFamousFight_Num();
    ~Trald_SelFamousFight_Num() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // Clears the ten slots and reads 9-byte entries until the body is used up, then shows the window
    // focused and modal. A slot number outside 1..10, a negative id, a player count above 255 or an entry
    // cut short ends the reading with a range error; the slots read so far stay.
    void LoadSlots(std::string_view body);
    void Close();
    void DropDownClick();

    // Menu line 1 or 2 under the screen point (the last band that holds it), 0 for none.
    int32_t LineAt(int32_t x, int32_t y) const;
    static std::string LineText(int32_t line);
    // Slot 1..10; RangeError outside.
    const FamousSlotRecord& Slot(int32_t n) const;

    std::array<FamousSlotRecord, SlotCount> slots{};
    int32_t chosenSlot = 1;
    Tzor_Button* dropDownButton = nullptr;
    Tzor_CloseButton* closeButton = nullptr;

private:
    void ShowModal();
    bool closed_ = false;
    int32_t picture_ = -1;
};

// The drop-down list of the ten slots with their state.
class Trald_RankPop : public Tzor_PopForm {
public:
    Trald_RankPop();
    ~Trald_RankPop() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    bool TakesEveryPress() const override { return true; }
    // The row 1..10 whose label box holds the screen point, 0 for none.
    int32_t RowAt(int32_t x, int32_t y) const;
    // " 1" .. " 9", "10".
    static std::string Label(int32_t n);
    // The state text of an opened slot.
    static std::string StateText(const FamousSlotRecord& slot);
    void Discard();

private:
    bool discarded_ = false;
    int32_t picture_ = -1;
};

// The slot list of the extended event: made, registered and filled when no slot window is open.
bool FamousSlotWindowOpen();
void OpenFamousSlotWindow(std::string_view slotList);

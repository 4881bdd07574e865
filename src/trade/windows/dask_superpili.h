#pragma once
// The storage bag window: mode 1 picks bag items to put into the storage bag, mode 2 picks stored items
// to take out, 0 only shows what is stored. Items move between the two grids (nothing is sent) until
// OK sends the chosen list once and closes; the server's answers change the bag. A new list refills the
// open window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form_instance.h"
#include "ui/zor_menu.h"

class TDask_Grid;
class Tzor_Button;

struct BeltBagEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

class TDask_SuperPiLi : public Tzor_Form {
public:
    static constexpr int32_t Width = 520, Height = 361;
    TDask_SuperPiLi();
    ~TDask_SuperPiLi() override;
    // Builds the grids for the mode, lists the stored items (in take mode also on the left), then focus
    // and modal.
    void Fill(uint8_t aMode, std::vector<BeltBagEntry> aEntries);

    // Store mode.
    bool PickToStore(uint16_t item, uint16_t value, uint8_t uses, int32_t cell);
    bool CheckDropToStore(uint16_t item);
    void ReturnChosen(uint16_t item, uint16_t value, uint8_t uses, int32_t cell);
    // Take mode.
    bool PickToTake(uint16_t item, uint16_t value, uint8_t uses, int32_t cell);
    bool CheckDropToTake(uint16_t item);
    void ReturnTaken(uint16_t item, uint16_t value, uint8_t uses, int32_t cell);

    int32_t ChosenWeight() const;
    int32_t CountLeft() const;
    int32_t CountChosen() const;
    int32_t FreePlaces() const { return freePlaces; }
    // The chosen items as 152/173 (store) or 152/174 (take), when there are any; then the window closes.
    void Confirm();
    void ReturnAll();
    void Close() { CloseFormLater(this); }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint8_t mode = 0;
    std::vector<BeltBagEntry> entries;
    std::vector<std::string> storedKeys;  // one per stored item, in arrival order
    int32_t freePlaces = 0;
    int32_t carriedWeight = 0;  // cached when the grids are made
    TDask_Grid* leftGrid = nullptr;
    TDask_Grid* chosenGrid = nullptr;

private:
    void BuildGrids();
    void RecountFree();
    int32_t background_ = -1;
};

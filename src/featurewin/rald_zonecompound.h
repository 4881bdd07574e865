#pragma once
// The necklace upgrade of a headquarters: the bag list shows the headquarters' own necklace and
// attribute stone; the player drags one necklace and one stone into the two slots and confirms, and the
// server upgrades the necklace. The bag changes only through the server's item messages.
#include <cstdint>
#include <utility>

#include "ui/zor_menu.h"

class TDask_Grid;
class Tzor_Button;

class Trald_ZoneCompound : public Tzor_Form {
public:
    struct Choice {
        uint16_t item = 0;  // 0: none
        uint16_t value = 0;
        uint8_t uses = 0;
    };
    static constexpr uint16_t FirstNecklace = 24034, LastNecklace = 24038;
    static constexpr uint16_t FirstStone = 44037, LastStone = 44041;
    static bool IsNecklace(uint16_t item) { return item >= FirstNecklace && item <= LastNecklace; }
    static bool IsStone(uint16_t item) { return item >= FirstStone && item <= LastStone; }
    // The necklace and the stone the bag list offers on a map; (0, 0) outside maps 9601..9613.
    static std::pair<uint16_t, uint16_t> NecklaceAndStoneOf(int32_t map);

    // Makes and registers the window unless it is open, then starts it.
    static Trald_ZoneCompound& Open();

    Trald_ZoneCompound();
    ~Trald_ZoneCompound() override;
    // Fills the bag list, then takes the focus and the modal state.
    void Start();
    void Close();
    void Confirm();

    // The slots' and the bag list's drop tests.
    bool AcceptNecklace(uint16_t item, uint16_t value, uint8_t uses);
    bool AcceptStone(uint16_t item, uint16_t value, uint8_t uses);
    bool AcceptBackInList(uint16_t item);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    Tzor_Button* confirmButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    Choice necklace, stone;
    TDask_Grid* bagList = nullptr;
    TDask_Grid* necklaceSlot = nullptr;
    TDask_Grid* stoneSlot = nullptr;
    int32_t background = -1;

private:
    void FillBagList();
};

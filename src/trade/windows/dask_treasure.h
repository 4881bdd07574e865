#pragma once
// The treasure-map window: the sea area and the spot where a treasure lies and, when the player stands
// within 200 pixels of it on its map, the offer to dig (or to worship while the worship flag is set).
#include <cstdint>
#include <string>

#include "ui/form_instance.h"
#include "ui/zor_menu.h"

class TDask_Treasure : public Tzor_Form {
public:
    static constexpr int32_t Reach = 200;
    // The map of the item 58100's fixed spot.
    static constexpr uint16_t ItemSpotMap = 9806, ItemSpotX = 8736, ItemSpotY = 2304;
    TDask_Treasure();
    ~TDask_Treasure() override;
    // The spot's map and place; kind 0 from the server's message, 1 from the item 58100.
    void ShowTreasureSpot(uint16_t aMap, uint16_t aX, uint16_t aY, uint8_t aKind);
    // OK: when reachable, kind 1 uses the map item, kind 0 sends the dig; then the window closes.
    void Confirm();
    void Cancel() { Close(); }
    void Close() { CloseFormLater(this); }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint16_t seaArea = 0, spotX = 0, spotY = 0;
    std::string text;  // GBK
    bool reachable = false;
    uint8_t kind = 0;
    int32_t backgroundPic = -1;

    // The command panel's switch 1, which 169/183 sets (1) and clears (2): digging means worshipping.
    static constexpr int32_t WorshipSwitch = 1;
};

// The use of the item 58100 from the bag slot: nothing while a treasure window is open; otherwise the
// slot (0 for a negative one) becomes the command panel's pending slot, which OK's use of kind 3 names.
void OpenTreasureMapItem(int32_t slot);

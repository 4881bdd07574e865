#pragma once
// The small treasure-box machine: the server sends 22 prizes, the player starts the light, it stops on
// the prize the server drew, and the player may play once more before collecting.
#include <cstdint>
#include <functional>
#include <string>

#include "events/light_ring.h"
#include "ui/zor_menu.h"

class TGxo_Online_Laba : public Tzor_Form {
public:
    TGxo_Online_Laba();
    ~TGxo_Online_Laba() override;

    void Show();
    // Leaves the machine on the server and frees the window.
    void Close();
    // Start from idle; play again once after the first spin; nothing otherwise.
    void StartClick();
    // The server's prize (all three fields must match a place on the board).
    void StartSpin(uint8_t kind, uint16_t item, uint8_t count);
    // The item tooltip for place 1..22, not rebuilt while it shows that place.
    void ShowPrizeInfo(int32_t position);

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // "name X count" of place 1..22.
    static std::string EntryText(int32_t position);

    LightRing ring{22};
    uint8_t spinCount = 0;
    int32_t lastTip = -1;
    std::function<void(int32_t position)> OnPosition;  // the tooltip; unset shows none

private:
    int32_t background_ = -1, lamp_ = -1, startLabel_ = -1, collect_ = -1;
};

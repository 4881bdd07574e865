#pragma once
// The money shower: coins and items rain around the player for a while. It keeps what the server
// started it with; its drawing comes with the shower's own pictures.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/form_instance.h"
#include "ui/zor_menu.h"

class TDask_LetCashGift : public Tzor_Form {
public:
    ~TDask_LetCashGift() override;
    // Kind and 6-byte drops (three u16 each) as the server sends them.
    void Launch(uint8_t aKind, std::vector<std::array<uint16_t, 3>> aDrops);
    void Close() { CloseFormLater(this); }

    uint8_t kind = 0;
    std::vector<std::array<uint16_t, 3>> drops;
    bool launched = false;
};

#pragma once
// The bonus window: its mode picks the layout and what it asks (mode 3 shows two texts the server sends).
#include <cstdint>
#include <string>

#include "ui/form_instance.h"
#include "ui/zor_menu.h"

class TDask_Bonus : public Tzor_Form {
public:
    ~TDask_Bonus() override;
    // Mode 3: a text of 10 bytes and one of 20 bytes, each ending at its first NUL.
    void SetMode(uint8_t aMode, std::string_view text);
    void Close() { CloseFormLater(this); }

    uint8_t mode = 0;
    std::string firstText, secondText;  // GBK
};

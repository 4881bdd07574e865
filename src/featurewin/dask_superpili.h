#pragma once
// The belt-bag window: mode 1 puts items into the belt bag, mode 2 takes them out, 0 only shows. A
// new list refills the open window.
#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/form_instance.h"
#include "ui/zor_menu.h"

struct BeltBagEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

class TDask_SuperPiLi : public Tzor_Form {
public:
    ~TDask_SuperPiLi() override;
    void Fill(uint8_t aMode, std::vector<BeltBagEntry> aEntries);
    void Close() { CloseFormLater(this); }

    uint8_t mode = 0;
    std::vector<BeltBagEntry> entries;
};

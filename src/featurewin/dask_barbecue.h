#pragma once
// The roasting window: the food lying on the grill of one camp fire, by item number with its name.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form_instance.h"
#include "ui/zor_menu.h"

class TDask_Barbecue : public Tzor_Form {
public:
    ~TDask_Barbecue() override;
    // Fills the new window, binds it to the camp fire, shows it, focuses it and makes it modal.
    void Open(const std::vector<uint16_t>& items, int32_t campfireId);
    void SetItems(const std::vector<uint16_t>& items);
    void AppendItem(uint16_t item);
    // The first entry of that item leaves the list.
    void DeleteItem(uint16_t item);
    void Close() { CloseFormLater(this); }

    std::vector<uint16_t> items;
    std::vector<std::string> names;  // GBK, one per item
    int32_t fireId = 0;
};

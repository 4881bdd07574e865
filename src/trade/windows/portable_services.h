#pragma once
// The portable service windows that bag items open outside battle: the portable bank, logistics office
// and escort agency. Each offers an NPC's services as menu lines; a line starts the same request or
// service as at the NPC, then the window closes (the last line only closes).
#include <cstdint>
#include <string>
#include <vector>

#include "trade/windows/home_storage_rules.h"
#include "ui/zor_menu.h"

class PortableServiceForm : public Tzor_Form {
public:
    static constexpr int32_t Width = 599, Height = 422;
    explicit PortableServiceForm(PortableMenu menu);

    // Focus and modal.
    void Show();
    // Modal state ended, unregistered, freed later.
    virtual void Close() = 0;
    // Runs line 0..n-1; false when the line stopped early and the window stays.
    bool RunLine(int32_t line);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    PortableMenu menu;
    std::vector<std::string> lines;  // GBK

private:
    int32_t background_ = -1;
};

class Tmirv_VIBank : public PortableServiceForm {
public:
    Tmirv_VIBank() : PortableServiceForm(PortableMenu::Bank) {}
    ~Tmirv_VIBank() override;
    void Close() override;
};

class Tmirv_VIExpress : public PortableServiceForm {
public:
    Tmirv_VIExpress() : PortableServiceForm(PortableMenu::Logistics) {}
    ~Tmirv_VIExpress() override;
    void Close() override;
};

class Tmirv_VIBodyGuard : public PortableServiceForm {
public:
    Tmirv_VIBodyGuard() : PortableServiceForm(PortableMenu::Escort) {}
    ~Tmirv_VIBodyGuard() override;
    void Close() override;
};

// The item use: 58518 the escort agency, 58519 the logistics office (refused in battle, one use of the
// item), 48012 and 48015 the bank (refused while the money is locked, marks the bank visit as portable
// with the item's page-3 slot). Returns false when nothing opened.
bool OpenPortableService(uint16_t item, int32_t slot, bool inBattle);

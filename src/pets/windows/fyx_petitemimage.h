#pragma once
// The 36 x 36 item cell of the pet windows. It holds no item: every frame it asks the window that owns
// it for the entry of its kind, column and row, so the owner's lists stay the only copy. Kind 1 is the
// status window's feed grid; the other kinds belong to windows that implement PetCellOwner.
#include <cstdint>

#include "ui/zor_image.h"

class Tfyx_PetItemImage;

struct PetCellEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    int32_t extra = 0;
    int32_t price = -1;  // the tooltip's price, -1 for none
};

class PetCellOwner {
public:
    virtual ~PetCellOwner() = default;
    // The entry the cell shows now; false or item 0: the cell is empty.
    virtual bool PetCellEntryAt(const Tfyx_PetItemImage& cell, PetCellEntry& out) const = 0;
    // Kind 0: a left press selects the entry.
    virtual void PetCellSelect(const Tfyx_PetItemImage&) {}
    // Kind 2: a right press withdraws the offered entry while the owner's offer is open.
    virtual bool PetCellOfferOpen() const { return false; }
    virtual void PetCellWithdraw(const Tfyx_PetItemImage&) {}
};

class Tfyx_PetItemImage : public Tzor_Image {
public:
    static constexpr int32_t Size = 36;
    static constexpr uint32_t TooltipDelayMs = 400;

    Tfyx_PetItemImage(Tzor_GrBasic* owner, uint8_t kind, int32_t column, int32_t row);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void FireEnter() override;
    void FireLeave() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The entry the cell shows now (item 0 when none).
    PetCellEntry Entry() const;

    int32_t column = 0, row = 0;
    int32_t gridFlag = 0;
    uint8_t cellKind = 0;
    bool hovering = false;
    uint32_t hoverStart = 0;
    uint16_t itemValue = 0;
    int32_t itemExtra = 0;
};

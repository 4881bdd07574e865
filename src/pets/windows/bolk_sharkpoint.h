#pragma once
// The shark's attribute point window: edits a copy of strength, speed, stamina and burst in one of three
// modes (0 free points, 1 a 乾坤 pill's move of points, 2 the reset pill's band around each value) and
// sends the result on OK. One instance, made and registered on first use and kept; closing hides it.
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class TBolk_SharkPoint : public Tzor_Form {
public:
    static constexpr int32_t Attributes = 4;
    static constexpr uint8_t Ceiling = 100, Floor = 20;

    TBolk_SharkPoint();
    ~TBolk_SharkPoint() override;

    // descriptor: item number, item value (u16 each) and uses of the pill (modes 1 and 2), else empty.
    void Open(uint8_t aMode, uint8_t limit, const std::string& descriptor);
    void Close();
    void IncreaseClick(int32_t i);
    void DecreaseClick(int32_t i);
    bool WithinMoveLimit() const;
    void OkClick();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t freePoints = 0;
    // strength, speed, stamina, burst and free points
    std::array<uint8_t, 5> base{}, current{};
    uint8_t mode = 0;
    uint8_t moveLimit = 0;
    std::string itemDescriptor;
    bool sent = false;
    std::string title;
    int32_t titleX = 0, titleY = 0, titleWidth = 0;
    int32_t backgroundPicture = -1;
};

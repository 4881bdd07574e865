#pragma once
// Thrown objects on the map: a throw starts from its data and lands where the server says. It keeps
// the last throw and impact; their flight is drawn with the ammunition pictures.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"

class TDask_AmmuManager : public Tzor_Form {
public:
    ~TDask_AmmuManager() override;
    void StartThrow(uint8_t kind, std::string_view data);
    void ShowImpact(uint8_t kind, std::string_view data);

    uint8_t throwKind = 0, impactKind = 0;
    std::string throwData, impactData;
    int32_t throws = 0, impacts = 0;
};

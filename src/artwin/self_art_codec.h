#pragma once
// What the self-created-art windows share: their copy of the packet field codec (also used by the item
// NPC windows) and the drop-down list of the creation window (kind 1) and of the light form's sounds
// (kind 2). Little-endian throughout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_popform.h"

// The first two / four bytes of the text; RangeError when it is shorter.
uint16_t WugonReadWord(std::string_view s);
int32_t WugonReadDWord(std::string_view s);
std::string WugonPackWord(uint16_t v);
std::string WugonPackDWord(uint32_t v);

class TDask_WugonPop : public TDask_PopForm {
public:
    static constexpr uint8_t CreationKind = 1, SoundKind = 2;
    explicit TDask_WugonPop(uint8_t aKind);

    void BuildScrollControls() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // The list index of the row under a screen point; -1 outside the shown rows.
    int32_t RowAt(int32_t x, int32_t y) const;

    uint8_t Kind = CreationKind;
    std::vector<std::string> Lines;  // GBK
    // The owner's row choice; the creation window's levels beside the rows (kind 1, may be empty).
    std::function<void(int32_t row)> OnChoose;
    std::function<const std::vector<int32_t>*()> Levels;

private:
    int32_t background_ = -1;
};

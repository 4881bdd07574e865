#pragma once
// The rebirth attribute window: the seven base attributes re-set by raise and lower buttons within the
// rules of the setting kind the server's opening chose, then sent as one request. The server's result
// (message 176 again) closes it.
#include <array>
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_CloseButton;

class TQuenTransmigration : public Tzor_Form {
public:
    static constexpr int32_t Attributes = 7;
    static constexpr int32_t FreeRow = 8;

    struct Row {
        int32_t value = 0, textX = 180, textY = 0;
    };

    TQuenTransmigration();
    ~TQuenTransmigration() override;

    // The opening of message 176: the window when none is open (made, registered, modal), the open one
    // otherwise; then the seven values as current and starting values, the kind and the free points.
    static TQuenTransmigration& OpenWith(const std::array<uint8_t, Attributes>& values, uint8_t kind, int32_t freePoints);
    // Closes the open window, if any; nothing is sent.
    static void CloseInstance();

    void ShowModal();
    void Close();
    void Confirm();
    void Reset();
    // Attribute i is 1..7.
    void Raise(int32_t i);
    void Lower(int32_t i);
    bool CanAdjust(int32_t i, bool up) const;
    void SetAdjustButtonsVisible(bool on);

    int32_t Value(int32_t i) const { return rows[static_cast<size_t>(i)].value; }
    int32_t FreePoints() const { return rows[FreeRow].value; }
    void SetFreePoints(int32_t n) { rows[FreeRow].value = n; }
    // The seven values as the request carries them (the low byte of each).
    std::array<uint8_t, Attributes> RequestValues() const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    Tzor_Button* resetButton = nullptr;
    std::array<Tzor_Button*, 2 * Attributes> adjustButtons{};  // raise 1..7, then lower 1..7
    Tzor_Button* confirmButton = nullptr;
    Tzor_CloseButton* closeButton = nullptr;
    std::array<Row, FreeRow + 1> rows{};  // rows 1..8; row 0 unused
    std::array<int32_t, Attributes + 1> starting{};  // 1..7
    uint8_t kind = 1;
    int32_t background = -1;
};

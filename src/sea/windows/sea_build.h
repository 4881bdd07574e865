#pragma once
// The small window beside the map while a sea base's layout is edited: the facility devices the
// organisation holds with their counts, the choice of one to place, the add and demolish modes, and OK
// (send the layout) or Cancel. The editing run itself is TWemo_SeaZoneEdit (features/sea).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"

class Tzor_Button;
class TWemo_SeaZoneEdit;

class TSea_Build : public Tzor_Form {
public:
    static constexpr int32_t DeviceCount = 5;
    static constexpr uint16_t FirstDeviceItem = 49053;

    TSea_Build();
    ~TSea_Build() override;

    // Focus, not modal; the editor's callbacks point at this window.
    void Show();
    void Close();
    // 194/2 records (u16 item, 3 bytes, u16 count): items 49053..49057 set counts 0..4; others are skipped.
    void SetDeviceCounts(std::string_view records);
    // Per device: u16 item, u16 0, u8 200, u16 count (35 bytes).
    std::string DevicePayload() const;
    void ChooseKind();
    // The editor kind a device line chooses (0 for an empty line).
    static uint8_t LineKind(int32_t index);

    void OkClick();
    void CancelClick();
    void AddModeClick();
    void DemolishModeClick();
    void PageDownClick();
    void PageUpClick();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t Selected = -1;
    std::array<std::string, 30> Lines;
    int32_t Page = 0;
    std::array<int32_t, 20> Counts{};
    Tzor_Button* OkButton = nullptr;
    Tzor_Button* CancelButton = nullptr;
    Tzor_Button* PageDownButton = nullptr;
    Tzor_Button* PageUpButton = nullptr;
    Tzor_Button* AddButton = nullptr;
    Tzor_Button* DemolishButton = nullptr;
    int32_t background = -1;

private:
    void ShowPageButtons(bool on);
    void FillShownLines();
    // The line whose text row holds the screen point, -1 for none.
    int32_t LineAt(int32_t x, int32_t y) const;
};

// The window, made and registered when absent.
TSea_Build& SeaBuildWindow();

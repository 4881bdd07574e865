#pragma once
// The inner-force share: with how many tenths of the inner force the character fights. Made once by the
// command panel's command 3002 and kept; each opening reloads the share from the role.
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tzor_InpowerForm : public Tzor_Form {
public:
    Tzor_InpowerForm();
    ~Tzor_InpowerForm() override;

    // Makes the window when none exists, registers it, reloads the share and queues it to be shown.
    static Tzor_InpowerForm& OpenInstance();
    void Load();
    // OK: sends and records the share when it changed, with the notice "设定内力为" + option text.
    void Apply();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // Option i (1..10): left column for odd i, right for even, two options a row.
    UiRect OptionRect(int32_t option) const;
    static const std::string& OptionText(int32_t option);

    uint8_t Share = 10;
    int32_t background = -1;
};

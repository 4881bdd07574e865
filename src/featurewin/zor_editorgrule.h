#pragma once
// The rule editor that the organisation's and the sect's rule windows share: one rule ("n." + text) in a
// memo of 30-byte lines, OK and Cancel answering the opener, which becomes modal again. The window that
// makes it owns it and frees it when it closes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_Button;
class TDask_Memo;

class Tzor_EditOrgRule : public Tzor_Form {
public:
    using Callback = std::function<void(bool ok, const std::string& text)>;
    static constexpr size_t RuleEditBytes = 100;

    // titleSwitch 1 draws the sect's title picture.
    explicit Tzor_EditOrgRule(uint8_t titleSwitch);
    ~Tzor_EditOrgRule() override;
    // "n." + text; the opener becomes modal again after OK or Cancel.
    void ShowRule(const std::string& text, Callback callback, Tzor_GrBasic* opener);
    // prefix + "." + the trimmed memo lines, cut to 100 bytes at a whole character.
    std::string EditedText() const;
    void Ok();
    void Cancel();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    TDask_Memo* memo = nullptr;
    std::string prefix;
    uint8_t dragging = 0;
    int32_t dragX = 0, dragY = 0;
    Callback callback;
    uint8_t titleSwitch = 0;
    int32_t titlePicture = -1;
    Tzor_GrBasic* opener = nullptr;
};

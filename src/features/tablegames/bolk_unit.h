#pragma once
// The small widget kit of the table games and of feature windows elsewhere: three helpers, the item,
// caption and bar controls, the scroll controller (bolk_scroll.h), the frame animation (bolk_ani.h) and
// the hint pop-up. The choice pop-up of the kit is the shared TBolk_SelectForm
// (features/boardgames/bolk_selectform.h). Events are std::function fields; an empty one means no handler.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "ui/zor_button.h"
#include "ui/zor_image.h"
#include "ui/zor_menu.h"

class Tzor_Mem8bit;

// What the kit asks of the windows above it.
struct BolkKitHooks {
    // The item tooltip window: fills it with the item and shows it near (x, y); price -1 shows none.
    Hook<void(uint16_t item, uint16_t value, uint8_t uses, int32_t x, int32_t y, int32_t price)> showItemTip{
        "BolkKitHooks.showItemTip"};
};
BolkKitHooks& TheBolkKitHooks();

// ---- helpers ----

// A keyed picture (key colour 0) read from an archive entry; the caller owns it. An archive or entry that
// is not there gives an empty picture, which draws nothing.
std::unique_ptr<Tzor_Mem8bit> LoadMrgSprite(std::string_view archivePath, std::string_view entryName);
// Seconds as days, hours, minutes and seconds, leaving out the parts that are 0; "无" for 0. Wider than
// 32 bits for the remaining times the server counts in its own units.
std::string FormatDurationText(uint64_t seconds);
// The first slot of the own character's third bag page holding the item, -1 when none (or no character).
int32_t FindBagSlotOfItem(uint16_t itemNumber);

// ---- controls ----

using BolkIdEvent = std::function<void(int32_t id)>;
using BolkByteEvent = std::function<void(uint8_t id)>;

// A button that also reports every press with its id, even while disabled.
class TBolk_AddButton : public Tzor_Button {
  public:
    explicit TBolk_AddButton(Tzor_GrBasic* owner);
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    BolkIdEvent OnPress;
    BolkIdEvent OnRightPress;
};

class TBolk_TabButton : public Tzor_TabButton {
  public:
    explicit TBolk_TabButton(Tzor_GrBasic* owner);
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    BolkIdEvent OnSelect;
};

// An item cell that is never dragged; resting on it for more than 400 ms opens the item tooltip once.
class TBolk_ItemImage : public Tzor_Image {
  public:
    static constexpr uint32_t TooltipDelayMs = 400;
    enum : uint8_t { TipWithoutPrice = 0, TipWithPrice = 2, NoIcon = 23 };

    explicit TBolk_ItemImage(Tzor_GrBasic* owner);

    // Item number 0 hides the cell.
    void SetItem(uint16_t itemNumber, uint16_t value, uint8_t uses, uint32_t price, uint8_t tooltipMode);
    uint16_t ItemNumber() const { return static_cast<uint16_t>(picture); }

    void Draw() override;
    void FireEnter() override;
    void FireLeave() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t, int32_t, int32_t) override {}
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    uint16_t Value = 0;
    uint8_t Uses = 0;
    uint8_t TooltipMode = 0;
    uint32_t Price = 0;
    BolkIdEvent OnClick;
    BolkIdEvent OnRightClick;
    bool Hovering = false;
    uint32_t HoverStart = 0;
};

// A caption button whose rectangle is in screen coordinates.
class TBolk_StrBtn : public Tzor_GrBasic {
  public:
    static constexpr uint16_t HoverColour = 0xFFE0;

    explicit TBolk_StrBtn(Tzor_GrBasic* owner);
    // fontKind 1 the 24-pixel font, anything else the 16-pixel one; the caption is centred by its bytes.
    void SetText(std::string text, uint8_t fontKind, uint8_t style);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    uint8_t FontKind = 0;
    uint8_t Style = 0;
    uint32_t TextColour = 0xFFFF;
    int32_t TextOffset = 0;
    bool Selected = false;
    bool Active = true;
    uint8_t Id = 0;
    BolkByteEvent OnClick;
    std::string Caption;
};

// A picture bar with one line of text; screen coordinates as TBolk_StrBtn.
class TBolk_ShowBar : public Tzor_GrBasic {
  public:
    TBolk_ShowBar(Tzor_GrBasic* owner, int32_t pictureNumber);
    void SetText(std::string text) { Text = std::move(text); }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    bool Shown = true;
    bool Pressed = false;
    uint8_t Id = 0;
    std::string Text;
    BolkByteEvent OnClick;
};

// ---- the hint pop-up ----

// Up to ten lines of text in a modal pop-up centred on the pointer. One global instance, made and
// registered by the first ShowLines; closing only hides it.
class TBolk_ShowHint : public Tzor_Form {
  public:
    static constexpr size_t MaxLines = 10;
    static constexpr size_t MaxLineBytes = 128;

    TBolk_ShowHint();
    ~TBolk_ShowHint() override;

    // Lines past the tenth are left out, and each line is cut to 128 bytes (never inside a character).
    static void ShowLines(const std::vector<std::string>& lines);
    void CloseHint();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    bool Shown = false;
    uint8_t FirstLine = 0;
    uint8_t LastLine = 0;
    Tzor_Button* CloseButton = nullptr;
    std::vector<std::string> Lines;
};

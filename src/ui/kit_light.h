#pragma once
// The small-games kit's light objects. The board games run inside the mini-game host, which composes
// each frame into the frame picture and shows it instead of the window tree, so these are not controls:
// they draw themselves into the frame picture (ui/kit_paint.h), are registered nowhere, and a game calls
// their Update or Draw every frame after drawing its board. An object under the pointer still records
// itself as the window manager's object under the pointer, so that the game can hand a press to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/uipaint.h"
#include "ui/zor_menu.h"

class Tzor_MemSur;
class Tzor_Mem8bit;
class Tzor_MrgFile;
class Tzor_MenuHandler;

// The place and size of a light object in the frame picture.
struct KitBox {
    void SetBounds(int32_t x, int32_t y, int32_t w, int32_t h);
    uint16_t X = 0, Y = 0, Width = 0, Height = 0;
};

class TB_SGameBtn : public Tzor_Object, public KitBox {
public:
    static constexpr uint32_t PressedMs = 250;
    enum : uint8_t { Instant = 0, Push = 1, Hover = 2 };

    // With an archive the named entry is loaded as the strip (keyed on colour 0); without one the name is
    // looked up in the UI picture cache.
    TB_SGameBtn(Tzor_MrgFile* archive, std::string_view pictureName);
    ~TB_SGameBtn() override;

    void Press();
    void Update(Tzor_MenuHandler& manager);
    void Draw();

    uint32_t PressTime = 0;
    uint8_t Frame = 0;
    bool PressPending = false;
    bool Hovered = false;
    std::unique_ptr<Tzor_Mem8bit> Strip;
    int32_t PictureNumber = -1;
    uint8_t Mode = Push;
    bool Enabled = true;
    std::function<void()> OnClick;
    bool Visible = true;
};

class TB_SGameMsgForm : public Tzor_Object {
public:
    struct Line {
        std::string text;
        int32_t x = 0, y = 0, width = 0, height = 0;
    };
    using AnswerEvent = std::function<void(uint8_t answer, uint32_t tag)>;
    static constexpr int32_t WrapColumns = 20;

    TB_SGameMsgForm();
    ~TB_SGameMsgForm() override;

    // buttonMode 0: none (a press on the box answers 1), 1: yes and no, 2: yes only.
    void Show(std::string_view text, uint8_t buttonMode, uint32_t tag, AnswerEvent onAnswer);
    void Press();
    void Update(Tzor_MenuHandler& manager);
    void Draw();

    int32_t PictureNumber = -1;
    uint8_t ButtonMode = 0;
    std::vector<Line> Lines;
    std::unique_ptr<TB_SGameBtn> YesButton;
    std::unique_ptr<TB_SGameBtn> NoButton;
    uint32_t Tag = 0;
    AnswerEvent OnAnswer;
    uint16_t X = 302, Y = 228, Width = 196, Height = 144;
    bool Visible = false;

private:
    void Answer(uint8_t answer);
};

class TB_SGameLabel : public KitBox {
public:
    TB_SGameLabel();
    void SetBlinking(bool on);
    void SetShown(bool on);
    void Draw();

    bool BlinkOn = true;
    bool Shown = true;
    bool Blinking = false;
    uint32_t PhaseStart = 0;
    std::string Text;
    uint32_t OnTime = 500;
    uint32_t OffTime = 500;
    uint16_t BackColor = 0;
    uint16_t TextColor = 0xFFFF;
};

// A count-down clock in hundredths of a second, advanced by the game's frame.
class TB_Timer {
public:
    void SetPeriod(uint32_t hundredths);
    void SetRemaining(uint32_t hundredths);
    void SetRunning(bool on);
    void Tick();

    uint32_t LastTick = 0;
    bool Running = false;
    uint32_t Remaining = 0;
    uint32_t Period = 0;
    int32_t Tag = 0;
    uint8_t Hours = 0, Minutes = 0, Seconds = 0, Hundredths = 0;
    // Set by the game that owns the clock; a plain callback, as each clock has its own listener.
    std::function<void(int32_t tag)> OnExpire;

    // Remaining times stay below 256 hours, so the hour part fits its byte.
    static constexpr uint32_t Limit = 256u * 360000u - 1;

private:
    void Split(uint32_t v);
    uint32_t Composed() const;
};

// The one message box of the running board game; each game's constructor replaces it.
TB_SGameMsgForm*& SGameMsgForm();

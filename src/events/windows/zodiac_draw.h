#pragma once
// The lantern festival's zodiac guessing game: the choice window of its NPC, which sends the chosen
// animal, and the band across the top of the screen that plays the draw the server announces (a lucky
// ball for three seconds, then the drawn animal for three seconds, with a burst of zodiac particles).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/hook.h"
#include "ui/zor_menu.h"

class TBolk_Scroll2;

// The phrase of zodiac 1..12 (GBK); empty for any other number.
const std::string& ZodiacPhrase(int32_t zodiac);

// What the band reads from above the window layer; app/ wires it.
struct ZodiacHooks {
    // The client's draw-animation option; unset counts as on.
    Hook<bool()> animationOn{"ZodiacHooks.animationOn"};
};
ZodiacHooks& TheZodiacHooks();

// A window that frees itself 250 ms after a close request, so that its own button's handler is done.
class TBolk_CloseForm : public Tzor_Form {
public:
    static constexpr uint32_t CloseDelayMs = 250;
    void StartClose();
    void Update(Tzor_MenuHandler& manager) override;
    bool closing = false;
    uint32_t closeRequestTime = 0;
    std::function<void()> release;
};

class TBolk_SelBallForm : public TBolk_CloseForm {
public:
    static constexpr int32_t Rows = 12, PageRows = 8, RowHeight = 30;
    TBolk_SelBallForm();
    ~TBolk_SelBallForm() override;
    void ShowWindow();
    void OkClick();
    void ReleaseWindow();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // The first row shown (the scroll position).
    int32_t FirstRow() const;
    int32_t chosenRow = -1;
    int32_t hoveredRow = -1;
    std::unique_ptr<TBolk_Scroll2> scroll;
};

class TBolk_BallForm : public Tzor_Form {
public:
    static constexpr uint32_t PhaseMs = 3000;
    TBolk_BallForm();
    ~TBolk_BallForm() override;
    // Zodiac 1..12 starts the lucky-ball phase again; any other number is refused.
    void StartDraw(uint8_t zodiac);
    void RevealZodiac();
    void CloseWindow();
    void Draw() override {}
    void Update(Tzor_MenuHandler& manager) override;
    uint8_t zodiac = 0;
    uint32_t startTime = 0, revealTime = 0;
    int32_t ballPicture = -1, resultPicture = -1;

private:
    int32_t band_ = -1, lucky_ = -1, back_ = -1;
};

#pragma once
// Three small controls with fixed contents: the chat channel button beside the chat input line, and the
// month and day pickers of the character-creation window.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

#include "ui/zor_button.h"
#include "ui/zor_popform.h"

// What the channel button reads of the game and the panels around it; start-up wires these (the
// framework knows none of those windows). Unset ones answer false or do nothing.
struct ChannelButtonServices {
    // The own character is a game master.
    Hook<bool()> gameMaster{"ChannelButtonServices.gameMaster"};
    // One of the main window's edition flags is set (it limits the cycle to the first seven channels).
    Hook<bool()> editionLimit{"ChannelButtonServices.editionLimit"};
    // Gives the keyboard focus back to the chat line the button belongs to.
    Hook<void()> focusChatLine{"ChannelButtonServices.focusChatLine"};
};

// A caption-only button that steps through the chat channel names on each press. Its owner reads the
// index as the channel of the next chat line (and may set index and caption itself).
class Tzor_DlgButton : public Tzor_Button {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_DlgButton>(*this); }
    static constexpr int32_t NameCount = 9;
    static ChannelButtonServices services;

    explicit Tzor_DlgButton(Tzor_GrBasic* parent);

    // Steps the channel and focuses the chat line; fires no click event.
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // Caption only, hit by its rectangle.
    void Update(Tzor_MenuHandler& manager) override;

    std::array<std::string, NameCount> names;
    int32_t channel = 0;

private:
    bool AfterHandOver() const;
};

// The month picker: 12 rows; a press on one stores its month (1..12) as the id.
class Tzor_MonthPop : public Tzor_PopForm {
public:
    Tzor_MonthPop();
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Update(Tzor_MenuHandler& manager) override;
    // Month m's row on the screen, m = 1..12.
    UiRect EntryRect(int32_t m) const;
};

// The day picker: a grid of 30 days, five to a row; a press on one stores its day (1..30) as the id.
class Tzor_DatePop : public Tzor_PopForm {
public:
    Tzor_DatePop();
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Update(Tzor_MenuHandler& manager) override;
    // Day d's cell on the screen, d = 1..30.
    UiRect EntryRect(int32_t d) const;
};

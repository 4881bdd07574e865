#pragma once
// The New Year greeting card: a modal picture with one of six greetings, drawn at random when the card
// is made. Any click on it closes it; it sends nothing (the item use is sent by whoever opened it).
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tzor_MenuHandler;

class TRald_ReadBeatifyCard : public Tzor_Form {
public:
    static constexpr int32_t Cards = 6, Lines = 7;
    // The card is drawn from the client's random source (base/random.h), which tests seed.
    TRald_ReadBeatifyCard();
    ~TRald_ReadBeatifyCard() override;

    // Takes the focus and the modal state.
    void Open(Tzor_MenuHandler& manager);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t card = 1;  // 1..6

    // Line 1..7 of card 1..6 (GBK); empty for an empty line or outside the table.
    static const std::string& CardLine(int32_t card, int32_t line);
};

// Makes, registers and opens the card unless one is open; false when one already was (the use then
// does nothing more).
bool OpenGreetingCard(Tzor_MenuHandler& manager);

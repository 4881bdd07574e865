#pragma once
// The big/small slot machine: its 22 prizes, chosen beforehand in the prize-group window, lie on the
// running-light ring; the player starts it, the light stops on the prize the server drew, and the player
// collects it or watches the server's double-or-nothing guess double the multiplier or take it to 0.
#include <array>
#include <cstdint>
#include <string>

#include "events/light_ring.h"
#include "ui/zor_menu.h"

class TRald_Laba : public Tzor_Form {
public:
    static constexpr uint16_t MemoryBookPrize = 58181;

    // The window with its close and start buttons; the prize pictures are taken now from the board.
    TRald_Laba();
    ~TRald_Laba() override;

    // Focused and modal.
    void Show();
    // Leaves the machine on the server, ends the modal state and frees the window.
    void Close();
    // One spin per window: only from idle with no target.
    void StartClick();
    // The server's prize: the light runs to its first place on the board; a prize not on it starts
    // nothing.
    void StartSpin(uint16_t prize);
    // The server's guess result (1 won): the guess animation starts now.
    void StartGuess(int8_t result);
    // One frame of the guess animation.
    void GuessStep(uint32_t now);

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // "name[5个] X multiplier" of the target's prize.
    std::string PrizeText() const;
    // The pointer label of a prize item.
    static std::string PrizeLabel(uint16_t item);
    // The picture name of a prize item.
    static std::string PrizePictureName(uint16_t item);

    LightRing ring{22};
    int8_t choice = 0;       // 0 none, 1 big, 2 small
    uint8_t highlight = 1;   // the guess button lit by the animation
    int8_t guessResult = 0;  // 1 won
    uint8_t multiplier = 1;
    std::array<int32_t, 22> prizePictures{};
    std::array<uint16_t, 22> prizeItems{};  // the board as the pictures were taken

private:
    int32_t background_ = -1, collectStrip_ = -1, smallStrip_ = -1, bigStrip_ = -1, lamp_ = -1, guessLight_ = -1,
            cover_ = -1;
};

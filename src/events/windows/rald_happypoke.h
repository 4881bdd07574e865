#pragma once
// The poke board: 10 x 10 hidden cells shared by every player of a draw. The server owns the board; the
// window shows which cells anyone has poked and the prizes left, and sends the player's confirmed pokes.
#include <array>
#include <cstdint>

#include "ui/zor_menu.h"

class TRald_HappyPoke : public Tzor_Form {
public:
    static constexpr int32_t Side = 10;

    TRald_HappyPoke();
    ~TRald_HappyPoke() override;

    void Show();
    // Leaves the board on the server, ends the modal state and frees the window.
    void Close();
    // The confirmation's answer: the window shows again; OK sends the poke of the remembered cell.
    void AnswerPoke(bool ok);
    // Cell (column, row), both 1..10; nullptr outside (a message's cell 0 or 11 is refused).
    uint8_t* Cell(int32_t column, int32_t row);
    // The screen box of cell (column, row).
    static UiRect CellBox(int32_t column, int32_t row);

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint16_t boardNumber = 0;
    uint32_t boardSerial = 0;
    std::array<std::array<uint8_t, Side>, Side> cells{};  // [column - 1][row - 1], 1 = poked
    uint8_t blanksLeft = 40, consolationLeft = 55, grandLeft = 5;
    uint8_t ready = 1;
    uint8_t chosenColumn = 0, chosenRow = 0;

private:
    int32_t background_ = -1, labels_ = -1, mark_ = -1;
};

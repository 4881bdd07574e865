#pragma once
// The home game board: the thirty mini-games a house's board offers, twelve rows at a time. A click on a
// row starts that game as a practice game and closes the board.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_ScrollButton;

class Tmirv_Game_BoardForm : public Tzor_Form {
public:
    static constexpr int32_t Left = 100, Top = 50, Width = 300, Height = 400, ShownMax = 12;
    static constexpr int32_t ThumbMin = 78, ThumbMax = 300;

    Tmirv_Game_BoardForm();
    ~Tmirv_Game_BoardForm() override;

    // The games listed afresh, then focused and modal.
    void Open();
    // The board goes; the controller's home-game flag stays as its opener set it.
    void Close();
    void ScrollUp();
    void ScrollDown();
    void ThumbDragged();
    void PlaceThumb();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The shown row under the screen point (x, y), or -1.
    int32_t RowAt(int32_t x, int32_t y) const;
    // The mini-game a list row (1..30) starts: 10 and 17 are not offered.
    static int32_t GameOfRow(int32_t row);

    std::vector<std::string> names;
    int32_t count = 0, firstRow = 0, shownRows = 0;
    Tzor_ScrollButton* thumb = nullptr;

private:
    int32_t background_ = -1, track_ = -1;
};

// Makes (when absent), registers and opens the board.
Tmirv_Game_BoardForm& OpenGameBoard();

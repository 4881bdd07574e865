#pragma once
// The wedding calendar: eight game days side by side, four time slots a day, each slot with the name of
// the player who booked it and the prizes of that wedding. In booking mode (message 174, sub-code 1) the
// player picks a free slot, agrees to the deposit and presses OK, which sends the booking with the slot's
// game-clock time; in viewing mode (sub-code 16) the calendar is only shown. A slot too close in time
// cannot be booked, a player already booked in the eight days cannot book again, and a slot booked here
// can be given up until shortly before it starts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/zor_menu.h"

class Tzor_Button;

// The 36-byte wedding record of the calendar and the invitation card.
struct WeddingRecord {
    static constexpr size_t Bytes = 36;
    struct Prize {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0;
    };
    int32_t time = 0;  // game-clock ke
    std::string booker;  // at most 16 bytes (a longer length byte is cut to the field)
    std::array<Prize, 3> prizes{};
};
// A record shorter than 36 bytes reads as if the missing bytes were 0.
WeddingRecord ParseWeddingRecord(std::string_view record);

namespace wedcal {
constexpr int32_t Columns = 8, Rows = 4, Cells = Columns * Rows;
constexpr uint8_t NoCell = 255;
// Column and row of a calendar cell code (4c + r + 1); none for code 0 and for columns above 7.
std::optional<std::pair<int32_t, int32_t>> CellOfCode(uint8_t code);
// Month and day labels of the eight columns from the calendar's start time.
struct Labels {
    std::array<std::string, Columns> months, days;
};
Labels MakeLabels(int32_t start);
// The two display lines of a booker's name: at most 8 bytes each, never splitting a character.
std::pair<std::string, std::string> NameLines(std::string_view name);
// The slot's start in shichen from column 0's day: 12c + 3r. A free slot is bookable while the current
// shichen s <= start - 4; a slot booked in this window can be given up while s <= start - 2.
bool Bookable(int32_t column, int32_t row, int32_t shichen);
bool Cancellable(int32_t column, int32_t row, int32_t shichen);
}  // namespace wedcal

class TDask_BookWedding : public Tzor_Form {
public:
    struct Cell {
        std::string booker;  // empty: free
        std::array<std::string, 3> prizeNames;
        std::string prizeText, firstLine, secondLine;
    };

    TDask_BookWedding();
    ~TDask_BookWedding() override;

    // The message's road: made, registered and filled; nothing while one is open.
    static void Open(uint8_t mode, std::string_view data);
    // Mode 1 booking, 2 viewing; the data is the start time and (code, record) pairs.
    void ShowCalendar(uint8_t mode, std::string_view data);
    void SetCalendarStart(int32_t t);
    void SetCellName(int32_t column, int32_t row, std::string_view name);
    // The first cell (column by column) booked under the own name becomes the chosen cell.
    bool FindOwnBooking();
    void ConfirmBooking(bool ok);
    void ConfirmCancel(bool ok);
    void OkClick();
    void Close();
    // The cell box under a screen point, none outside the grid.
    std::optional<std::pair<int32_t, int32_t>> CellAt(int32_t x, int32_t y) const;
    // The game-clock time of the pending cell.
    int32_t SlotTime(int32_t column, int32_t row) const { return startTime + 96 * column + 24 * row; }
    Cell& CellRef(int32_t column, int32_t row) { return cells[static_cast<size_t>(4 * column + row)]; }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::array<std::string, wedcal::Columns> monthLabels, dayLabels;
    uint8_t chosenColumn = wedcal::NoCell, chosenRow = wedcal::NoCell;
    uint8_t pendingColumn = wedcal::NoCell, pendingRow = wedcal::NoCell;
    uint8_t ownColumn = wedcal::NoCell, ownRow = wedcal::NoCell;
    int32_t startTime = 0;
    uint8_t ownBookingFlag = 0;
    uint8_t mode = 0;
    std::array<Cell, wedcal::Cells> cells{};
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;

private:
    void DrawCell(int32_t c, int32_t r, bool lit);
    void Ask(const std::string& prompt, void (TDask_BookWedding::*answer)(bool));
    void TakeFocusBack();
};

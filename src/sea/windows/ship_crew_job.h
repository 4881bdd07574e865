#pragma once
// The captain's crew job window: one row per crew member with a button that opens the list of positions
// still free (masts, gun decks, repair rooms, standby), OK to send the assignment and reset. Opened before
// a ship with invited players sets out (mode 1, which then asks whether to put to sea) and at sea by the
// captain's command 5 (mode 2). The server's answer is the ship control window's job result.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_popform.h"

class ShipControlModel;
class TDask_AllotWork;
class Tzor_Button;

namespace crewjob {

// "第一桅杆", "第二炮舱", "第三修复室" for job codes 1..5, 10..16 and 20..26; empty for any other code.
std::string JobLabel(int32_t code);
// The job code a position text names (mast n: n, gun deck n: n + 9, repair room n: n + 19); 0 for
// "待命" and for any text that is not a position.
int32_t JobCode(std::string_view label);
// The positions of a ship from its sorted part list (decimal ids of masts, cannons and repair rooms), in
// list order, then "待命". At most five masts and seven gun decks and repair rooms get a position.
std::vector<std::string> PositionTexts(const std::vector<std::string>& partList);
const std::string& Standby();
// One {player id int32, job code uint8} record of the job list.
std::string JobRecord(int32_t playerId, int32_t code);

}  // namespace crewjob

// The window's choice list: the rows from the scroll offset (eight fit), arrows and a thumb.
class TDask_AllotWorkPop : public TDask_PopForm {
public:
    explicit TDask_AllotWorkPop(TDask_AllotWork& owner);
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // Visible row r's screen rectangle that answers a press.
    UiRect RowRect(int32_t r) const;

private:
    TDask_AllotWork& owner_;
};

class TDask_AllotWork : public Tzor_Form {
public:
    static constexpr int32_t FirstRow = 2, LastRow = 7;  // crew entries with a row

    // Mode 1 before departure, 2 at sea. Makes the pop-up (registered when there is a window manager).
    explicit TDask_AllotWork(uint8_t aMode);
    ~TDask_AllotWork() override;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // The positions of the ship, the rows' labels from the crew's jobs; focused and modal.
    void Fill();
    void OpenChoices(int32_t row);
    void ChoosePosition(int32_t index);
    void RestoreChoices();
    void Reset();
    // Sends the assignment (sub-code 15); mode 1 then asks whether to put to sea, mode 2 closes.
    void Confirm();
    // The job list: each crew member's position, then the captain's first mast, gun deck and repair room
    // still free.
    std::string JobList() const;
    void DepartAnswered(bool ok);
    void Close();

    // The crew entry of the row, null without a ship or a player.
    const struct CrewEntry* RowMember(int32_t row) const;

    uint8_t mode = 1;
    uint8_t currentRow = FirstRow;
    std::array<std::string, LastRow + 1> labels;  // rows 2..7, empty = standby
    std::vector<std::string> choices;
    std::vector<std::string> positions;
    std::array<Tzor_Button*, LastRow + 1> rowButtons{};
    Tzor_Button* okButton = nullptr;
    Tzor_Button* resetButton = nullptr;
    Tzor_Button* closeButton = nullptr;
    TDask_AllotWorkPop* pop = nullptr;
    int32_t rowPicture = -1;  // "yes003"

private:
    bool closed_ = false;
};

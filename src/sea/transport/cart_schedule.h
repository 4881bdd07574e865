#pragma once
// The timetable window of a station: a pop-up list of the lines (the capital lines by departure), and the
// chosen line's stops with the game time the vehicle reaches each, worked out here from fixed tables and
// the game clock's shichen. Nothing is asked of the server.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"
#include "ui/zor_popform.h"

class Tzor_Button;
class Tzor_ScrollButton;
class TDask_CartSchedule;

// The name of shichen 0..11 ("子".."亥", GBK); empty outside.
const std::string& CartShichenName(int32_t shichen);

// The line pop-up: ten entries a page with previous and next page buttons.
class TDask_CartSchedulePop : public Tzor_PopForm {
public:
    static constexpr int32_t PageRows = 10;
    explicit TDask_CartSchedulePop(TDask_CartSchedule& owner);
    // The entry (page × 10 + row) under a screen point, -1 for a row without one.
    int32_t EntryAt(int32_t x, int32_t y) const;
    void Draw() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void PrevPageClick();
    void NextPageClick();

    std::vector<std::string> entries;  // GBK
    uint8_t page = 0;

private:
    TDask_CartSchedule& owner_;
    int32_t background_ = -1;
};

class TDask_CartSchedule : public Tzor_Form {
public:
    static constexpr int32_t ShownRows = 7;
    TDask_CartSchedule();
    ~TDask_CartSchedule() override;

    void OpenAtStation(uint8_t aStation);
    // The pop-up's entry k (the list's order): a ferry at a port, a capital departure, a west line.
    void ChooseEntry(int32_t k);
    // Entry 0..17: a capital line from its departure (0..8 line 1 leaving 丑..酉, 9..17 line 2).
    void ShowDeparture(int32_t k);
    // Choice 1..4: at a port 1 and 2 are the ferry lines 5 and 6; 3 is "西高上行线", 4 "西雁下行线". The
    // times follow the given shichen; without one, the game clock's.
    void ShowLine(int32_t choice);
    void ShowLine(int32_t choice, int32_t shichen);
    void FillUpLineByDeparture(int32_t departure) { FillCapital(1, departure); }
    void FillDownLineByDeparture(int32_t departure) { FillCapital(2, departure); }
    void ResetRows();
    void ScrollUpClick();
    void ScrollDownClick();
    void ThumbMoved();
    void PlaceThumb();
    void ListButtonClick();
    void CloseClick();
    void Draw() override;

    uint8_t station = 0;
    uint8_t highlighted = 0;
    std::string title, subtitle;
    std::vector<std::string> stopTexts, timeTexts;
    int32_t rowCount = 0, topRow = 0, visibleRows = 0;
    uint8_t headerFlag = 0;
    TDask_CartSchedulePop* pop = nullptr;
    Tzor_Button* closeButton = nullptr;
    Tzor_Button* listButton = nullptr;
    Tzor_Button* upButton = nullptr;
    Tzor_Button* downButton = nullptr;
    Tzor_ScrollButton* thumb = nullptr;

private:
    void FillCapital(int32_t line, int32_t departure);
    int32_t ThumbMaximum() const { return height - 50; }
    bool closed_ = false;
    int32_t background_ = -1, track_ = -1, frame_ = -1;
};

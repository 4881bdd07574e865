#pragma once
// The ship item window of the shipyard: the captain of a ship under construction picks the part to be
// made at an empty worker place, sees what it needs, and makes it himself or hires a player standing
// nearby for a salary. Both end in the make request (156/2); the server starts the job or asks the hired
// player. Modal while open; the building scene draws its backdrop.
#include <cstdint>
#include <string>
#include <vector>

#include "sea/ship_files.h"
#include "ui/zor_menu.h"

class Tzor_Button;

class TDask_DoShipItem : public Tzor_Form {
public:
    static constexpr int32_t Rows = 13;
    static constexpr int32_t RowHeight = 22;

    TDask_DoShipItem();
    ~TDask_DoShipItem() override;

    // Fills the list, hides the building panel's controls under it, focused and modal.
    void Open();
    // The model's item-window flag cleared and its preview freed, queued for freeing, the panel's
    // controls shown again.
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void PreviousPage();
    void NextPage();

    void MakeSelfClick();
    void HireClick();
    void WorkerChosen(bool ok, const std::string& name);
    // The salary question's answer; a number that does not fit 32 bits is refused with a notice.
    void SalaryEntered(bool ok, int32_t number);

    // The ship items that can be made: id not 0 or 66, durability not 0, in table order.
    static std::vector<ShipItemRecord> MakeableItems(const std::vector<ShipItemRecord>& table);
    // Row r (0..12) of the page on the screen.
    UiRect RowRect(int32_t r) const;

    std::vector<ShipItemRecord> items;
    int32_t lastIndex = -1;
    int32_t firstRow = 0;
    int32_t selected = -1;
    std::string workerName;
    Tzor_Button* hireButton = nullptr;
    Tzor_Button* makeButton = nullptr;
    Tzor_Button* closeButton = nullptr;
    Tzor_Button* previousButton = nullptr;
    Tzor_Button* nextButton = nullptr;

private:
    void SendMake(int32_t workerId, int32_t salary);
    const ShipItemRecord* Selected() const;
    bool closed_ = false;
};

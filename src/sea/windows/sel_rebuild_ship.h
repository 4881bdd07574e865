#pragma once
// The list in which the player picks one of his own ships for a shipyard action: rebuild, launch,
// supply, sell, repair, load thunderbolt shells or consign. The server sends the ships in answer to a
// shipyard menu row; a click on a ship sends the action's request, for selling after a confirmation and
// for consigning after a price.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sea/ship_lists.h"
#include "ui/zor_menu.h"

class Tzor_CloseButton;

class TDask_SelReBuildShip : public Tzor_Form {
public:
    using Action = shiplists::ShipChoiceAction;
    static constexpr int32_t RebuildMoney = 10'000;
    static constexpr int32_t MaxConsignPrice = 12'000'000;

    TDask_SelReBuildShip();
    ~TDask_SelReBuildShip() override;

    // Message 186 with a ship list: sub-code 14 opens the rebuild list unless a list is open (then the
    // message is ignored); 15, 44, 47, 49 and 83 replace an open list. 47 is the consignment list while
    // the shared list window carries the consignment mark, else the sell list. A malformed record raises
    // after the list is shown with the ships read before it.
    static void OpenFromMessage(uint8_t subCode, std::string_view payload);

    // Reads the ships, builds the prompt, takes the focus and goes modal.
    void Open(Action aAction, std::string_view payload);
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void ConfirmSell(bool ok);
    void ConsignPriceEntered(bool ok, int32_t price);
    void Close();

    // Row i (0-based) on the screen.
    UiRect Row(int32_t i) const;
    // The sell list's value text of a row: "价值:" value " 两".
    static std::string ValueText(int32_t value);

    Action action = Action::Rebuild;
    int32_t chosenRow = -1;  // 1-based, -1 when none
    std::vector<shiplists::ShipChoiceRow> ships;
    std::string prompt;
    Tzor_CloseButton* closeButton = nullptr;

private:
    void Act(const shiplists::ShipChoiceRow& ship);
    void SendForChosen(uint8_t subCode, const std::string& payload);
    bool closed_ = false;
};

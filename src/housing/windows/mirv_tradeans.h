#pragma once
// The answer window to a rent offer for a house or a sale offer for a bare plot that another player made
// to this one: it shows the offer (the controller's tradeKind says which) and sends accept or refuse.
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Button;

class Tmirv_TradeAnsForm : public Tzor_Form {
public:
    Tmirv_TradeAnsForm();
    ~Tmirv_TradeAnsForm() override;
    // An offer from the server: made and registered when absent, filled and shown modally (dropped while
    // a battle runs).
    static void ShowOffer(uint16_t map, int32_t offererId, uint8_t plot, int32_t price);
    void Open(uint16_t map, int32_t offererId, uint8_t plot, int32_t price);
    // The window goes, the acceptance is sent and the price taken from the purse; a rent offer makes the
    // player the tenant of the listed house.
    void Accept();
    void Refuse();
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint8_t offerKind = 0;  // 0 rent, 1 plot sale (the controller's tradeKind when the offer came)
    uint16_t map = 0;
    int32_t offererId = 0, price = 0;
    uint8_t plot = 0;
    std::string offererName, address;  // GBK
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;

private:
    void SendAnswer(uint8_t answer);
};

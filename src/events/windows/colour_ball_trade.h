#pragma once
// The colour-ball card trade between two players: the own side offers lotto words (at most what the card
// holds) and money (at most what is carried), confirms (which locks the offer) and trades; the partner's
// side shows what the server reports of the other player. The server ends the trade.
#include <array>
#include <cstdint>
#include <string>

#include "events/colour_ball_words.h"
#include "ui/zor_menu.h"

class TB_ListBox;
class TB_Image;
class TB_Label;
class Tzor_Label;

class TB_ChangeWordForm : public Tzor_Form {
public:
    enum Side : int32_t { Own = 0, Partner = 1 };

    TB_ChangeWordForm();
    ~TB_ChangeWordForm() override;
    // Made and registered when absent, not shown.
    static TB_ChangeWordForm& Open();
    void ShowForm();
    void FillOwnCounts(std::string_view entries);
    void SetPartner(int32_t id);
    void ClearSide(int32_t side);
    void SetPartnerItem(int32_t line, int32_t count);
    void SetMoney(int32_t side, int32_t amount);
    void ShowConfirmed(int32_t side);
    void ShowTradePressed(int32_t side);
    // Modal off, unregistered and freed (at the manager's next pass).
    void CloseForm();

    void ItemClick(int32_t line);
    void OfferEntered(bool ok, int32_t number);
    void MoneyClick();
    void MoneyEntered(bool ok, int32_t amount);
    void ConfirmClick();
    void TradeClick();
    void CloseClick();

    void Draw() override;

    // "word" + "x " + number.
    static std::string LineText(int32_t line, int32_t number);

    std::array<uint16_t, LottoWordCount> ownCounts{};
    std::array<int16_t, LottoWordCount> ownOffer{};
    int32_t askedLine = -1;
    int32_t partnerId = -1;
    struct SideControls {
        Tzor_Label* name = nullptr;
        TB_ListBox* list = nullptr;
        TB_Label* moneyCaption = nullptr;
        Tzor_Label* money = nullptr;
        TB_Image* confirm = nullptr;
        TB_Image* trade = nullptr;
    };
    std::array<SideControls, 2> sides{};

private:
    void SendOffer();
    bool closing_ = false;
    int32_t moneyFrame_ = -1;
};

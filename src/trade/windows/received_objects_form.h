#pragma once
// The received objects window: the gifts and returned items the server holds for the player, one line
// each, claimed with a left press; a refresh button that asks the server for the list once a minute.
// It shows the game stage's received-objects list (features/trade/quen_backhandle.h).
#include <cstdint>

#include "ui/zor_menu.h"

class TQuen_BankListBox;
using TQuen_ListBoxBack = TQuen_BankListBox;

class TQuen_BackFormReciveObj : public Tzor_Form {
public:
    static constexpr uint32_t ButtonGapMs = 2000;

    TQuen_BackFormReciveObj();
    ~TQuen_BackFormReciveObj() override;

    // The lines again from the list (or "您没有任何物品").
    void FillList();
    // The refresh button: once per 2 seconds, then the list's own refresh rule.
    void RefreshClicked();
    void Claim(int32_t line);
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    TQuen_ListBoxBack* list = nullptr;
    uint32_t lastButton = 0, lastClaim = 0;
    bool buttonUsed = false, claimUsed = false;

private:
    int32_t background_ = -1;
};

namespace receivedobjects {
// The command panel's entry: shows the window, refreshing the first time.
void Show();
void Hide();
}  // namespace receivedobjects

#pragma once
// The bonus window: one small window whose mode picks its layout and what its rows do. Mode 1 the referrer
// menu, 2 the bonus redemption, 3 the check-in code the server sends, 4 the quick actions on a bag item
// (shortcut bar, discard, system recycling, count), 5..7 the reward lists that items open. It also answers
// the referrer questions the server asks for (code 174).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menu.h"

namespace bonusrules {
// The referrer's character id of a typed account code, or the refusal's text (GBK) in `refusal`.
int32_t ReferrerId(std::string_view code, std::string& refusal);
// The reward exchange of modes 5..7: sub-code 100..102 and the byte sent for a row (1-based).
struct Exchange {
    uint8_t subCode = 0, value = 0;
};
Exchange ExchangeOf(uint8_t mode, int32_t row);
// The bag item a quick action works on.
struct ChosenItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    int32_t page = 1;  // the bag page the bag window shows
};
// The drop request's entries for n units: the page's first n normal slots holding the item (items of
// special class 1 also matching value and uses), each at the own position moved by -10..+9.
std::string DropEntries(const ChosenItem& chosen, int32_t count);
// The recycling request's entries for n units, and the (item, value, uses, state, count) groups to take
// out of the bag.
struct RecycleGroup {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0, state = 0;
    int32_t count = 0;
};
std::string RecycleEntries(const ChosenItem& chosen, int32_t count, std::vector<RecycleGroup>& removed);
}  // namespace bonusrules

class TDask_Bonus : public Tzor_Form {
public:
    static constexpr int32_t MaxDrop = 50;
    TDask_Bonus();
    ~TDask_Bonus() override;
    // Lays the window out for a mode. Mode 3: a text of 10 bytes and one of 20 bytes, each ending at its
    // first NUL. Mode 4: the item's name, "#@#", and the range text "(1..n)".
    void SetMode(uint8_t aMode, std::string_view text);
    void Close() { CloseFormLater(this); }
    void CloseInstance() { Close(); }
    // A press on row 1.. of the mode's table.
    void ChooseRow(int32_t row);
    // The row (1-based) under a screen point, 0 beside the rows.
    int32_t RowAt(int32_t x, int32_t y) const;
    UiRect RowRect(int32_t row) const;

    // The quick actions' number question, the recycling confirmation and the reward confirmation.
    void OnCountEntered(bool ok, int32_t number);
    void OnRecycleConfirmed(bool yes);
    void OnExchangeConfirmed(bool yes);
    void DropItems(int32_t count);
    // The referrer questions of code 174 (the window may be hidden while they are asked).
    void OnReferrerAccount(bool ok, const std::string& text);
    void OnReferrerName(bool ok, const std::string& name);
    void OnReferrerNameConfirmed(bool yes, const std::string& name);
    void OnGiveUpReferrer(bool yes);
    static void AskReferrerName();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    uint8_t mode = 0;
    int32_t chosenRow = 0;
    std::vector<std::string> rows;  // GBK
    std::string firstText, secondText;  // mode 3
    // Mode 4: the item's name, the range text, the held count and what row 2 or 3 chose.
    std::string itemName, rangeText;
    int32_t heldCount = 0;
    int32_t action = 0;  // 2 discard, 3 recycle
    int32_t recycleCount = 0;
    bonusrules::ChosenItem chosen;
    int32_t backgroundPic = -1, closePic = -1;

private:
    void Ask(int32_t row);
    void QuickAction(int32_t row);
};

// The openers: the quick actions of the bag window, the item rows of 58006, 58116 and 58136 (modes 5..7),
// the referrer questions (hidden, mode 1). None opens a second window while one exists.
void OpenBonusWindow(uint8_t mode, std::string_view text, bool shown = true);

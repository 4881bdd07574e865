#pragma once
// The daily login gift: a table of the next sixteen gift days with the day on offer highlighted, and the
// claim of today's gift once it fits the character's load and bag. The server keeps the streak and the
// date of the last login (the role's login word and date) and grants the gift; the client only checks.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class TDayLoginItemTBManager;
struct DayLoginItemRecord;
class Tzor_OrderImage;

// Today as a day number counted from 30 December 1899, from the local clock (the manual clock in tests).
int32_t TodayDayNumber();

// The day the table offers and whether its gift counts as taken.
struct DailyGiftDay {
    int32_t day = 1;
    bool taken = false;
};
// loginWord: low byte the streak d, high byte the taken mark. A login yesterday with the gift taken
// offers d + 1 (beyond the byte: 255 gives 256), or day 1 past the last gift day; a broken streak or a
// date in the future offers day 1; a login today offers d as it stands.
DailyGiftDay ShownGiftDay(uint16_t loginWord, int32_t loginDate, int32_t today, int32_t lastGiftDay);
// The keys shown, one row each: of the sixteen keys from min(last gift day - 15, shown day) on, those
// the table holds.
std::vector<int32_t> DailyGiftRowKeys(int32_t shownDay, const TDayLoginItemTBManager& table);
// "第 %0.2d 天可得到：" of the key.
std::string DailyGiftDayLabel(int32_t key);
// "%sX%d" of each non-empty pair, joined by "+".
std::string DailyGiftText(const DayLoginItemRecord& gift, const std::function<std::string(uint16_t)>& nameOf);

// What the claim reads of the character and the item table.
struct DailyGiftBag {
    std::function<bool(uint16_t item)> known;
    std::function<int32_t(uint16_t item)> weightOf;
    int64_t carriedWeight = 0;
    int64_t maxLoad = 0;
    int64_t carriedItems = 0;  // every page, the fifth too
};
// The refusal of a claim, empty when the claim may be sent. The gift weighed is the one the table
// offers; a gift holding an item the item table does not know is refused.
std::string DailyGiftRefusal(uint16_t loginWord, int32_t loginDate, int32_t today,
                             const TDayLoginItemTBManager& table, const DailyGiftBag& bag);

class TDay_Login : public Tzor_Form {
public:
    static constexpr std::array<uint16_t, 3> ShownItems{37435, 37473, 37474};
    TDay_Login();
    ~TDay_Login() override;

    // Focus and modal.
    void ShowWindow();
    // Modal state ended, unregistered and freed (later, so it may run from its own click).
    void Close();
    // The claim, after the checks; nothing without a character.
    void TakeReward();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // A press on the "领取奖励" label claims.
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::array<Tzor_OrderImage*, 3> cells{};

private:
    int32_t background_ = -1, panel_ = -1, underline_ = -1;
};


#pragma once
// The sea headquarters' holy beast: the beast window (level, feed bar, the animated beast and its feed
// button), the feeding window (the feedable items of the bag's fourth page; a click asks how many and
// sends the feeding) and the leader's reward window (the money paid for one feeding unit).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"

class TDask_Grid;
class Tzor_Button;
class Tzor_Editor;

namespace holybeast {
constexpr std::array<int32_t, 6> LevelThresholds{500, 1500, 7500, 75000, 375000, 375000};
// The filled width of the feed bar: 0 at level 5 and for anything outside 0..255 (or a level outside the
// table); the products are worked in 64 bits.
uint8_t BarWidth(int32_t level, int32_t feedValue);
// Items 59001..59096, 59301..59396, 59501..59530 and 61101..61130, or any whose first effect code lies
// in 8001..8004.
bool IsFeedItem(uint16_t item, int32_t firstEffectCode);
}  // namespace holybeast

class TWemo_FeedStBeast : public Tzor_Form {
public:
    TWemo_FeedStBeast();
    ~TWemo_FeedStBeast() override;
    // The 194/4 body after the sub-code (u8 level, i32 feed value, i32 extra): the window's level and
    // value, the stage's level and feeding mark. A short body or a level above 5 changes nothing.
    void SetData(std::string_view body);
    void LayOut();
    void Show();
    void Close();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // The feed button's screen rectangle, empty at level 5, and whether it holds the point.
    UiRect FeedButtonRect() const;
    bool OnFeedButton(int32_t x, int32_t y) const;

    uint8_t level = 0;
    int32_t feedValue = 0;
    uint8_t barWidth = 0;
    uint8_t frame = 0;
    uint32_t stepTime = 0;
    Tzor_Button* closeButton = nullptr;
    int32_t background = -1, buttonStrip = -1, barEmpty = -1, barFull = -1;
};

class TWemo_FeedStBeastForm : public Tzor_Form {
public:
    static constexpr int32_t FeedPage = 4;
    TWemo_FeedStBeastForm();
    ~TWemo_FeedStBeastForm() override;
    void Show();
    void Close();
    void FillGrid();
    void ItemClicked(uint16_t item);
    void CountEntered(bool ok, int32_t count);
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    TDask_Grid* grid = nullptr;
    uint16_t feedingItem = 0;
    int32_t counted = 0;
    int32_t background = -1, picture = -1;
};

class TWemo_RewardFeedForm : public Tzor_Form {
public:
    static constexpr int32_t MaxReward = 10000;
    TWemo_RewardFeedForm();
    ~TWemo_RewardFeedForm() override;
    void Show();
    void Close();
    void Confirm();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    Tzor_Editor* editor = nullptr;
    int32_t background = -1;
};

// The list window's third and fourth entries.
void OpenHolyBeastWindow();
void OpenFeedRewardWindow();
// A line of the sea headquarters' service list: 1 the base's layout (officers of the owning organisation),
// 2 the special recipes, 3 the holy beast, 4 the leader's feeding reward.
class TDask_Form;
void ChooseSeaBaseService(TDask_Form& list, int32_t line);

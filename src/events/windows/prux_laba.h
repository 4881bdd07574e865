#pragma once
// The full-screen key treasure-box machine: 18 prize boxes on the running-light ring, opened with silver
// or gold keys (with a raise, one more play and automatic opening while keys and boxes last), or in the
// golden-key mode, or in the special-box mode where one box item from the bag is opened.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "events/light_ring.h"
#include "ui/zor_menu.h"

class Tzor_PlainPic;

class TPrux_Laba : public Tzor_Form {
public:
    static constexpr uint16_t TreasureBox = 37197, SilverKey = 37199, GoldKey = 37198, GoldenKey = 37333,
                              SpecialBox = 37509, SpecialBoxUnit = 37505;
    enum Button : uint8_t { Start, Open, Again, Raise, Collect, Automatic, ButtonCount };
    enum class Mode : uint8_t { Keys, GoldenKey, SpecialBox };

    TPrux_Laba();
    ~TPrux_Laba() override;

    // The mode the role's box mode gives now.
    static Mode CurrentMode();
    // The prize the special box shows for the count the server drew; the item itself for other counts.
    // `pick` chooses among equal prizes (0 .. n-1).
    static uint16_t SpecialBoxPrize(uint16_t item, uint8_t count, uint32_t (*pick)(uint32_t n));
    // "恭喜获得" + the prize's name + the unit's name + count + "个".
    static std::string SpecialBoxText(uint16_t item, uint8_t count);

    void Show();
    // Silver, gold and golden keys counted again from the bag.
    void CountKeys();
    // The server's prize (all three fields must match a box on the board).
    void StartSpin(uint8_t kind, uint16_t item, uint8_t count);
    void ShowPrizeInfo(int32_t position);
    void Close();
    // The click on one of the mode's buttons.
    void Press(Button b);
    // The button's place in the current mode; nothing for a button the mode lacks.
    static bool ButtonAt(Mode mode, Button b, UiPoint& at);

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    static std::string EntryText(int32_t position);

    LightRing ring{18};
    uint8_t spinCount = 0;
    std::array<uint8_t, ButtonCount> lit{};
    int32_t silverKeys = 0, goldKeys = 0, goldenKeys = 0;
    int32_t pendingBoxSlot = -1;
    int32_t lastTip = -1;
    std::function<void(int32_t position)> OnPosition;
    std::string resultText;
    uint8_t resultCount = 0;

private:
    void Queue(uint8_t sub);
    bool AnyLit(std::initializer_list<Button> buttons) const;
    void DrawBoxPicture(int32_t x, int32_t y, int32_t position);
    int32_t background_ = -1, overlay_ = -1, lampFrame_ = -1;
    std::array<int32_t, ButtonCount> strips_{};
    // Each box's decoded picture, taken again when its item changes.
    std::array<uint16_t, 18> pictureItems_{};
    std::array<std::unique_ptr<Tzor_PlainPic>, 18> pictures_;
};

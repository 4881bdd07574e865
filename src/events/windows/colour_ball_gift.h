#pragma once
// The colour-ball card's gift window: the 22 lotto words the card holds, the balls the player allocates
// from them, and the nineteen gifts whose rules the allocation may meet; a met gift is asked for with
// exactly the words it uses. Beside it the word-choice window turns a top-up's wildcard into a word.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "events/colour_ball_words.h"
#include "ui/zor_menu.h"

class TB_ComboBox;
class Tzor_Label;
class Tzor_Button;
class TB_Label;

class TB_ChangeGiftForm : public Tzor_Form {
public:
    static constexpr int32_t PageRows = 7, Pages = 4;
    static constexpr int32_t WildcardRow = 17;  // the 18th row, which a chosen word is taken from

    TB_ChangeGiftForm();
    ~TB_ChangeGiftForm() override;
    // Made and registered when absent (not shown); kept hidden after closing.
    static TB_ChangeGiftForm& Open();

    // The card data: every count and allocation 0, then the entries' counts.
    void FillCounts(std::string_view entries);
    void ShowForm();
    void HideForm();
    void AddWonWord(int32_t row);
    void AllocateBall(int32_t row);
    void TakeBackBall(int32_t row);
    void ResetAllocation();
    void ShowPage(int32_t page);
    // A chosen wildcard: the 18th row's count falls by one, never below 0.
    void TakeWildcard();
    bool MeetsRequirement(int32_t gift) const;
    // The gift under a screen point, or -1.
    int32_t GiftAt(int32_t x, int32_t y) const;
    // The dialog's answer: id 0..18 a gift, 100 + t the golden tool t.
    void SendExchange(bool ok, int32_t id);
    void ToolChosen(bool ok, const std::string& text);

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::array<int32_t, LottoWordCount + 1> counts{};  // by word number
    LottoAllocation allocations{};
    uint8_t page = 0;

private:
    void ShowRow(int32_t row);
    struct RowControls {
        TB_Label* word = nullptr;
        Tzor_Label* count = nullptr;
        Tzor_Label* allocation = nullptr;
        Tzor_Button* up = nullptr;
        Tzor_Button* down = nullptr;
    };
    std::array<RowControls, LottoWordCount> rows_{};
    Tzor_Button* reset_ = nullptr;
    int32_t hoveredGift_ = -1;
    int32_t pointerX_ = 0, pointerY_ = 0;
};

class TB_ChooseWordForm : public Tzor_Form {
public:
    TB_ChooseWordForm();
    ~TB_ChooseWordForm() override;
    // Made, registered, shown, focused and modal.
    static TB_ChooseWordForm& Open();
    void OkClick();
    void CancelClick();
    void Draw() override;
    TB_ComboBox* words = nullptr;

private:
    void Release();
    bool closing_ = false;
};

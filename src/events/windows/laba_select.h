#pragma once
// The prize-group choice of the big/small slot machine: one prize of group A, three of group B and five
// of group C. OK turns the nine picks into the machine's 22-place board (A once, B twice, C three times,
// shuffled) and sends them; the server answers with the machine's opening.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_ScrollButton;

class TRald_Laba_Select2 : public Tzor_Form {
public:
    static constexpr int32_t Groups = 3, RowsShown = 14, ThumbMin = 78, ThumbMax = 350;
    struct Group {
        std::vector<std::string> names;
        int32_t count = 0;
        int32_t scroll = 0;
        int32_t visibleRows = 0;
        std::vector<uint8_t> picked;  // one flag per item of the group's table
        Tzor_ScrollButton* thumb = nullptr;
    };
    // The item numbers of group k (0 A, 1 B, 2 C), its pick limit and its board copies per pick.
    static const std::vector<uint16_t>& GroupItems(int32_t k);
    static int32_t PickLimit(int32_t k);
    static int32_t BoardCopies(int32_t k);

    TRald_Laba_Select2();
    ~TRald_Laba_Select2() override;

    // Fills the name lists again (picks and scroll positions stay), focused and modal.
    void ShowGroups();
    // Nine picks: the board is written and the picks sent, then the window closes; otherwise a notice.
    void SendChoice();
    void Close();
    void ScrollUp(int32_t k);
    void ScrollDown(int32_t k);
    void ThumbMoved(int32_t k);
    void PlaceThumb(int32_t k);
    // Picks or unpicks item `index` of group k; a pick past the limit is refused with the group's notice.
    void Toggle(int32_t k, int32_t index);

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::array<Group, Groups> groups;

private:
    void CountVisible(Group& g) const;
    int32_t background_ = -1, track_ = -1;
};

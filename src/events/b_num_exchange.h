#pragma once
// The number lottery's prize exchange menu: before a claim is sent the player picks one item reward for
// each prize class (head, second, third, fourth and common together). OK sends the claim for the period
// and claim kind chosen in the prize window, with the chosen reward of each class.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_ScrollButton;

// The four exchange amounts the server sends (head, second, third, fourth/common), which two of each
// pane's rewards show as their quantity. Kept here until the control panel carries them.
std::array<uint32_t, 4>& LottoExchangeAmounts();

// What a claim is for: the period chosen in the prize window and the claim kind (1..5 one purchase
// kind, 6 all of them).
struct LottoClaimTarget {
    uint16_t period = 0;
    uint8_t kind = 0;
};

class TRald_Lotto2 : public Tzor_Form {
public:
    static constexpr int32_t PaneCount = 4;
    static constexpr int32_t ChoiceCount = 11;
    static constexpr int32_t RowGap = 21, RowHeight = 16;
    static constexpr uint8_t ClaimType = 162, ClaimSubCode = 28;

    TRald_Lotto2();
    ~TRald_Lotto2() override;

    // The menu, made and registered when absent.
    static TRald_Lotto2& Open();
    // Rebuilds the option texts from the current amounts (choices stay), then focus and modal.
    void FillOptions();
    // Ends the modal state, unregisters and frees the menu (deferred; safe from its own handlers).
    static void CloseWindow();
    void SubmitClick();

    void PaneUp(int32_t pane);
    void PaneDown(int32_t pane);
    void PaneThumbMoved(int32_t pane);
    void PlacePaneThumb(int32_t pane);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // Rows a pane shows at most (14 for panes 0-1, 6 for panes 2-3).
    static int32_t PaneRows(int32_t pane);
    // The screen rectangle of a shown row of a pane.
    UiRect RowRect(int32_t pane, int32_t row) const;
    // Index into Chosen of a pane's option.
    static int32_t ChoiceIndex(int32_t pane, int32_t option);
    int32_t ChosenIn(int32_t pane) const;
    // The claim message for the target and the current choices.
    std::string ClaimMessage(const LottoClaimTarget& target) const;

    std::array<std::vector<std::string>, PaneCount> Options;
    std::array<int32_t, PaneCount> OptionCount{};
    std::array<int32_t, PaneCount> First{};
    std::array<int32_t, PaneCount> ShownRows{};
    std::array<int32_t, PaneCount> Hover{-1, -1, -1, -1};
    std::array<uint8_t, ChoiceCount> Chosen{};
    std::array<uint8_t, PaneCount> Limits{1, 1, 1, 1};
    std::array<Tzor_ScrollButton*, PaneCount> Thumbs{};
    int32_t Background = -1, TrackPicture = -1;
};

// The prize window's chooser and the server's amounts both open the menu this way.
void OpenLottoExchange();

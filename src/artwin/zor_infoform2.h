#pragma once
// The character panel of a merchant: four pages (identity and vitals; condition, attributes and
// organisation; practice points; the trade skills with the status line), no sect and no martial arts.
#include <array>
#include <cstdint>
#include <vector>

#include "artwin/info_panel_form.h"

class Tzor_FixedLabel;

class Tzor_InfoForm2 : public InfoPanelForm {
public:
    static constexpr int32_t Pages = 4;

    Tzor_InfoForm2();
    ~Tzor_InfoForm2() override;

    void Refresh();
    void PrevPage() override;
    void NextPage() override;
    void ShowPage();

    // Showing the panel shows every child; the page's labels and arrows are put back as they were.
    void SetVisible(bool on) override;
    void Draw() override;

    int32_t page = 0;
    int32_t lastPage = 3;
    std::vector<int32_t> statusList;

    // Page 1, below the shared labels.
    Tzor_FixedLabel *orgName = nullptr, *orgRank = nullptr, *orgTitle = nullptr;
    Tzor_FixedLabel *experience = nullptr, *playCoins = nullptr, *practicePoints = nullptr;
    // Trading, commerce, alchemy: level and proficiency.
    std::array<std::array<Tzor_FixedLabel*, 2>, 3> tradeSkills{};
    Tzor_FixedLabel* statusLine = nullptr;

private:
    void BuildLabels();
};

#pragma once
// The character panel of a merchant: four pages (identity and vitals; condition, attributes and
// organisation; practice points; the trade skills with the status line), no sect and no martial arts.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "artwin/char_portrait.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_CloseButton;
class Tzor_FixedLabel;

class Tzor_InfoForm2 : public Tzor_Form {
public:
    static constexpr int32_t Pages = 4;
    static constexpr uint16_t Yellow = 0xFFE0, White = 0xFFFF;

    Tzor_InfoForm2();
    ~Tzor_InfoForm2() override;

    void Refresh();
    void PrevPage();
    void NextPage();
    void ShowPage();
    void OnCloseClick();

    // Showing the panel shows every child; the page's labels and arrows are put back as they were.
    void SetVisible(bool on) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    CharPortrait portrait;
    int32_t page = 0;
    int32_t lastPage = 3;
    std::vector<int32_t> statusList;

    Tzor_Button* prevButton = nullptr;
    Tzor_Button* nextButton = nullptr;
    Tzor_CloseButton* closeButton = nullptr;
    Tzor_FixedLabel* nameLabel = nullptr;
    std::array<std::vector<Tzor_FixedLabel*>, Pages> groups;

    Tzor_FixedLabel *sex = nullptr, *birthday = nullptr, *nickname = nullptr;
    std::array<Tzor_FixedLabel*, 5> vitals{};
    Tzor_FixedLabel *satiety = nullptr, *water = nullptr, *money = nullptr, *fame = nullptr;
    std::array<Tzor_FixedLabel*, 7> baseAttributes{};
    Tzor_FixedLabel *orgName = nullptr, *orgRank = nullptr, *orgTitle = nullptr;
    Tzor_FixedLabel *experience = nullptr, *playCoins = nullptr, *practicePoints = nullptr;
    // Trading, commerce, alchemy: level and proficiency.
    std::array<std::array<Tzor_FixedLabel*, 2>, 3> tradeSkills{};
    Tzor_FixedLabel* statusLine = nullptr;

private:
    Tzor_FixedLabel* Label(int32_t group, int32_t x, int32_t y, int32_t w, uint16_t colour, const std::string& text,
                           uint8_t align = 0);
    Tzor_FixedLabel* Caption(int32_t group, int32_t x, int32_t y, int32_t w, const std::string& text);
    Tzor_FixedLabel* Value(int32_t group, int32_t x, int32_t y, int32_t w, uint8_t align = 0);
    void BuildLabels();
};

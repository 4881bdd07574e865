#pragma once
// The character panel of every character that is not a merchant: eleven pages of what the client knows
// of the own character, turned with two arrows, beside the portrait and the state picture. Values are
// taken when Refresh runs; the portrait, the official rank and the knowledge points on every frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "artwin/char_portrait.h"
#include "ui/zor_menu.h"

class TDask_ScrollBar;
class Tzor_AddButton;
class Tzor_Button;
class Tzor_CloseButton;
class Tzor_FixedLabel;
class Tzor_Role;

class Tzor_InfoForm : public Tzor_Form {
public:
    static constexpr int32_t Pages = 11;
    static constexpr uint16_t Yellow = 0xFFE0, White = 0xFFFF, Red = 0xF800;

    Tzor_InfoForm();
    ~Tzor_InfoForm() override;

    void Refresh();
    void PrevPage();
    void NextPage();
    void ShowPage();
    void OnCloseClick();

    // Showing the panel shows every child; the page's labels and arrows are put back as they were.
    void SetVisible(bool on) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // The points-view flag: while 1 the stunt page hides its add buttons and both arrows.
    int32_t stateValue = 0;

    CharPortrait portrait;
    uint8_t advancedMode = 0;
    int32_t page = 0;
    int32_t lastPage = 9;
    std::vector<int32_t> statusList;

    Tzor_Button* prevButton = nullptr;
    Tzor_Button* nextButton = nullptr;
    Tzor_CloseButton* closeButton = nullptr;
    TDask_ScrollBar* scrollBar = nullptr;
    std::array<Tzor_AddButton*, 6> addButtons{};  // 1..5, the stunt page's
    Tzor_AddButton* weaponButton = nullptr;       // the attribute weapon's, on page 3
    Tzor_FixedLabel* nameLabel = nullptr;

    // Every label of a page, captions and values, shown and hidden together.
    std::array<std::vector<Tzor_FixedLabel*>, Pages> groups;

    // Page 0.
    Tzor_FixedLabel *sex = nullptr, *birthday = nullptr, *nickname = nullptr;
    std::array<Tzor_FixedLabel*, 5> vitals{};  // essence, breath, spirit, inner force, load
    // Page 1.
    Tzor_FixedLabel *satiety = nullptr, *water = nullptr, *money = nullptr, *fame = nullptr;
    std::array<Tzor_FixedLabel*, 7> baseAttributes{};  // codes 30..36
    Tzor_FixedLabel *weaponStrength = nullptr, *armourStrength = nullptr, *killAura = nullptr;
    Tzor_FixedLabel *learningPoints = nullptr, *combatExperience = nullptr;
    // Page 2.
    Tzor_FixedLabel *spouse = nullptr, *master = nullptr, *sectName = nullptr, *sectRank = nullptr;
    Tzor_FixedLabel *sectSkill = nullptr, *sectSkillLevel = nullptr, *sectSkillProficiency = nullptr;
    Tzor_FixedLabel *orgName = nullptr, *orgRank = nullptr, *orgTitle = nullptr;
    Tzor_FixedLabel *pkValue = nullptr, *experience = nullptr, *goodEvil = nullptr;
    // Page 3.
    Tzor_FixedLabel *cooperation = nullptr, *rapport = nullptr, *partner = nullptr, *castrated = nullptr,
                    *playCoins = nullptr;
    // Pages 5 to 10: rows of (name, level, third column); page 9's first six rows are the four basic arts,
    // literacy and trading.
    struct SkillRow {
        Tzor_FixedLabel *name = nullptr, *level = nullptr, *third = nullptr;
    };
    std::array<std::array<SkillRow, 12>, Pages> rows{};
    std::array<Tzor_FixedLabel*, 4> statusLines{};

private:
    Tzor_FixedLabel* Label(int32_t group, int32_t x, int32_t y, int32_t w, uint16_t colour, const std::string& text,
                           uint8_t align = 0);
    Tzor_FixedLabel* Caption(int32_t group, int32_t x, int32_t y, int32_t w, const std::string& text);
    Tzor_FixedLabel* Value(int32_t group, int32_t x, int32_t y, int32_t w, uint8_t align = 0);
    void BuildLabels();
    void FillSect(const Tzor_Role& role, uint16_t sect);
    void FillAdvancedPage(const Tzor_Role& role, int32_t page, int32_t firstEntry, int32_t count);
    void FillStatusLines(const Tzor_Role& role);
};

#pragma once
// The character panel of every character that is not a merchant: eleven pages of what the client knows
// of the own character, turned with two arrows, beside the portrait and the state picture. Values are
// taken when Refresh runs; the portrait, the official rank and the knowledge points on every frame.
#include <array>
#include <cstdint>
#include <vector>

#include "artwin/info_panel_form.h"

class TDask_ScrollBar;
class Tzor_AddButton;
class Tzor_FixedLabel;
class Tzor_Role;

class Tzor_InfoForm : public InfoPanelForm {
public:
    static constexpr int32_t Pages = 11;
    static constexpr uint16_t Red = 0xF800;

    Tzor_InfoForm();
    ~Tzor_InfoForm() override;

    void Refresh();
    void PrevPage() override;
    void NextPage() override;
    void ShowPage();

    // Showing the panel shows every child; the page's labels and arrows are put back as they were.
    void SetVisible(bool on) override;
    void Draw() override;

    // The points-view flag: while 1 the stunt page hides its add buttons and both arrows.
    int32_t stateValue = 0;

    uint8_t advancedMode = 0;
    int32_t page = 0;
    int32_t lastPage = 9;
    std::vector<int32_t> statusList;

    TDask_ScrollBar* scrollBar = nullptr;
    std::array<Tzor_AddButton*, 6> addButtons{};  // 1..5, the stunt page's
    Tzor_AddButton* weaponButton = nullptr;       // the attribute weapon's, on page 3

    // Page 1, below the shared labels.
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
    void BuildLabels();
    void FillSect(const Tzor_Role& role, uint16_t sect);
    void FillAdvancedPage(const Tzor_Role& role, int32_t page, int32_t firstEntry, int32_t count);
    void FillStatusLines(const Tzor_Role& role);
};

#pragma once
// The current pet's skills: its innate skill and its six life skills. A click on a learnt life skill
// marks that errand on the pet companion and hands over to the errand window; the life-skill choice
// window lets the player pick which life skill the pet develops next.
#include <array>
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "ui/zor_menu.h"

// Life skill rows: row i is skill number i + 1 and the companion's errand flag i + 1.
constexpr int32_t PetLifeSkills = 6;
const std::string& PetLifeSkillName(int32_t row);  // GBK; empty outside 0..5

class Tmirv_PetSkillForm : public Tzor_Form {
public:
    static constexpr int32_t DeliverSkill = 5, FindSkill = 6;

    Tmirv_PetSkillForm();
    ~Tmirv_PetSkillForm() override;

    // The pet status window's opener: makes and registers the one window when absent, then shows it.
    static Tmirv_PetSkillForm& OpenInstance();

    void Show();
    void Close();
    // The row (0..5) whose rectangle holds a screen point, or -1.
    int32_t RowAt(int32_t x, int32_t y) const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    uint16_t innateSkill = 0;
    std::string innateName;
    int32_t innateExperience = 0, innateLevel = 0;
    std::array<int32_t, PetLifeSkills> experience{};
    std::array<uint8_t, PetLifeSkills> level{};
    int32_t firstRow = 0, lastRow = 0, rowOffset = 0;
    int32_t selectedRow = -1;
    int32_t background = -1;
};

class Tmirv_SelSkillForm : public Tzor_Form {
public:
    Tmirv_SelSkillForm();
    ~Tmirv_SelSkillForm() override;

    // The NPC service's opener: makes and registers the one window when absent, then shows it.
    static Tmirv_SelSkillForm& OpenInstance();

    void Show();
    void Close();
    int32_t RowAt(int32_t x, int32_t y) const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t background = -1;
};

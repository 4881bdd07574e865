#pragma once
// The practice window of the craft skills: one caption per tier the player holds of a craft class; a
// chosen caption opens the composition window on that tier's practice recipes.
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Button;

class TB_PracticeSKillForm : public Tzor_Form {
public:
    struct Caption {
        std::string text;
        int32_t left = 0, top = 0, width = 0, height = 0;
    };
    // One per craft class (2, 3, 4, 7, 8): the captions of tiers 1..3 and their composition categories.
    struct CraftRow {
        int32_t skillClass;
        std::array<const std::string*, 3> captions;
        std::array<uint16_t, 3> categories;
    };
    static const std::array<CraftRow, 5>& CraftRows();

    explicit TB_PracticeSKillForm(int32_t skillClass);
    ~TB_PracticeSKillForm() override;

    // Makes and registers the window for the class unless one exists; the opener shows it modal.
    static TB_PracticeSKillForm& Open(int32_t skillClass);
    static void CloseInstance();
    void ShowModal();
    // A caption found in none of the tables does nothing; a skill at its highest level stays here.
    void ChooseSkill(const std::string& caption);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::array<Caption, 3> captions{};
    Tzor_Button* closeButton = nullptr;
    int32_t background = -1;
    int32_t skillClass = 0;
    int32_t hovered = -1;
};

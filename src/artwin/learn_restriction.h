#pragma once
// The learning conditions a master sets for one art of his teaching list: minimum levels of the 15
// basic arts, literacy, seven attributes, fame, world and battle experience. Settings below what the
// art's strength or a killer move demands, or above the master's own values, are refused; the rest
// go to the server (153/14) and stay in the manager's conditions table.
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Editor;

class Tmirv_LearnRestriction : public Tzor_Form {
public:
    static constexpr int32_t Conditions = 26, BattleExperience = 25;
    static constexpr uint8_t NoBasic = 255;

    Tmirv_LearnRestriction();
    ~Tmirv_LearnRestriction() override;

    // False (with a notice) when every entry of the conditions table holds another art.
    bool Open(int32_t number, const std::string& name);
    void Save();
    void Clear();
    void NextEditor();
    static void CloseInstance();
    static std::string CheckOwnValue(int32_t index, int64_t value);
    static bool IsKillerMove(int32_t number);
    // The strength of an art at level 100 (a self-created art's from the manager's table, 0 when missing).
    static double StrengthOf(int32_t number);
    static uint8_t BasicOf(int32_t number);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::array<Tzor_Editor*, Conditions> Editors{};
    uint8_t CurrentEditor = 0;
    std::string ArtTitle;
    int32_t ArtNumber = 0;
    uint8_t EntryIndex = 0;
    double Strength = 0;
    uint8_t ArtBasic = NoBasic;
    int32_t BackgroundPicture = -1;

private:
    void ShowStored();
    void SetEditor(int32_t index, const std::string& text);
};

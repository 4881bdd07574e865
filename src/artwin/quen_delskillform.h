#pragma once
// The skill-forgetting window of NPC service 17: a life-skill tab (the eleven life skills, where a number of
// levels is chosen, and the advanced life skills, forgotten whole) and a martial-art tab (forgotten whole).
// The delete button builds the request body and hands it to the password window (action 3), which sends
// it once both passwords are typed; the body itself never holds a password. Message 122 refreshes it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class TDask_ScrollBar;
class Tzor_Button;
class Tzor_TabButton;

class TQuen_DelSkillListBox : public Tzor_GrBasic {
public:
    static constexpr int32_t MaxRows = 240;
    static constexpr int32_t VisibleRows = 11;
    struct RowEntry {
        uint8_t ticked = 0;
        uint8_t levels = 0;  // levels to forget (10..100); 0 for rows forgotten whole
    };

    TQuen_DelSkillListBox(Tzor_GrBasic* parent, std::function<void(int32_t row)> click);

    // Rows past the 240 entries are not listed.
    void AddLine(std::string text);
    void SetFontSize(uint8_t code);

    void Draw() override {}
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // No lines, nothing selected; the row entries stay as they were.
    void Clear();

    // The visible row k (0..10) under a point in the box's own coordinates; -1 when none. With
    // textOnly the row's text must be under the point too.
    int32_t VisibleRowAt(int32_t x, int32_t y, bool textOnly) const;

    int32_t selected = -1;
    uint8_t fontSize = 0;
    std::vector<std::string> lines;
    std::function<void(int32_t row)> onClick;
    // The owning window's answer to a row being ticked by a press (before onClick).
    std::function<void(int32_t row)> onTicked;
    int32_t first = 0;
    int32_t lineCount = 0;
    std::array<RowEntry, MaxRows> entries{};
    int32_t tickPicture = -1;
    int32_t charWidth = 8;
    int32_t rowHeight = 15;
};

class TQuen_DelSKillForm : public Tzor_Form {
public:
    enum Mode : int32_t { LifeTab = 1, ArtTab = 2, Handed = 3 };
    static constexpr int32_t LifeSkillRows = 11;

    TQuen_DelSKillForm();
    ~TQuen_DelSKillForm() override;

    // Service 17: made when none exists, else the open one is shown again from its life-skill tab;
    // registered, shown and modal.
    static TQuen_DelSKillForm& OpenInstance();
    // Frees the window (deferred when the manager exists) and clears its global.
    static void CloseInstance();

    void FillLifeSkills();
    void ShowLifeSkills();
    void ShowMartialArts();
    void Delete();
    void Close();
    // After message 122 (mode already 1): packs the role's martial-art slots and lists the life skills anew.
    void Refresh();
    // The password window was cancelled: this window comes back as it was handed over, ticks kept.
    void ReturnFromPassword();
    // Opens the level chooser for the chosen row.
    void OpenLevelChooser();
    // A level choice k (0..9) for the chosen row.
    void ChooseLevels(int32_t k);

    static std::string PackWord(uint16_t value);

    void Draw() override;

    TQuen_DelSkillListBox* listBox = nullptr;
    TDask_ScrollBar* scrollBar = nullptr;
    Tzor_Button* deleteButton = nullptr;
    Tzor_TabButton* lifeTab = nullptr;
    Tzor_TabButton* artTab = nullptr;
    Tzor_Button* closeButton = nullptr;
    std::vector<std::string> artNames;
    std::vector<std::string> lifeRows;
    int32_t mode = LifeTab;
    std::string payload;
    int32_t chosenRow = -1;
    std::vector<int32_t> rowToEntry;
    std::vector<std::string> advancedDeletions;
    bool handedToPassword = false;
    int32_t background = -1;
    // The martial-art id behind each row of the martial-art tab.
    std::vector<uint16_t> artIds;
};

class Tmirv_PickSkillPtForm : public Tzor_Form {
public:
    static constexpr int32_t Choices = 10;
    Tmirv_PickSkillPtForm();
    ~Tmirv_PickSkillPtForm() override;

    void ShowModal();
    void Close();
    // The choice k (0..9) whose rectangle holds the screen point; -1 when none.
    int32_t ChoiceAt(int32_t x, int32_t y) const;
    static std::string ChoiceText(int32_t k);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    Tzor_Button* cancelButton = nullptr;
    uint8_t chosen = 0;
    int32_t background = -1;
};

// The role's martial-art slots packed to the front in their order; every slot behind them cleared.
class Tzor_Role;
void PackMartialArtSlots(Tzor_Role& role);

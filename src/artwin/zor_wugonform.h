#pragma once
// The martial-arts panel: the own character's arts sorted into seventeen lists (fifteen basic-art
// categories, the special skills, the ultimate arts), one page with a tab per non-empty list, five rows a
// page. A click on a row asks the server to make that art the one in use for its category; the panel
// itself changes nothing until the server's answer makes the character rebuild it. The lists double as
// the battle's hot-key table (entry n of the list that belongs to the weapon in hand).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "account/zor_dialogs.h"
#include "ui/zor_button.h"
#include "ui/zor_label.h"
#include "ui/zor_menu.h"

// A tab of the panel: a card button whose pressed frame stays while its page is the one shown; a press
// reports the tab's index to the panel through the card button's id event.
class Tzor_WugonTab : public Tzor_CardButton {
public:
    using Tzor_CardButton::Tzor_CardButton;
    void Draw() override;
    bool current = false;
};

class Tzor_WugonForm : public Tzor_Form {
public:
    static constexpr int32_t ListTotal = 17;
    static constexpr int32_t ListSize = 50;
    static constexpr int32_t SpecialList = 15;
    static constexpr int32_t UltimateList = 16;
    static constexpr int32_t TabCount = 10;
    static constexpr int32_t RowCount = 5;

    Tzor_WugonForm();
    ~Tzor_WugonForm() override;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    void RebuildSkillLists();
    void SelectTab(int32_t index);
    void PreviousPage();
    void NextPage();
    void ScrollTabsUp();
    void ScrollTabsDown();
    void ScrollRowsUp();
    void ScrollRowsDown();
    void ClickRow(int32_t row);

    // The art of entry slot of a list, 0 for an entry not in use (what a hot key finds there).
    int32_t HotKeySkill(int32_t list, int32_t slot) const;
    // The list of the weapon in hand: blade 0, sword 2, staff 4, spear 1, whip 3, anything else 11.
    static int32_t WeaponList();
    // The list an ultimate art's selection belongs to; -1 for an art outside the table.
    static int32_t UltimateWeaponList(int32_t art);

    std::array<std::array<uint16_t, ListSize>, ListTotal> Lists{};
    std::array<uint8_t, ListTotal> ListCounts{};
    std::array<uint8_t, ListTotal> PageOrder{};
    int32_t PageCount = 0;
    int32_t CurrentPage = 0;
    int32_t FirstTab = 0;
    std::array<uint8_t, ListTotal> RowOffset{};
    std::array<uint8_t, ListTotal> SelectedRow{};
    std::array<uint16_t, ListTotal> EquippedArts{};
    std::vector<uint16_t> UltimateMarks;
    std::array<std::string, ListSize> RowTexts{};

    std::array<Tzor_WugonTab*, TabCount> TabButtons{};
    std::array<Tzor_WugonLabel*, RowCount> Rows{};
    Tzor_Button* tabUpButton = nullptr;
    Tzor_Button* tabDownButton = nullptr;
    Tzor_Button* previousButton = nullptr;
    Tzor_Button* nextButton = nullptr;
    Tzor_Button* rowUpButton = nullptr;
    Tzor_Button* rowDownButton = nullptr;
    Tzor_CloseButton* closeButton = nullptr;

private:
    void Append(int32_t list, uint16_t art);
    int32_t CurrentList() const;
    void ShowPagePicture();
    void RefreshPageArrows();
    void RefreshTabArrows();
    void RefreshTabs();
    void RefreshSelection();
    void RefreshTexts();
    void RefreshRowArrows();
    void RefreshRows();
    void ShowPage(int32_t page);
    void Send(int32_t list, int32_t art);

    std::array<int32_t, ListTotal> pagePictures_{};
    std::array<int32_t, ListTotal> tabPictures_{};
    int32_t emptyPicture_ = -1;
};

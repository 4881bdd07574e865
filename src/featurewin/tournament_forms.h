#pragma once
// The tournament windows: the sign-up result box, the query windows of the three tournaments and their
// past editions, the prize choice, the hero role choice, the tournament menu window and the duel
// character choice. Each is a single global instance (FormInstance); closing one unregisters it, clears
// its global and queues it for freeing, so the next opener makes a fresh one.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_FixedLabel;

// The match account and password of a successful sign-up. The password is shown masked until the
// player presses the reveal button; it never leaves the window and is wiped when the box closes.
class Tzor_JoinRaceForm : public Tzor_Form {
public:
    Tzor_JoinRaceForm();
    ~Tzor_JoinRaceForm() override;
    void Draw() override;

    // Fills both labels (the password masked), makes the box modal and queues it for showing.
    void ShowAccount(std::string account, std::string password);
    // The reveal button: shows the password as sent, or masks it again.
    void ToggleReveal();
    // OK: hides the box, ends the modal state, drops the focus and wipes both texts.
    void OkClick();

    // What the password label shows now.
    std::string PasswordShown() const;
    const std::string& Account() const { return account_; }
    bool Revealed() const { return revealed_; }
    // True while a password is held (for the wipe on close).
    bool HoldsPassword() const { return !password_.empty(); }

    Tzor_FixedLabel* accountLabel = nullptr;
    Tzor_FixedLabel* passwordLabel = nullptr;
    Tzor_Button* okButton = nullptr;
    Tzor_GrBasic* revealButton = nullptr;  // a text button: "显示" / "隐藏"

private:
    void Wipe();
    std::string account_;
    std::string password_;
    bool revealed_ = false;
};

// The shape shared by the tournament query windows: the page last filled with the server's data, and
// the text lines the window lists.
class TournamentQueryForm : public Tzor_Form {
public:
    enum class Page : uint8_t {
        None,
        OwnSchedule,
        PlayerSchedule,
        OtherSchedules,
        TopEight,
        Results,
        TeamMembers,
        TeamNames,
        Edition,
    };
    TournamentQueryForm();
    void Draw() override;

    Page page = Page::None;
    std::string data;  // the server's data of the page, as it came
    std::vector<std::string> Lines;

protected:
    void Fill(Page p, std::string_view d);
    // Shows the window and gives it the focus.
    void Bring();
};

// The individual martial tournament.
class Tzor_WugonRaceForm : public TournamentQueryForm {
public:
    ~Tzor_WugonRaceForm() override;
    void ShowOwnSchedule(std::string_view d) { Fill(Page::OwnSchedule, d); }
    void ShowPlayerSchedule(std::string_view d) { Fill(Page::PlayerSchedule, d); }
    void ShowTopEight(std::string_view d) { Fill(Page::TopEight, d); }
    void ShowResults(std::string_view d) { Fill(Page::Results, d); }
};

// The sect competition; ContestId is the sect whose competition the window shows.
class Tzor_FactionRaceForm : public TournamentQueryForm {
public:
    ~Tzor_FactionRaceForm() override;
    void ShowFor(int32_t contest);
    void ShowOwnSchedule(std::string_view d) { Fill(Page::OwnSchedule, d); }
    void ShowPlayerSchedule(std::string_view d) { Fill(Page::PlayerSchedule, d); }
    void ShowResults(std::string_view d) { Fill(Page::Results, d); }
    uint16_t ContestId = 0;
};

// The hero-role team tournament.
class Trald_NpcRaceForm : public TournamentQueryForm {
public:
    ~Trald_NpcRaceForm() override;
    void Open() { Bring(); }
    void ShowOwnSchedule(std::string_view d) { Fill(Page::OwnSchedule, d); }
    void ShowOtherSchedules(std::string_view d) { Fill(Page::OtherSchedules, d); }
    void ShowTopEight(std::string_view d) { Fill(Page::TopEight, d); }
    void ShowResults(std::string_view d) { Fill(Page::Results, d); }
    void ShowTeamMembers(std::string_view d) { Fill(Page::TeamMembers, d); }
    void ShowTeamNames(std::string_view d) { Fill(Page::TeamNames, d); }
};

// Past editions of the individual tournament.
class Tzor_WugonHistoryForm : public TournamentQueryForm {
public:
    ~Tzor_WugonHistoryForm() override;
    void ShowEdition(uint16_t held, uint16_t asked, std::string_view d);
    uint16_t heldCount = 0;
    uint16_t editionAsked = 0;
};

// Past editions of a sect competition.
class Tzor_FactionHistoryForm : public TournamentQueryForm {
public:
    ~Tzor_FactionHistoryForm() override;
    void ShowEdition(uint16_t contest, uint16_t held, uint16_t asked, std::string_view d);
    uint16_t contestId = 0;
    uint16_t heldCount = 0;
    uint16_t editionAsked = 0;
};

// The prize items of the three places; 0 is no item.
inline constexpr std::array<std::array<uint16_t, 15>, 3> PrizeChoiceTable{{
    {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137},
    {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135},
    {12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133},
}};

// The prize choice of a top-three place: 18 grid cells (cell 3 c + r, column c, row r) and the three
// order cells 18..20 of the preferences. A cell is shown exactly when it holds an item.
class Tzor_PrizeForm : public Tzor_Form {
public:
    static constexpr int CellCount = 21;
    Tzor_PrizeForm();
    ~Tzor_PrizeForm() override;
    void Draw() override;
    void Clear();
    // The place's items: those the server listed go to the order cells in their order, the rest of the
    // place's row fills the grid; high is the last valid index of values.
    void ShowPrizes(int32_t count, std::span<const uint16_t> values, uint8_t place, int32_t high);
    std::array<uint16_t, CellCount> cells{};
    uint8_t place = 0;
};

// The hero role choice before a match of the hero-role tournament.
class Trald_SelectNpcRole : public Tzor_Form {
public:
    Trald_SelectNpcRole();
    ~Trald_SelectNpcRole() override;
    void Draw() override;
    // single: 1 marks an individual match. Focuses the window and makes it modal.
    void Open(int32_t single);
    void Close();
    bool individual = false;
    uint8_t page = 1;
    uint8_t selectedRole = 0;
};

// The tournament menu window (sign-up, schedules, editions), opened on a page in a mode.
class Trald_Pop_5 : public Tzor_Form {
public:
    Trald_Pop_5();
    ~Trald_Pop_5() override;
    void Draw() override;
    void ShowMode(int32_t page, int32_t mode);
    void Close();
    int32_t pageValue = 0;
    int32_t mode = 0;
    std::string DateText;
    std::vector<std::string> Lines;
    uint16_t HeldCount = 0;
    uint16_t EditionNumber = 0;
};

// The duel event's character choice.
class TEminentFight_SelectNpc : public Tzor_Form {
public:
    TEminentFight_SelectNpc();
    ~TEminentFight_SelectNpc() override;
    void Draw() override;
    void ShowMode(int32_t page, int32_t mode);
    void Close();
    int32_t eventValue = 0;
    int32_t pageValue = 0;
    int32_t mode = 0;
};

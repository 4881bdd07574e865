#pragma once
// The tournament windows: the sign-up result box, the query windows of the three tournaments and their
// past editions, the hero role choice, the tournament menu window and the duel
// character choice. Each is a single global instance (FormInstance). The query windows only hide when
// closed and are reused; the choice windows free themselves.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "events/windows/rald_pop5.h"  // the conference menu, which the tournament openers show
#include "events/windows/prize_choice.h"  // the prize choice, which the tournament messages open
#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_FixedLabel;

// The title of a sect: its name for 10..41, a neutral text for any other number.
std::string SectTitle(int32_t sect);

// The match account and password of a successful sign-up. The password is shown masked until the
// player presses the reveal button; it never leaves the window and is wiped when the box is hidden.
class Tzor_JoinRaceForm : public Tzor_Form {
public:
    Tzor_JoinRaceForm();
    ~Tzor_JoinRaceForm() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void SetVisible(bool on) override;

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

// The shape shared by the tournament query windows: a background, titles, a short menu that lights up
// under the pointer and the text lines of the last answer.
class TournamentQueryForm : public Tzor_Form {
public:
    struct Title {
        std::string text;
        int32_t x = 0, y = 0;  // window-relative
    };
    TournamentQueryForm();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The menu entry whose rectangle holds the window-relative point, -1 for none.
    int32_t EntryAt(int32_t x, int32_t y) const;
    // The window-relative top of every line: a line of n bytes takes (n + 25) / 26 rows of 18 pixels.
    static std::vector<int32_t> LineTops(const std::vector<std::string>& lines, int32_t first);

    std::vector<std::string> Lines;
    std::vector<std::string> menu;
    std::vector<Title> titles;
    int32_t menuTop = 80;
    int32_t linesTop = 170;

protected:
    virtual void MenuClicked(int32_t /*entry*/) {}
    // Focuses the window (and shows it).
    void Bring();
};

// The individual martial tournament of one division.
class Tzor_WugonRaceForm : public TournamentQueryForm {
public:
    Tzor_WugonRaceForm();
    ~Tzor_WugonRaceForm() override;
    void Open(uint8_t aDivision);
    void AskOwnSchedule();
    void AskTopEight();
    void PlayerScheduleEntered(bool ok, const std::string& name);
    void PlayerResultsEntered(bool ok, const std::string& name);
    void ShowOwnSchedule(std::string_view d);
    void ShowPlayerSchedule(std::string_view d);
    void ShowTopEight(std::string_view d);
    void ShowResults(std::string_view d);
    uint8_t division = 1;

protected:
    void MenuClicked(int32_t entry) override;
};

// The sect competition of one sect.
class Tzor_FactionRaceForm : public TournamentQueryForm {
public:
    Tzor_FactionRaceForm();
    ~Tzor_FactionRaceForm() override;
    void Open(uint16_t sect);
    void ShowFor(int32_t sect) { Open(static_cast<uint16_t>(sect)); }
    void AskOwnSchedule();
    void PlayerScheduleEntered(bool ok, const std::string& name);
    void PlayerResultsEntered(bool ok, const std::string& name);
    void ShowOwnSchedule(std::string_view d);
    void ShowPlayerSchedule(std::string_view d);
    void ShowResults(std::string_view d);
    uint16_t ContestId = 0;  // the sect
    std::string sectName;

protected:
    void MenuClicked(int32_t entry) override;
};

// The hero-role team tournament.
class Trald_NpcRaceForm : public TournamentQueryForm {
public:
    Trald_NpcRaceForm();
    ~Trald_NpcRaceForm() override;
    void Open();
    void SetVisible(bool on) override;
    void OtherTeamEntered(bool ok, const std::string& name);
    void ShowOwnSchedule(std::string_view d);
    void ShowOtherSchedules(std::string_view d);
    void ShowTopEight(std::string_view d);
    void ShowResults(std::string_view d);
    void ShowTeamMembers(std::string_view d);
    void ShowTeamNames(std::string_view d);

protected:
    void MenuClicked(int32_t entry) override;
};

// Past editions of the individual tournament.
class Tzor_WugonHistoryForm : public TournamentQueryForm {
public:
    Tzor_WugonHistoryForm();
    ~Tzor_WugonHistoryForm() override;
    void ShowEdition(uint16_t held, uint16_t asked, std::string_view names);
    void EditionEntered(bool ok, int32_t number);
    uint16_t heldCount = 0;
    uint16_t editionAsked = 0;

protected:
    void MenuClicked(int32_t entry) override;
};

// Past editions of a sect competition (the sect's hall of heroes).
class Tzor_FactionHistoryForm : public TournamentQueryForm {
public:
    Tzor_FactionHistoryForm();
    ~Tzor_FactionHistoryForm() override;
    void ShowEdition(uint16_t sect, uint16_t held, uint16_t asked, std::string_view names);
    void EditionEntered(bool ok, int32_t number);
    uint16_t contestId = 0;
    uint16_t heldCount = 0;
    uint16_t editionAsked = 0;

protected:
    void MenuClicked(int32_t entry) override;
};

// The hero role choice before a match of the hero-role tournament: 36 roles, nine to a page, 45 seconds.
class Trald_SelectNpcRole : public Tzor_Form {
public:
    static constexpr uint32_t ChoiceSeconds = 45;
    Trald_SelectNpcRole();
    ~Trald_SelectNpcRole() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // single: 1 marks an individual match. Focuses the window and makes it modal.
    void Open(int32_t single);
    // Sends the end of the choice, ends the modal state and frees the window.
    void Close();
    void OkClick() { Close(); }
    // The countdown shown: 45 at the start, 0 from 45 seconds on.
    int32_t Remaining() const;
    // The role row under a screen point on the current page, 0 for none.
    uint8_t RoleAt(int32_t x, int32_t y) const;

    bool individual = false;
    uint8_t page = 1;
    uint8_t selectedRole = 0;
    uint32_t startTick = 0;
    uint8_t animFrame = 0;
    uint32_t animTick = 0;
    std::vector<uint8_t> takenRoles;

private:
    void DrawStatus();
    void DrawRoleList();
    void CollectTaken(bool draw);
    bool closed_ = false;
    int32_t prevArrow_ = -1, nextArrow_ = -1;
};

// The 23 characters of the duel event: 1..21 the two sides, 22 and 23 the suitors of the bride contest.
struct EminentRoleRecord {
    uint16_t figure;
    uint8_t type;       // 1..6
    uint8_t speed;
    int32_t hitPoints;
    uint8_t range;
};
inline constexpr int32_t EminentRoleCount = 23;
// Character n (1..23); RangeError outside.
const EminentRoleRecord& EminentRole(int32_t n);
// The type's name (1..6), empty outside.
std::string EminentTypeName(int32_t type);

// The duel event's character choice.
class TEminentFight_SelectNpc : public Tzor_Form {
public:
    TEminentFight_SelectNpc();
    ~TEminentFight_SelectNpc() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // side 1 or 2; kind 0 the two sides, 1 the bride contest. Focus and modal.
    void Open(int32_t side, int32_t kind);
    // The openers' form: ShowMode(side, kind).
    void ShowMode(int32_t side, int32_t kind) { Open(side, kind); }
    // Sends the choice with its notice, then closes.
    void ConfirmClick();
    void Close();
    // The character row under a screen point on the current page, 0 for none.
    int32_t CharacterAt(int32_t x, int32_t y) const;
    int32_t PageCount() const { return eventKind == 1 ? 1 : 3; }

    uint8_t eventKind = 0;
    uint8_t side = 1;
    uint8_t page = 1;
    int32_t eventValue = 1;  // the chosen character
    uint8_t animFrame = 0;
    uint32_t animTick = 0;

private:
    // Characters of row 1..9 of the current page (0: no row).
    int32_t RowCharacter(int32_t row) const;
    int32_t prevArrow_ = -1, nextArrow_ = -1;
};

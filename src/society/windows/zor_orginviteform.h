#pragma once
// Organisation membership: the invitation of message 84 (who invites, the organisation's seats, figures
// and rules, yes or no) and the members on line of message 92, nine to a page, a click making a member
// the private-talk target.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hud/fyx_airlight.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_FixedLabel;

struct OrgInvitation {
    static constexpr size_t RecordBytes = 1807;
    std::string name;
    std::array<std::string, 15> seats;
    int32_t figureA = 0, figureC = 0;
    int64_t figureB = 0;
    std::array<std::string, 15> rules;
};
// The 1807-byte record (a shorter one is read as if zero-filled). A length byte beyond its field
// (name 20, seat 16, rule 100 bytes) raises RangeError.
OrgInvitation ParseOrgInvitation(std::string_view record);

struct OrgMemberOnline {
    std::string name, rank, title;
};
// Entries to the end of the text (u8 n, name, u8 rank, u8 m, title); a cut entry ends the list.
std::vector<OrgMemberOnline> ParseOrgMembersOnline(std::string_view text);

class Tzor_AskJoinOrgForm : public Tzor_Form {
public:
    using Callback = std::function<void(bool ok, const std::string& inviter)>;
    Tzor_AskJoinOrgForm();
    ~Tzor_AskJoinOrgForm() override;
    // Message 84's road: the inviter's name, "@#@" and the record; nothing while one is open. A record
    // with a length byte beyond its field raises before the window is made.
    static void Open(const std::string& text);
    void ShowInvitation(const std::string& text, Callback callback);
    void Answer(bool yes);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    Tzor_FixedLabel* nameLabel = nullptr;
    OrgInvitation record;
    uint8_t rulePage = 1;
    std::string recordText;
    std::string inviter;
    Callback callback;
};

class Tzor_OrgManOnLine : public Tzor_Form {
public:
    static constexpr int32_t PageRows = 9;
    Tzor_OrgManOnLine();
    ~Tzor_OrgManOnLine() override;
    static void Open(std::string_view text);
    void ShowMembers(std::string_view text);
    void NextPage();
    void PreviousPage();
    // The member row j (1-based) under the point, 0 none.
    int32_t RowAt(int32_t x, int32_t y) const;
    // The talk target becomes the member; oneself and players outside the directory are ignored.
    void Choose(const std::string& name);
    void CloseList();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::vector<std::string> names, ranks, titles;
    int16_t firstShown = 0, lastShown = 0;
    int16_t pageCount = 0, page = 0;
    Tzor_Button* previousButton = nullptr;
    Tzor_Button* nextButton = nullptr;
};

// The organisation member list on the list pop-up's "alf001" face, with its title line.
class Tfyx_OrgMemberForm : public Tfyx_AirLightList {
public:
    Tfyx_OrgMemberForm();
    ~Tfyx_OrgMemberForm() override;
    // The rank-title list: made when absent, placed at (90, 60), 14 rows, shown in list mode 4.
    static void ShowLines(const std::vector<std::string>& lines);
    void Update(Tzor_MenuHandler& manager) override;
};

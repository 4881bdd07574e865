#pragma once
// The organisation's rank pyramid: the rank view (message 88), the title and rank dialog with its pop-up
// list of ranks 2..5, and the own rank the organisation commands test. The windows only show what the
// server sent and hand the typed answers to the organisation directory, which checks and sends them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "ui/zor_menu.h"
#include "ui/zor_popform.h"
#include "world/org_state.h"  // OwnOrgRank

class Tzor_Button;
class Tzor_Editor;
class TDask_Label;

struct OrgRankEntry {
    std::string name;  // padded to centre it in its seat
    uint8_t rank = 0;
    std::string title;
};

// Up to 15 entries (u8 n, name, u8 rank, u8 m, title); an entry cut short by the end is dropped.
std::vector<OrgRankEntry> ParseOrgRankEntries(std::string_view text);
// The name preceded by ((140 - 8n) div 2) div 8 blanks while 8n < 140.
std::string PaddedMemberName(std::string_view name);
// The entry shown on each of the 15 seat labels (-1 none): rank 1 seat 1, rank 2 the first free of 2-3,
// rank 3 of 4-7, rank 4 of 8-15; further entries of a full rank and other ranks are not shown.
std::array<int32_t, 15> PlaceOrgSeats(const std::vector<OrgRankEntry>& entries);

// What the rank view reads of the headquarters and their holy beasts.
struct OrgRankFacts {
    // The holy beast's feeding state (-1 not received yet). The amount per feeding unit is the stage's
    // last feeding (169/53, 54), read directly.
    Hook<int32_t()> feedingState{"OrgRankFacts.feedingState"};
};
OrgRankFacts& TheOrgRankFacts();

class Tzor_ViewOrgRankForm : public Tzor_Form {
public:
    using Callback = std::function<void(bool ok, const std::string& word)>;
    // Builds the window and asks for the feeding figure of a headquarters the own organisation holds.
    Tzor_ViewOrgRankForm();
    ~Tzor_ViewOrgRankForm() override;
    // Message 88's road: a new window, registered, filled and shown modally; nothing while one is open.
    static void Open(uint16_t a, int64_t b, uint16_t c, std::string_view entries);
    void ShowRanks(std::string_view text, Callback callback);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    void ViewRules();
    void ChangeRanks();
    void CloseView();

    std::array<TDask_Label*, 15> seatLabels{};
    Tzor_GrBasic* nameLabel = nullptr;
    std::array<Tzor_GrBasic*, 3> figureLabels{};
    std::vector<OrgRankEntry> entries;
    uint16_t figureA = 0;
    int64_t figureB = 0;
    uint16_t figureC = 0;
    Callback callback;
    uint8_t feeding = 0;

private:
    void PlaceSeatLabels();
    void Finish(bool sendOption);
};

class Tzor_OrgRankForm;

class Tzor_RankPop : public Tzor_PopForm {
public:
    Tzor_RankPop();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    int32_t value = 5;
};

// Mode 1 grants a title, mode 2 sets a rank. The answer is "n@#@name" + value, n the name's byte length.
class Tzor_OrgRankForm : public Tzor_Form {
public:
    using Callback = std::function<void(bool ok, const std::string& answer)>;
    Tzor_OrgRankForm();
    ~Tzor_OrgRankForm() override;
    // The command panel's and the rank view's road: made when absent, registered, laid out and shown.
    static void Open(int32_t mode);
    void SetMode(uint8_t mode);
    void ShowWithCallback(Callback callback);
    std::string Answer() const;
    void Ok();
    void Cancel();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    Tzor_Button* arrow = nullptr;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    Tzor_Editor* nameEditor = nullptr;
    Tzor_Editor* valueEditor = nullptr;
    uint8_t mode = 1;
    Tzor_RankPop* pop = nullptr;
    Callback callback;
};

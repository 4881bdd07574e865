#pragma once
// The organisation's 15 rules, five to a page (message 89), and the rule editor that this window and
// the sect's rule window share. A leader edits single rules; the changed set goes back as one message
// when the window closes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_Button;
class TDask_Memo;
class Tzor_FixedLabel;

// Line 1 takes at most 49 bytes (50 when a double-byte character would straddle the limit), line 2 the
// following whole characters, at most 50; an entry shorter than 50 bytes stays whole in line 1.
std::pair<std::string, std::string> SplitRuleLine(std::string_view entry);
// Message 89's entries (u8 number 1..15, u8 length, text) as "n." + text per rule; rules that received
// nothing are "n.". A number outside 1..15 or a text cut short by the end raises RangeError.
std::array<std::string, 15> ParseOrgRules(std::string_view body);
// The editor's memo lines: whole characters, at most 29 or 30 bytes each while more than 30 remain.
std::vector<std::string> SplitMemoLines(std::string_view body);

class Tzor_EditOrgRule : public Tzor_Form {
public:
    using Callback = std::function<void(bool ok, const std::string& text)>;
    // titleSwitch 1 draws the sect's title picture.
    explicit Tzor_EditOrgRule(uint8_t titleSwitch);
    ~Tzor_EditOrgRule() override;
    // "n." + text; the opener becomes modal again after OK or Cancel.
    void ShowRule(const std::string& text, Callback callback, Tzor_GrBasic* opener);
    // prefix + "." + the trimmed memo lines, cut to 100 bytes at a whole character.
    std::string EditedText() const;
    void Ok();
    void Cancel();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    TDask_Memo* memo = nullptr;
    std::string prefix;
    uint8_t dragging = 0;
    int32_t dragX = 0, dragY = 0;
    Callback callback;
    uint8_t titleSwitch = 0;
    int32_t titlePicture = -1;
    Tzor_GrBasic* opener = nullptr;
};

class Tzor_OrgRuleForm : public Tzor_Form {
public:
    using Callback = std::function<void(bool ok, const std::string& word)>;
    Tzor_OrgRuleForm();
    ~Tzor_OrgRuleForm() override;
    // Message 89's road: nothing while one is open; a malformed body raises before a window is made.
    static void Open(std::string_view body);
    void ShowRules(std::string_view body, Callback callback);
    void RuleEdited(bool ok, const std::string& text);
    // Rule n (1..15) as the editor and the block see it: trimmed line 1 + trimmed line 2.
    std::string RuleText(int32_t n) const;
    // The texts of the 15 rules as they are sent (the text after the number and full stop).
    std::array<std::string, 15> RuleBlock() const;
    void ViewRanks();
    void Edit();
    void CloseRules();
    void PreviousPage();
    void NextPage();
    void EditShown(int32_t k);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::array<Tzor_Button*, 5> editButtons{};
    Tzor_Button* previousButton = nullptr;
    Tzor_Button* nextButton = nullptr;
    Tzor_FixedLabel* nameLabel = nullptr;
    std::string orgName;
    std::array<std::string, 15> line1, line2;
    Tzor_EditOrgRule* editor = nullptr;
    uint8_t firstShown = 1, lastShown = 5;
    uint8_t leader = 0, editing = 0, modified = 0;
    Callback callback;

private:
    void SendIfModified(bool quota);
    void Finish(bool withCallback, bool ok, const std::string& word);
};

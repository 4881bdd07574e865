#pragma once
// The sect's written rules (fifteen numbered lines) and its automatic punishments (five conditions the
// server punishes by itself). The master edits and sends both (mode 1); every other member reads them
// (mode 2). The block as received never changes while the window is open: saving sends the edited
// state, reverting returns to the received one. The rule editor belongs to this window and goes with it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_popform.h"

class TDask_FactionRule;
class Tzor_AddButton;
class Tzor_Button;
class Tzor_CloseButton;
class Tzor_EditOrgRule;
class Tzor_Editor;
class Tzor_FixedLabel;

// The kind picker of a punishment condition: one row per kind name.
class TDask_PunishPop : public Tzor_PopForm {
public:
    explicit TDask_PunishPop(TDask_FactionRule& owner);
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t backPicture = -1;

private:
    TDask_FactionRule& owner_;
};

class TDask_FactionRule : public Tzor_Form {
public:
    static constexpr int32_t Rules = 15;
    static constexpr size_t RuleField = 101;
    static constexpr size_t RuleBytes = 100;
    static constexpr int32_t Conditions = 5;
    static constexpr size_t RecordBytes = 11;
    static constexpr size_t BlockBytes = Rules * RuleField + Conditions * RecordBytes;  // 1570
    static constexpr int32_t SplitAt = 49;

    struct Punishment {
        uint8_t enabled = 0;
        int32_t low = 0, high = 0;
        uint8_t kind = 0, minutes = 0;
    };
    struct Block {
        std::array<std::string, Rules> rules;
        std::array<Punishment, Conditions> punishments;
    };
    // The block as sent (missing bytes are zero); false for a rule whose length byte runs past its field.
    static bool ReadBlock(std::string_view text, Block& out);
    // Line A: the text when shorter than 50 bytes, else its leading whole characters up to byte 49 (50
    // when a character straddles); line B: the rest, so nothing of a 100-byte rule is lost.
    static std::pair<std::string, std::string> SplitRule(std::string_view text);
    // The condition names (GBK), conditions 1..5.
    static const std::array<std::string, Conditions>& ConditionNames();
    static bool HasRange(int32_t condition) { return condition == 1 || condition == 4 || condition == 5; }

    explicit TDask_FactionRule(int32_t aMode);
    ~TDask_FactionRule() override;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // False (and the window shows nothing new) for a block ReadBlock refuses.
    bool Fill(std::string_view text);
    void Close();
    void SplitRuleTexts();
    void LoadPunishRules();
    void ShowRulesPage();
    void ShowPunishPage();
    void Save();
    void Revert();
    void PageUp();
    void PageDown();
    void EditRule(int32_t k);
    void OnRuleEdited(bool ok, const std::string& text);
    std::string CollectRuleChanges() const;
    bool CheckPunishRules();
    void ToggleCondition(int32_t condition);
    void OpenPunishPop(int32_t condition);
    void AskPunishMinutes(int32_t row);
    void OnPunishMinutes(bool ok, int32_t minutes);
    // The low (0) or high (1) range editor of condition 1, 4 or 5; null for another condition.
    Tzor_Editor* RangeEditor(int32_t condition, int32_t side) const;
    // The rule's text as the editor shows it: trimmed line A + trimmed line B.
    std::string RuleText(int32_t n) const;

    int32_t mode = 2;
    Tzor_Button* rulesPageButton = nullptr;
    Tzor_Button* punishPageButton = nullptr;
    Tzor_Button* saveButton = nullptr;
    Tzor_Button* revertButton = nullptr;
    Tzor_Button* pageUpButton = nullptr;
    Tzor_Button* pageDownButton = nullptr;
    Tzor_CloseButton* closeButton = nullptr;
    Tzor_FixedLabel* nameLabel = nullptr;
    std::string sectName;
    std::array<std::string, Rules> lineA, lineB;
    Tzor_EditOrgRule* ruleEditor = nullptr;
    uint8_t firstShown = 1, lastShown = 5;
    uint8_t rulesEditing = 0, ruleTextChanged = 0, punishPage = 0;
    int32_t titlePicture = -1, footPicture = -1, onPicture = -1, offPicture = -1, framePicture = -1, kindPicture = -1,
            backPicture = -1, emptyRulePicture = -1, ruleTextPicture = -1;
    std::array<Tzor_Editor*, 6> rangeEditors{};  // condition 1 low, high; 4 low, high; 5 low, high
    std::array<Tzor_Button*, 5> editButtons{};
    std::array<Tzor_AddButton*, 5> kindButtons{};
    TDask_PunishPop* pop = nullptr;
    std::vector<std::string> kindNames;
    std::string received;
    Block block;
    uint8_t currentCondition = 0;
    uint8_t pendingKind = 0;
    std::array<uint8_t, Conditions> enabled{}, kinds{}, minutes{};

private:
    void Notice(const std::string& text);
    void Focus(Tzor_Editor* editor);
    void Resume();
    bool closed_ = false;
};

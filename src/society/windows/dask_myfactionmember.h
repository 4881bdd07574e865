#pragma once
// The sect status window: mode 1 is the master's duty assignment (four duties of two places each, sent
// as eight ids), mode 2 every member's view of the sect's state, its features, the duty holders and the
// member list. A click on a name makes that player the private-chat target. The duty checks here are
// only a first look: the server applies the same rules and refuses.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class TDask_ScrollBar;
class Tzor_Button;
class Tzor_CloseButton;

class TDask_MyFactionMember : public Tzor_Form {
public:
    static constexpr size_t StatusBytes = 104;
    static constexpr size_t HolderBytes = 17;
    static constexpr int32_t Places = 8;
    static constexpr size_t MemberBytes = 27;

    struct Member {
        std::string name;
        std::string title;
        uint8_t formal = 0;
    };
    // What 191/7 carries, read with every length byte held to its field.
    struct Status {
        std::string record;  // the 104-byte status record, zero where the message stopped short
        std::array<std::string, Places> holders;
        std::vector<Member> members;
        std::string master, founder, sectName;
        uint32_t money = 0, expense = 0, payDay = 0, founded = 0, skillCount = 0;
        uint16_t memberCount = 0, deposeVotes = 0, mergeVotes = 0;
        uint8_t points = 0, skillValue = 0;
        std::array<int16_t, 10> features{};
    };
    // False for a length byte beyond its field; the blocks are read as far as the text reaches.
    static bool ReadStatus(std::string_view text, Status& out);
    // The four duty names (GBK), the sect window's second tab.
    static const std::array<std::string, 4>& DutyNames();
    // The game-clock value as a date text ("青岚" year "年" ... "刻").
    static std::string DateText(uint32_t value);

    explicit TDask_MyFactionMember(int32_t aMode);
    ~TDask_MyFactionMember() override;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // False (and nothing opens) for a message ReadStatus refuses.
    bool Fill(std::string_view text);
    void Close();
    void SendDuties();
    void LoadDutyIds();
    // Duty row `row` (0..7) asks for its holder.
    void AskHolder(int32_t row);
    void OnHolderName(bool ok, const std::string& name);
    bool HoldsSameDuty(int32_t id) const;
    bool HoldsThreeDuties(int32_t id) const;
    bool IsTrainee(int32_t id) const;
    // A name from a list: the private-chat target and the window closes, or "此人不在线上".
    void TalkTo(std::string_view name);

    int32_t mode = 2;
    int32_t selectedRow = -1;
    Tzor_Button* sendButton = nullptr;
    Tzor_Button* reloadButton = nullptr;
    Tzor_CloseButton* closeButton = nullptr;
    int32_t framePicture = -1, boxPicture = -1, featurePicture = -1, backPicture = -1;
    TDask_ScrollBar* dutyBar = nullptr;
    TDask_ScrollBar* memberBar = nullptr;
    std::vector<std::string> dutyLines;
    std::vector<std::string> memberLines;
    Status status;
    std::array<int32_t, Places> pendingIds{};
    std::string payDayText, foundingText;
    std::array<std::string, 10> featureSigns;

private:
    std::string MemberLine(const Member& m) const;
    bool closed_ = false;
};

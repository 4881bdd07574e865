#pragma once
// The self-created martial-art window, in four modes: 1 the kind (normal art or joint move), 2 the
// weapon class, 3 a normal art's reference art and name, 4 a joint move's reference arts and name set
// up by the two players. The server decides every step (requests 150, messages 182); the window ends
// by handing over to the light designer or by closing. One instance at a time: a new mode is a new
// window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class TDask_WugonPop;
class Tzor_Editor;

// What outlives the windows of one creation (the command panel's share of it).
struct SelfCreateState {
    int32_t JointGroup = 0;    // basic-art code of the joint move being created, 0 none
    int16_t GroupLevel = 0;    // the player's level of the chosen basic art
    int32_t WeaponNature = 18;  // the class of weapon the self-challenge is fought with (18: any)
    bool CreationWait = false;    // a creation request waits for the server
    bool BattleRequested = false;  // the joint move's self-challenge battle was asked for
};
SelfCreateState& TheSelfCreateState();

class TDask_MainWugon : public Tzor_Form {
public:
    static constexpr size_t NameBytes = 14;

    TDask_MainWugon(uint8_t mode, int32_t argument);
    ~TDask_MainWugon() override;

    // Makes the window of a mode as the global instance, registers it and shows it.
    static TDask_MainWugon& Open(uint8_t mode, int32_t argument, std::string_view data = {});
    void ShowAndFocus(std::string_view data);
    void ChooseItem(int32_t row);
    void ConfirmOk();
    void ConfirmName();
    void CancelClick() { CloseInstance(); }
    void OpenList();
    void AdvanceAfterChallenge();
    void SetPartnerChoice(std::string_view data);
    static void CloseInstance();
    // mode 1 tests whether any art of the basic art qualifies, mode 2 fills the candidate list.
    bool CollectReferenceArts(uint8_t mode, int32_t code);
    static bool IsNameInvalid(const std::string& name);
    void AnswerReferencePrompt(bool ok);
    static void AnswerInvitePrompt(bool ok);
    static void AskInvite();
    // The picked character (0 none) of the partner pick.
    static void PickPartner(int32_t characterId);
    // The basic art of a weapon item by its kind byte: 1 → 0, 2 → 2, 3 → 4, 4 → 1, 5 → 3; -1 otherwise.
    static int32_t WeaponBasicArt(uint16_t item);
    // The mode-2 rows' basic-art codes.
    static int32_t WeaponRowCode(int32_t row);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint8_t Mode = 1;
    uint8_t WeaponGroup = 0;
    int32_t Background = -1, Frame = -1, InactiveOk = -1, InactiveName = -1;
    Tzor_Editor* NameEdit = nullptr;
    std::string Title, ReferenceLabel, NameLabel;
    TDask_WugonPop* List = nullptr;
    std::vector<int32_t> CandidateNumbers, CandidateLevels;
    std::string Selection;
    uint8_t SelectedIndex = 0;
    uint8_t ChosenKind = 0;
    int16_t ReferenceNumber = 0, ReferenceLevel = 0;
    uint8_t JointRole = 0;
    std::string InitiatorName, PartnerName;
    uint32_t InitiatorId = 0, PartnerId = 0;
    bool ReferenceSent = false;
    uint16_t PartnerReference = 0;
    std::string PartnerReferenceName, JointName;
    bool HandedOver = false;

private:
    bool Initiator() const { return Mode == 3 || (Mode == 4 && JointRole == 1); }
    void HandOver(uint8_t kind);
};

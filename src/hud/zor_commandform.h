#pragma once
// The command panel: six tabs of numbered player commands. A click, a command shortcut slot and item
// use all end in RunCommand, which passes the common refusal checks and then the command's own rule
// from the one command table.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "base/hook.h"

#include "hud/zor_commandform_checks.h"
#include "ui/zor_menu.h"
#include "hud/command_learning.h"

class Tzor_Button;
class Tzor_CommandButton;
class Tzor_ScrollBar;
class Tzor_TabButton;

// The own party as the player directory has it: its id (0 outside a team) and whether the own character
// leads it.
int32_t OwnPartyId();
bool LeadsOwnParty();

class Tzor_CommandForm : public Tzor_Form {
public:
    static constexpr int32_t PendingFrames = 6;
    static constexpr uint32_t HelpCallGapMs = 2000;

    Tzor_CommandForm();
    ~Tzor_CommandForm() override;


    // ---- numbering ----
    // Picture number of a position of tab 1..6 (looked up once), -1 outside the tab.
    int32_t GetCommandPicture(int32_t tab, int32_t position) const;
    // Base + position, -1 outside the tab.
    int32_t GetShortcutNumber(int32_t tab, int32_t position) const;
    std::string GetCommandHint(int32_t tab, int32_t position) const;
    // Positions shown on tab 1..6 now (tab 1 gains a position with the game-master flag).
    int32_t VisiblePositions(int32_t tab) const;

    // ---- the panel ----
    void PressCommand(int32_t column, int32_t row);
    void TabChanged(int32_t tab);
    void ScrollChanged(int32_t firstRow);
    // The pending countdown: the sixth frame after a press hides the panel and runs the command.
    void Update(Tzor_MenuHandler& manager) override;
    void Draw() override;

    // A command button of the panel dropped: on command shortcut slot `slot` (0..7) the slot takes the
    // picture and the position number; anywhere else (-1) the number goes to the first free slot.
    void DropCommand(int32_t tab, int32_t position, int32_t slot);

    // ---- running ----
    // Runs a position number (base + position) as given by a click, a shortcut slot or item use.
    void RunCommand(int32_t positionNumber);
    // The snapshot of the game state the common checks read.
    CommandCheckState GatherCheckState() const;
    // The command's own rule; false when the number has none.
    bool RunCommandRule(int32_t command);
    static bool HasCommandRule(int32_t command);

    // Channel switch (command 1010) over a start channel: the next channel of 0..7 whose hot-key flag is
    // set, each tried once; the start channel (7 or more counts as before 0) when none is.
    static int32_t NextHotKeyChannel(int32_t current, const std::function<bool(int32_t)>& flag);

    // Ends the own character's circling flight, tells the server (163/11) and cancels the pointer action.
    void ResetOwnCharacterState();

    // ---- state other windows keep here ----
    int32_t currentTab = 1;
    std::array<int32_t, 6> firstRow{};
    std::array<int32_t, 6> maxFirstRow{0, 1, 0, 0, 0, 0};
    int32_t pendingFrames = 0;
    int32_t pendingNumber = 0;
    uint32_t lastHelpCall = 0;
    uint32_t lastOrgListRequest = 0;
    uint8_t emote = 0;
    // The own character has greeted its master once the master came near (one greeting per panel).
    uint8_t greetedMaster = 0;
    // The greeting: the own character bows to the master (emote 27) in front of the characters around;
    // once greeted, nothing more.
    void GreetMaster(int32_t masterId);
    std::string lastEvaluatedName;
    std::string fireworkText;
    int32_t sectCharacterId = 0;
    uint8_t serviceMail = 0;
    uint8_t inventoryAllowed = 1;
    uint8_t sectWindowMark = 1;
    uint32_t pointSpendPeriod = 250;
    uint8_t sparDialogId = 0;
    uint16_t pendingItem = 0, pendingItemValue = 0;
    uint8_t pendingItemUses = 0;
    std::string pendingDiplomacyName;
    uint16_t intimidateNpc = 0;
    // The character or creature the panel's last pick named: an intimidated creature's scene id, or the
    // owner of a ship asked for assistance at sea. A failed intimidation fights it when it is a creature.
    int32_t targetId = 0;
    // The NPC a headquarters or organisation service was asked of; its dialogue reads it.
    int32_t targetNpc = 0;

    // The id of the confirmation the panel is waiting for; the practice window closes when another
    // modal window takes over while the shared confirmation still asks it.
    int32_t pendingRequestId = 0;
    // When the player's character will be deleted (days since 30 December 1899); 0: no deletion set.
    double deletionDate = 0;
    // Set and cleared by a server message: the headquarters entry (158/70) is refused while it is 1.
    uint8_t entryRefused = 0;
    // The choice the panel holds now; the teleport request 153/30 carries it.
    uint8_t currentChoice = 0;

    // ---- answers to the shared questions and picks that other subsystems arm (zor_commandform_callbacks.cpp) ----
    void AnswerChallenge(bool ok, int32_t challengerId);
    // Kinds 1..4 answer the diplomacy question about the pending organisation name; others send nothing.
    void AnswerDiplomacy(bool ok, int32_t kind);
    void AnswerDivorce(bool ok, int32_t askerId);
    void AnswerDieForLove(bool ok);
    void AnswerJointPractice(bool ok, int32_t askerId);
    void ConfirmRename(bool ok, const std::string& name);
    void ConfirmDollCart(bool ok);
    void ConfirmCastration(bool ok);
    // The marriage proposal (NPC service 20 and item use) and the family request 138/14 (NPC service 36)
    // aimed at the character under the pointer.
    void PickProposal();
    void PickFamilyTarget();
    void PickGiftTarget();
    // The gift pick reaches a target within this squared distance in map pixels.
    static constexpr int32_t GiftReach2 = 12099;

    // ---- the self-created arts ----
    // The art set (1..3) being created, 0 for none.
    uint8_t creationSet = 0;
    int32_t partnerId = 0;
    // Set when the partner invitation must be asked again after a refusal.
    bool inviteAgain = false;

    // ---- tab 2 picks, tab 5 and sect answers, fireworks (zor_commandform_social.cpp, _org.cpp,
    // _sect.cpp, fireworks.cpp) ----
    void PickBeg();
    void PickAlms();
    // Armed by the server's answer to the affection request.
    void PickSpouse();
    // Clears the own character's display state, tells the server the affection ended, drops the pick.
    void EndAffection();
    void DeclareWar(bool ok, const std::string& text);
    void AskOrgHelp(bool ok, const std::string& text);
    void OfferPeace(bool ok, const std::string& text);
    void ProposeAlliance(bool ok, const std::string& text);
    void BreakAlliance(bool ok, const std::string& text);
    void ConfirmMailAll(bool ok);
    void ConfirmDepose(bool ok);
    void AskSectTitle(bool ok, const std::string& text);
    void GiveSectTitle(bool ok, const std::string& text);
    void WarnSectMember(bool ok, const std::string& text);
    void UnwarnSectMember(bool ok, const std::string& text);
    void AskSectSuccessor(bool ok, const std::string& text);
    void ConfirmSectSuccessor(bool ok);
    void EndApprenticeConsent();
    // Sets off firework item 37006..37015 (others are refused); see fireworks.h.
    void LaunchFirework(uint16_t item, uint16_t value, uint8_t uses);

    // ---- the drawn window (zor_commandform_view.cpp) ----
    // Tab buttons, the 32 command cells, the scroll bar and the close button.
    void BuildControls();
    // Tab buttons show the current tab selected; the scroll bar takes its range and row.
    void ShowTabState();
    // The frame, then the tabs (the current one last), the cells column by column, the bar and the close
    // button.
    void UpdateControls(Tzor_MenuHandler& manager);
    // A cell dropped: on a shortcut slot of the control panel, or anywhere else.
    void DropCommandButton(Tzor_CommandButton* button, Tzor_Object* underPointer);
    std::array<Tzor_TabButton*, 6> tabButtons{};
    std::array<Tzor_CommandButton*, 32> cells{};
    Tzor_ScrollBar* scrollBar = nullptr;
    Tzor_Button* closeButton = nullptr;
    int32_t framePicture = -1;
    // --- battle-field event updates (type 169) ---
    // The label kind of the battle's peace button (0 peace, 1 service, 2 everyone): picks command 34's
    // cell row.
    uint8_t battleLabelKind = 0;

    // --- duels ---
    // 0 single duel, 1 team duel: set by the last duel invitation, read by its answer.
    uint8_t DuelKind = 0;

private:
    // picture numbers of every position of every tab, looked up once
    std::array<std::array<int32_t, 31>, 6> pictures_{};

public:
    // --- scene event values (type 169) ---
    // The three event values the panel shows (the six gate flags live in Tzor_ControlEvents).
    std::array<uint16_t, 3> EventValues{};

    // --- learning from a master ---
    CommandLearningFields learning;
    // --- automatic practice after the third rebirth (artwin/rald_threeturnrolewugon.cpp writes it) ---
    // The ultimate, inner and blocking arts chosen (0 none) and the tick the choice was made (0: no
    // automatic practice). The practice window reads the three arts.
    std::array<uint16_t, 3> autoPracticeArts{};
    uint32_t autoPracticeStart = 0;
    // --- wedding booking ---
    // Set by the booking window when it finds a booking of the own character: the booking answer then
    // neither takes the deposit again nor asks for the gifts.
    uint8_t ownBookingFlag = 0;
    // --- the selected item entry and the two-step picks ---
    // The item entries of the panel's item commands (the gun list among them) and the selected one,
    // 1-based (0: none). A gun entry keeps its shots: the bullets loaded (remaining shots) and the room
    // still free (free count: base count less the shots loaded); the gun's load and unload answers
    // rewrite the selected entry.
    struct ItemEntry {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0, baseCount = 0, remainingShots = 0, freeCount = 0;
    };
    std::vector<ItemEntry> itemEntries;
    int32_t selectedEntry = 0;
    ItemEntry* SelectedEntry() {
        if (selectedEntry < 1 || static_cast<size_t>(selectedEntry) > itemEntries.size()) return nullptr;
        return &itemEntries[static_cast<size_t>(selectedEntry - 1)];
    }
    // What the pointer arms after the first pick of a two-step action: the hearts' second pick (mode 61,
    // set by the message that starts it) and the flight's third (mode 101).
    std::function<void()> secondStep;
    static void ThirdStep();
};

// The picture of a command position through the panel when it exists, else looked up directly;
// -1 outside the tab (tab 1's game-master position counts only with the game-master flag).
int32_t CommandPictureOf(int32_t tab, int32_t position);

// True when the text is not empty and holds no byte of 32 or less outside double-byte characters; a
// lead byte with nothing after it ends the text as a broken character and is refused.
bool TextHasNoBlanks(std::string_view text);

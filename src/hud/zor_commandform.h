#pragma once
// The command panel.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_CommandForm : public Tzor_Form {
public:
    ~Tzor_CommandForm() override;

    // The id of the confirmation the panel is waiting for; the practice window closes when another
    // modal window takes over while the shared confirmation still asks it.
    int32_t pendingRequestId = 0;
    // The sect request whose list or name prompt the panel waits for (111 members, 112 apprentices; 1..4
    // the name prompts); the list fills clear it.
    int32_t pendingSectRequest = 0;
    // When the player's character will be deleted (days since 30 December 1899); 0: no deletion set.
    double deletionDate = 0;
    // Set and cleared by a server message: the headquarters entry (158/70) is refused while it is 1.
    uint8_t entryRefused = 0;
    // The choice the panel holds now; the teleport request 153/30 carries it.
    uint8_t currentChoice = 0;
    // The item whose use opened a list or a question, kept while it is open: several requests repeat it.
    struct UsedItem {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0;
    };
    UsedItem usedItem;

    // The window manager's modal hook: the practice window closes when another window (other than the
    // message box and the board-game hall) takes the modal state while the shared confirmation still
    // asks the panel's question.
    static void ClosePracticeOnModalChange(Tzor_GrBasic* window);

    // The answer to a party invitation: Cancel refuses; OK on horseback refuses with a notice; OK
    // otherwise accepts and closes an open martial-arts learning window.
    static void AnswerPartyInvite(bool ok, int32_t inviterId);

    // ---- the self-created arts ----
    // The art set (1..3) being created, 0 for none.
    uint8_t creationSet = 0;
    int32_t partnerId = 0;
    // Set when the partner invitation must be asked again after a refusal.
    bool inviteAgain = false;
    bool shipBuilding = false;
};

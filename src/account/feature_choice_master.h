#pragma once
// The command panel's choices: the master's menu "为人师表" and its apprentice and teaching-condition lists,
// taking and becoming an apprentice, the duel challenge with its waiting dialog, and the inlay list.
// Line handlers take the 1-based line; pick handlers read the character the pick hit.
#include <array>
#include <cstdint>
#include <string>

#include "base/hook.h"

class TDask_Form;

// Windows of other subsystems these choices open, and states they read; app/ wires them.
struct MasterChoiceHooks {
    // The master's teaching window, and the learning restriction window for a martial art.
    Hook<void()> openTeachingWindow{"MasterChoiceHooks.openTeachingWindow"};
    Hook<void(uint16_t art, const std::string& name)> openLearnRestriction{"MasterChoiceHooks.openLearnRestriction"};
    Hook<void()> openCastrationInfo{"MasterChoiceHooks.openCastrationInfo"};
    // The stage controller waits for the answer to a duel invitation.
    Hook<void()> markDuelWaiting{"MasterChoiceHooks.markDuelWaiting"};
};
MasterChoiceHooks& TheMasterChoiceHooks();

// What the command panel remembers between a choice and its answer.
struct MasterChoiceState {
    int32_t apprenticeListMode = 0;  // 1 expel, 2 warning letter, 3 cancel warning
    uint8_t duelMode = 0;
};
MasterChoiceState& TheMasterChoiceState();

void ChooseMasterCommand(TDask_Form& list, int32_t line);
// The master's "收徒": needs the teaching set up and the master switch on, then picks the apprentice.
void TakeApprentice();
// The apprentice list; with a click handler (ChooseApprentice) unless it is only the query.
void ShowApprenticeList(TDask_Form& list, bool withClick);
void ChooseApprentice(TDask_Form& list, int32_t line);
void ChooseTeachingCondition(TDask_Form& list, int32_t line);
void StartBecomeApprentice();
void PickMaster();
void PickApprentice();
void AnswerApprenticeRequest(bool ok, int32_t requesterId);
void ShowCastrationInfo();
void ChooseInlayMode(int32_t line);
void ChooseDuelWay(TDask_Form& list, int32_t line);
void AnswerDuelName(bool ok, const std::string& name);
void AnswerDuelWait(bool ok, int32_t id);
// The near duel's pick answered: the clicked character's target id (-1 for none); with the duel card's
// pointer a duel-card invitation instead of a spar.
void SparWithPicked(int32_t targetId, bool duelCard);

#pragma once
// The midwife, nursery and child lists of the list window: what a line does, the checks the client makes
// first with their refusals, and the child commands sent (type 164). Line handlers take the 1-based line.
//
// The own child lives in the children's model, which these lists read and set directly; the shopping
// route and the pick-up settings live with the child's windows and come through ChildListHooks, wired by
// the child slice. Child work and child purchases without an own child are refused.
#include <cstdint>
#include <string>

#include "base/hook.h"

class TDask_Form;

struct ChildListHooks {
    // The shopping trip: sets the route city (from the map when none yet) and its start in the child
    // manager and returns the city (0: no route); then copies that city's route into the own child.
    Hook<int32_t()> prepareShoppingRoute{"ChildListHooks.prepareShoppingRoute"};
    Hook<void(int32_t city)> copyShoppingRoute{"ChildListHooks.copyShoppingRoute"};
    // The child menu on its pick-up settings page.
    Hook<void()> openPickUpSettings{"ChildListHooks.openPickUpSettings"};
};
ChildListHooks& TheChildListHooks();

// The install functions of the child list kinds.
void InstallMidwifeHandlers(TDask_Form& list);
void InstallChildShopHandlers(TDask_Form& list);
void InstallChildWorkHandlers(TDask_Form& list);
void InstallChildSettingHandlers(TDask_Form& list);
void InstallChildGuardianHandlers(TDask_Form& list);
void InstallNurseryHandlers(TDask_Form& list);
void InstallTakeBackHandlers(TDask_Form& list);

void ChooseMidwifeService(TDask_Form& list, int32_t line);
void AskChildBuyAmount(TDask_Form& list, int32_t line);
void AnswerChildBuyAmount(TDask_Form& list, int32_t line, bool ok, int32_t number);
void SendChildPurchase(TDask_Form& list);
void ResetChildPurchase(TDask_Form& list);
// The amount column of a shopping line (its last 10 bytes).
int32_t ChildBuyAmount(const TDask_Form& list, int32_t line);
void ChooseChildWork(TDask_Form& list, int32_t line);
void ChooseChildSetting(TDask_Form& list, int32_t line);
void AnswerInnerForceRefill(bool ok, int32_t number);
void ChooseChildGuardian(TDask_Form& list, int32_t line);
void ChooseNurseryAction(TDask_Form& list, int32_t line);
void TakeBackChild(TDask_Form& list, int32_t line);
// The nursery action (1 visit, 2 take back) the child list of the server answers.
int32_t& NurseryAction();

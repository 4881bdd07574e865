/*
 * Lets the command panel open the points prize window and ask whether it or a quiz is open. Each
 * answer comes from a live lookup, so no open state has to be kept in step.
 */
#include "app/quiz_wiring.h"

#include "base/global.h"
#include "events/windows/dask_stitchqa.h"
#include "events/windows/rald_quiz.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_system.h"
#include "player/zor_role.h"

void WireQuizzes() {
    SystemCommandServices& system = TheSystemCommandServices();
    system.pointsPrizeOpen = [] { return find<Trald_Inquire_QA>() != nullptr; };
    system.openPointsPrize = [] { Trald_Inquire_QA::Open(); };
    Tzor_CommandForm::services.quizOpen = [] {
        const auto* role = find<Tzor_Role>();
        // The quiz also counts as open without its window while the role's flag is exactly 1.
        return find<Trald_StitchQA>() != nullptr || (role && role->quizEventFlag == 1);
    };
}

void UnwireQuizzes() {
    SystemCommandServices& system = TheSystemCommandServices();
    system.pointsPrizeOpen = nullptr;
    system.openPointsPrize = nullptr;
    Tzor_CommandForm::services.quizOpen = nullptr;
}

#include "app/quiz_wiring.h"

#include "base/global.h"
#include "events/windows/dask_stitchqa.h"
#include "events/windows/rald_quiz.h"
#include "handlers/rest_event_messages.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_system.h"
#include "player/zor_role.h"

void WireQuizzes() {
    RestEventHooks& rest = TheRestEventHooks();
    rest.quizOpen = [] { return find<TDask_StitchQA>() != nullptr; };
    rest.openQuiz = [](int32_t kind, std::string_view questions) {
        RestEventHooks& h = TheRestEventHooks();
        const int32_t lantern = kind == 2 && h.currentLantern ? h.currentLantern() : 0;
        TDask_StitchQA::Open(static_cast<uint8_t>(kind), questions, lantern);
    };
    rest.closeQuiz = [] {
        if (auto* quiz = find<TDask_StitchQA>()) quiz->Close();
    };
    SystemCommandServices& system = TheSystemCommandServices();
    system.pointsPrizeOpen = [] { return find<Trald_Inquire_QA>() != nullptr; };
    system.openPointsPrize = [] { Trald_Inquire_QA::Open(); };
    Tzor_CommandForm::services.quizOpen = [] {
        const auto* role = find<Tzor_Role>();
        return find<Trald_StitchQA>() != nullptr || (role && role->quizEventFlag == 1);
    };
}

void UnwireQuizzes() {
    RestEventHooks& rest = TheRestEventHooks();
    rest.quizOpen = nullptr;
    rest.openQuiz = nullptr;
    rest.closeQuiz = nullptr;
    SystemCommandServices& system = TheSystemCommandServices();
    system.pointsPrizeOpen = nullptr;
    system.openPointsPrize = nullptr;
    Tzor_CommandForm::services.quizOpen = nullptr;
}

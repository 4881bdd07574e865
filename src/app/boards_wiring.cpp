// The ranking boards, the tool-set list and the confession board, opened by the services' rows.
#include "app/boards_wiring.h"

#include <functional>

#include "account/dask_billboard.h"
#include "account/dask_tenboard.h"
#include "account/toolset_list.h"
#include "account/valent_notepop.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "ui/form_instance.h"
#include "world/window_openers.h"

void WireBoards() {
    WindowOpeners& openers = TheWindowOpeners();
    openers.Register(ServiceWindow::RankingMenu, [](int32_t page) { FormInstance<TDask_billboard>().SetKind(page); },
                     [] { return find<TDask_billboard>() != nullptr; });
    // No service row opens the ten-best board; the rows only ask whether it is up.
    openers.Register(ServiceWindow::RankingBoard, nullptr, [] { return find<TDask_TenBoard>() != nullptr; });
    openers.Register(ServiceWindow::ToolGroups, [](int32_t) { OpenToolSetList(); });
    openers.Register(ServiceWindow::ConfessionBoard, ChooseValentineService);
    TheServiceHooks().clearConfessionCounters = [] { TheConfessionBoardLists().Clear(); };
}

void UnwireBoards() {
    TheWindowOpeners().Unregister({ServiceWindow::RankingMenu, ServiceWindow::RankingBoard, ServiceWindow::ToolGroups,
                                   ServiceWindow::ConfessionBoard});
    TheServiceHooks().clearConfessionCounters = nullptr;
}

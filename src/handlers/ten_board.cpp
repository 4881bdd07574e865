#include "handlers/ten_board.h"

#include <string_view>

#include "account/dask_tenboard.h"
#include "base/bytes.h"
#include "base/filelog.h"
#include "base/global.h"
#include "ui/form_instance.h"

void HandleTenBoard(const std::string& body) {
    if (find<TDask_TenBoard>() || body.empty()) return;
    const uint8_t kind = bytes::At(body, 0);
    if (!TDask_TenBoard::TitleOfKind(kind)) {
        LogInfo("ranking answer of unknown board kind " + std::to_string(kind) + " dropped");
        return;
    }
    TDask_TenBoard& board = FormInstance<TDask_TenBoard>(static_cast<int32_t>(kind));
    board.Fill(std::string_view(body).substr(1));
    board.Show();
}

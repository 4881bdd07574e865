/*
 * Opens the prize windows through one shared routine and keeps the few rules they have: board
 * bounds, the leave request, and the tip item read from the role's reel.
 */
#include "featurewin/point_mall_machines.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

void OpenMachineWindow(Tzor_Form& window, bool modal) {
    auto* m = find<Tzor_MenuHandler>();
    window.SetVisible(true);
    // Without a window manager the window is still made visible; focus and modality are skipped.
    if (!m) return;
    m->SetFocus(&window);
    if (modal) m->SetModal(true, &window);
}

TRald_Laba::~TRald_Laba() { forget<TRald_Laba>(this); }

TRald_HappyPoke::~TRald_HappyPoke() { forget<TRald_HappyPoke>(this); }

uint8_t& TRald_HappyPoke::Cell(int32_t column, int32_t row) {
    // Checked before the casts, since column 0 would otherwise wrap to a huge index. Cell (10, 1)
    // is Cells[9][0].
    if (column < 1 || column > int32_t(Side) || row < 1 || row > int32_t(Side)) throw RangeError();
    return Cells[static_cast<size_t>(column - 1)][static_cast<size_t>(row - 1)];
}

void TRald_HappyPoke::Close() {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage("1G");
    CloseFormLater(this);
}

TGxo_Online_Laba::~TGxo_Online_Laba() { forget<TGxo_Online_Laba>(this); }

void TGxo_Online_Laba::ShowSlotTip(int32_t position) {
    const auto* role = find<Tzor_Role>();
    // Position 22 reads entry 21. A position outside the reel, or no role, sets 0 and so clears an
    // earlier tip.
    tipItem = role && position >= 1 && position <= 22 ? role->treasureReel[static_cast<size_t>(position - 1)].item : 0;
}

TPrux_Laba::~TPrux_Laba() { forget<TPrux_Laba>(this); }

void TPrux_Laba::ShowSlotTip(int32_t position) {
    const auto* role = find<Tzor_Role>();
    tipItem = role && position >= 1 && position <= 18 ? role->keyBoxReel[static_cast<size_t>(position - 1)].item : 0;
}

std::array<KeyBoxRecord, 20>& KeyBoxRanking() {
    // One table shared by all callers, built on the first call.
    static std::array<KeyBoxRecord, 20> ranking{};
    return ranking;
}

TPrux_KeyKing::~TPrux_KeyKing() { forget<TPrux_KeyKing>(this); }

void TPrux_KeyKing::Open() {
    rowsPerPage = RowsPerPage;
    scroll = 0;
    OpenMachineWindow(*this, false);
}

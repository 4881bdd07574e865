/*
 * Runs a purchase window for four materials: a row's two buttons change its quantity by Step,
 * Recount brings the total up to date, and Buy compares that total with the player's money. A
 * purchase that passes goes out as one message built by Payload, after which Close ends the
 * window. Draw only reads quantities and total, so a change to quantities must be followed by
 * Recount or the shown price and the money test go stale.
 */
#include "trade/windows/vosk_zonestoreresform.h"

#include <limits>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t ZsNameX = 20, ZsPriceX = 85, ZsQuantityX = 140;

// The order must match Codes, UnitPrices and RowY, since one row index serves all four arrays.
const std::string& ZsName(size_t row) {
    static const std::array<const std::string*, TVosk_ZoneStoreResForm::Materials> names = {
        &"石头"_gbk, &"炭火"_gbk, &"钢铁"_gbk, &"木材"_gbk};
    return *names[row];
}

}  // namespace

TVosk_ZoneStoreResForm::TVosk_ZoneStoreResForm() {
    SetBounds(290, 85, 260, 350);
    SetBorderWidth(8);
    background_ = Painter().FindPic("add010");
    for (int32_t r = 0; r < Materials; ++r) {
        const int32_t y = RowY[static_cast<size_t>(r)] - 7;
        MakeHudButton(this, 120, y, 12, 12, "scr007", [this, r] { Raise(r); });
        MakeHudButton(this, 200, y, 12, 12, "scr008", [this, r] { Lower(r); });
    }
    MakeHudButton(this, 95, 280, 70, 30, "Buy002", [this] { Buy(); });
    MakeHudButton(this, 223, 5, 16, 16, "cls002", [this] { Close(); });
    visible = true;
}

TVosk_ZoneStoreResForm::~TVosk_ZoneStoreResForm() {
    // Forgets the registration only when it points at this instance, so destroying another one
    // leaves the registered window in place.
    if (find<TVosk_ZoneStoreResForm>() == this) forget<TVosk_ZoneStoreResForm>(this);
}

void TVosk_ZoneStoreResForm::Open() {
    auto& form = FormInstance<TVosk_ZoneStoreResForm>();
    form.SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(&form);
        manager->SetModal(true, &form);
    }
}

void TVosk_ZoneStoreResForm::Recount() {
    total = 0;
    // Widened before multiplying: four quantities near the int32 limit add up to more than an
    // int32 holds.
    for (size_t r = 0; r < quantities.size(); ++r) total += int64_t{quantities[r]} * UnitPrices[r];
}

void TVosk_ZoneStoreResForm::Raise(int32_t row) {
    if (row < 0 || row >= Materials) return;
    // Quantities stay multiples of Step, so the highest reachable is 2,147,480,000; at that value
    // a further press leaves the row unchanged.
    int32_t& q = quantities[static_cast<size_t>(row)];
    // The request carries the quantity as an int32: a press that would pass it is not taken.
    if (q <= std::numeric_limits<int32_t>::max() - Step) q += Step;
    Recount();
}

void TVosk_ZoneStoreResForm::Lower(int32_t row) {
    if (row < 0 || row >= Materials) return;
    int32_t& q = quantities[static_cast<size_t>(row)];
    // Stops at zero: 20,000 becomes 10,000, and 10,000 becomes 0.
    q = q > Step ? q - Step : 0;
    Recount();
}

std::string TVosk_ZoneStoreResForm::Payload() const {
    std::string payload;
    for (size_t r = 0; r < quantities.size(); ++r) {
        // Rows at zero take no bytes. With 20,000 in row 0 and 10,000 in row 3 the payload is code
        // 2, 20,000, code 1, 10,000: ten bytes.
        if (quantities[r] == 0) continue;
        payload.push_back(static_cast<char>(Codes[r]));
        bytes::PutI32(payload, quantities[r]);
    }
    return payload;
}

void TVosk_ZoneStoreResForm::Buy() {
    const auto* role = find<Tzor_Role>();
    const int64_t money = role ? role->Money() : 0;
    // A missing role counts as no money. The refusal returns before Close, so the window stays
    // open with its quantities.
    if (money < total) return notices::Notice("金钱不足"_gbk, 0);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendComposeCommand(15, 0, Payload());
    Close();
}

void TVosk_ZoneStoreResForm::Close() {
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
    // Close runs from a press on one of this form's own buttons, so the form is handed to
    // CloseFormLater and not deleted here.
    CloseFormLater(this);
}

void TVosk_ZoneStoreResForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    const auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& s) {
        paint.DrawText(0, left + x, top + y, 0, colour, 0, 200, 16, s, true);
    };
    text(ZsNameX, 20, 0xFFFF, "材料   价格      数量"_gbk);
    for (size_t r = 0; r < quantities.size(); ++r) {
        const int32_t y = RowY[r];
        text(ZsNameX, y, 0xFFE0, ZsName(r));
        text(ZsPriceX, y, 0xFFFF, std::to_string(UnitPrices[r]));
        text(ZsQuantityX, y, 0xFFFF, std::to_string(quantities[r]));
    }
    const auto* role = find<Tzor_Role>();
    text(ZsNameX, 130, 0xFFFF, "总价:  "_gbk + std::to_string(total));
    text(ZsNameX, 160, 0xFFFF, "身上金钱:  "_gbk + std::to_string(role ? role->Money() : 0));
}

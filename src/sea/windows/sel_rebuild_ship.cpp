/*
 * Lists the player's ships for one chosen action and turns a click on a ship into that action's
 * request. A message's sub-code picks the action, Open reads the ships and makes the window modal,
 * and MouseDown records the row and hands the ship to Act. Act sends a request, refuses with a
 * notice, or hands over to a dialog whose answer comes back through ConfirmSell or
 * ConsignPriceEntered. Those two find the ship again through chosenRow, so ships must keep its
 * order between the click and the answer.
 */
#include "sea/windows/sel_rebuild_ship.h"

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/build_ship.h"
#include "sea/shipyard_shared.h"
#include "sea/windows/do_new_boat.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

using ChoiceAction = shiplists::ShipChoiceAction;

// Sell and consign share one verb, so their prompts read the same.
std::string ChoiceVerb(ChoiceAction a) {
    switch (a) {
        case ChoiceAction::Rebuild: return "改造"_gbk;
        case ChoiceAction::Launch: return "启航"_gbk;
        case ChoiceAction::Supply: return "補給"_gbk;
        case ChoiceAction::Sell:
        case ChoiceAction::Consign: return "變賣"_gbk;
        case ChoiceAction::Repair: return "修理"_gbk;
        case ChoiceAction::LoadShells: return "装霹雳弹"_gbk;
    }
    return {};
}

// Without a role the money counts as 0, which refuses a rebuild and any repair with a price above
// 0.
int64_t ChoiceMoney() {
    const auto* role = find<Tzor_Role>();
    return role ? static_cast<int64_t>(role->Money()) : 0;
}

void ChoicePending(int32_t value) { PendingShipValue() = value; }

// The limit stays on the dialog's editor until it is set again: the consign path sets 8 before
// asking and 16 once the answer is in.
void ChoiceEditorLimit(int32_t characters) {
    if (auto* input = find<Tzor_TextInputForm>(); input && input->editor) input->editor->SetMaxLength(characters);
}

// The shared list window's consignment mark (its first stored value 156, set by its sell choice).
bool ChoiceConsignMarked() {
    const auto* list = find<TDask_Form>();
    return list && !list->values1.empty() && list->values1.front() == 156;
}

}  // namespace

TDask_SelReBuildShip::TDask_SelReBuildShip() {
    SetBounds(300, 144, 254, 240);
    SetBorderWidth(8);
    UseFrameStyle2();
    picture = Painter().FindPic("ash002");
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 219, 3, 16, 16, "cls002", [this] { Close(); });
    visible = enabled = true;
}

TDask_SelReBuildShip::~TDask_SelReBuildShip() { forget<TDask_SelReBuildShip>(this); }

// The action is settled before anything is closed, so an unknown sub-code leaves an open list
// alone. The consignment mark has to be read here, since Open clears it.
void TDask_SelReBuildShip::OpenFromMessage(uint8_t subCode, std::string_view payload) {
    Action a = Action::Rebuild;
    switch (subCode) {
        case 14:
            if (find<TDask_SelReBuildShip>()) return;
            break;
        case 15: a = Action::Launch; break;
        case 44: a = Action::Supply; break;
        case 47: a = ChoiceConsignMarked() ? Action::Consign : Action::Sell; break;
        case 49: a = Action::Repair; break;
        case 83: a = Action::LoadShells; break;
        default: return;
    }
    if (auto* open = find<TDask_SelReBuildShip>()) open->Close();
    // Open takes the focus and the modal state from the menu handler, so without one no list is
    // made.
    if (!find<Tzor_MenuHandler>()) return;
    FormInstance<TDask_SelReBuildShip>().Open(a, payload);
}

void TDask_SelReBuildShip::Open(Action aAction, std::string_view payload) {
    action = aAction;
    // The old ships and the old choice go together; a chosenRow left over would point into the new
    // list.
    ships.clear();
    chosenRow = -1;
    prompt = "请选择要"_gbk + ChoiceVerb(action) + "的船只"_gbk;
    if (action == Action::Consign)
        if (auto* list = find<TDask_Form>()) list->values1.clear();  // the mark serves one list
    auto show = [this] {
        if (auto* m = find<Tzor_MenuHandler>()) {
            m->SetFocus(this);
            m->SetModal(true, this);
        }
    };
    // The reader fills ships directly, so the rows read before a failure stay. Both paths run
    // show, and the exception still reaches the caller.
    try {
        shiplists::ReadShipChoiceRows(payload, action, ships);
    } catch (...) {
        show();
        throw;
    }
    show();
}

// Rows start 80 below the window's top and repeat every 25, each 16 high: row 2 runs from top +
// 130 to top + 146. The gap between rows belongs to none of them.
UiRect TDask_SelReBuildShip::Row(int32_t i) const {
    const int32_t y = top + 80 + 25 * i;
    return {left + 17, y, left + 264, y + 16};
}

std::string TDask_SelReBuildShip::ValueText(int32_t value) { return "价值:"_gbk + std::to_string(value) + " " + "两"_gbk; }

// The index is stored plus one, because the requests and the dialog answers count rows from 1. A
// click beside the rows changes nothing.
void TDask_SelReBuildShip::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t i = 0; static_cast<size_t>(i) < ships.size(); ++i) {
        if (!Row(i).Holds(x, y)) continue;
        chosenRow = i + 1;
        return Act(ships[static_cast<size_t>(i)]);
    }
}

void TDask_SelReBuildShip::SendForChosen(uint8_t subCode, const std::string& payload) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(subCode, payload);
}

// A request names the ship in one of two ways: rebuild, shells and consign send the row in the
// list, the others send the ship's id. Each is one byte, and swapping them would name a different
// ship.
void TDask_SelReBuildShip::Act(const shiplists::ShipChoiceRow& ship) {
    const uint8_t k = ship.kind;
    const std::string row(1, static_cast<char>(chosenRow));
    const std::string id(1, static_cast<char>(ship.shipId));
    switch (action) {
        case Action::Rebuild:
            // These two refusals return without closing, so the player can pick another ship; a
            // lack of money below closes the list.
            if (k == shiplists::GhostKind) return notices::Notice("幽灵船不能改造"_gbk, 0);
            if (ship.repairFlag == 1) return notices::Notice("待修复，修理好才能改造"_gbk, 0);
            if (ChoiceMoney() >= RebuildMoney) {
                SendForChosen(10, row);
                const auto* men = find<Tzor_ManManager>();
                // Rebuild leaves the own id (0 without a man manager) as the pending ship value,
                // while launch and supply leave the ship's kind.
                ChoicePending(men ? men->ownId : 0);
                NeedBuildShip();
            } else {
                notices::Notice("改造费要一万元，身上钱不够"_gbk, 0);
            }
            return Close();
        case Action::Launch:
        case Action::Supply:
            SendForChosen(action == Action::Launch ? 12 : 25, id);
            ChoicePending(k);
            return Close();
        case Action::Sell: {
            auto* ask = find<Tzor_OKCancelForm>();
            if (!ask) return;
            // The answer arrives later, when this window may be gone, so the callback looks the
            // window up again and does not capture this.
            ask->AskWithId(0, "你的船"_gbk + ValueText(ship.value) + "，确定要卖吗？"_gbk, [](bool ok, int32_t) {
                if (auto* w = find<TDask_SelReBuildShip>()) w->ConfirmSell(ok);
            });
            return;
        }
        case Action::Repair:
            // Here the ship's value is the repair price, where the sell list shows it as the sale
            // value. Money equal to the price is enough. The list closes whether the request was
            // sent or refused.
            if (k == shiplists::GhostKind) notices::Notice("幽灵船不能修复"_gbk, 0);
            else if (ChoiceMoney() < ship.value) notices::Notice("修理费要"_gbk + std::to_string(ship.value), 0);
            else SendForChosen(45, id);
            return Close();
        case Action::LoadShells:
            if (k == shiplists::GhostKind) notices::Notice("幽灵船不能补给弹药"_gbk, 0);
            else if (k == shiplists::ExplosiveKind) notices::Notice("爆炸船不能补给弹药"_gbk, 0);
            else SendForChosen(53, row);
            return Close();
        case Action::Consign: {
            // Kinds 0 to 3 go on to the price question; from 4 up the list stays open for another
            // pick.
            if (k >= 4) return notices::Notice("此等级的船不能寄卖"_gbk, 0);
            auto* input = find<Tzor_TextInputForm>();
            if (!input) return;
            // Eight characters are just enough for the highest price, 12000000.
            ChoiceEditorLimit(8);
            input->AskNumber("请输入要卖"_gbk + ShipKindName(k) + "_" + ship.name + "」号的价钱"_gbk, 0,
                             [](bool ok, int32_t price) {
                                 if (auto* w = find<TDask_SelReBuildShip>()) w->ConsignPriceEntered(ok, price);
                                 else ChoiceEditorLimit(16);
                             });
            return;
        }
    }
}

// A refusal, or a row that no longer fits the list, gives the modal state back to this window so
// that the player can go on choosing. With two ships, chosenRow 3 is out of range and chosenRow 2
// reads ships[1].
void TDask_SelReBuildShip::ConfirmSell(bool ok) {
    if (!ok || chosenRow < 1 || static_cast<size_t>(chosenRow) > ships.size()) {
        if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, this);
        return;
    }
    SendForChosen(28, std::string(1, static_cast<char>(ships[static_cast<size_t>(chosenRow - 1)].shipId)));
    Close();
}

void TDask_SelReBuildShip::ConsignPriceEntered(bool ok, int32_t price) {
    // The limit is restored before any check, so every way out leaves the editor at 16.
    ChoiceEditorLimit(16);
    auto* m = find<Tzor_MenuHandler>();
    if (!ok || chosenRow < 1 || static_cast<size_t>(chosenRow) > ships.size()) {
        if (m) m->SetModal(true, this);
        return;
    }
    // Both ends are allowed: 0 and 12,000,000 pass, 12,000,001 gets the notice and the list stays
    // open.
    if (price < 0 || price > MaxConsignPrice) {
        notices::Notice("金额不正确"_gbk, 0);
        if (m) m->SetModal(true, this);
        return;
    }
    // The record is the row byte followed by the price.
    std::string payload(1, static_cast<char>(chosenRow));
    bytes::PutI32(payload, price);
    SendForChosen(65, payload);
    Close();
}

// The flag lets the window be queued for closing only once, however many paths call this. The
// closing is deferred, so Act can still return through the object.
void TDask_SelReBuildShip::Close() {
    if (closed_) return;
    closed_ = true;
    CloseFormLater(this);
}

void TDask_SelReBuildShip::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    p.DrawText(0, left + 50, top + 25, 0, 0x0540, 0, 300, 20, prompt, true);
    p.DrawText(0, left + 50, top + 50, 0, 0x0015, 0, 300, 20, "船類"_gbk, true);
    p.DrawText(0, left + 162, top + 50, 0, 0x0015, 0, 300, 20, "船號"_gbk, true);
}

void TDask_SelReBuildShip::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& p = Painter();
    const int32_t px = manager.pointerX, py = manager.pointerY;
    for (int32_t i = 0; static_cast<size_t>(i) < ships.size(); ++i) {
        const shiplists::ShipChoiceRow& ship = ships[static_cast<size_t>(i)];
        const UiRect r = Row(i);
        const std::string kindName = ShipKindName(ship.kind);
        if (r.Holds(px, py)) {
            p.DrawText(0, left + 17, r.top, 0, 0x07FF, 0x001F, 128, 20, kindName, false);
            p.DrawText(0, left + 112, r.top, 0, 0x07FF, 0x001F, 128, 20, ship.name, false);
            // Only the sell list shows a value, 20 pixels right of the pointer and only for the
            // row under it.
            if (action == Action::Sell) p.DrawText(0, px + 20, py, 0, 0xFFFF, 0xF800, 300, 20, ValueText(ship.value), false);
        } else {
            // This is the same condition on which Act refuses a rebuild, so the ship's name
            // changes colour before the player clicks it.
            const bool waits = action == Action::Rebuild && ship.repairFlag == 1;
            p.DrawText(0, left + 17, r.top, 0, 0x001F, 0, 128, 20, kindName, true);
            p.DrawText(0, left + 112, r.top, 0, waits ? 0xF800 : 0x001F, 0, 128, 20, ship.name, true);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

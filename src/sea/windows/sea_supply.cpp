/*
 * Lets the player set supply amounts row by row and sends the increases to the server. The window
 * kind decides nearly everything: 1 comes before sailing, 2 works from limits in the payload, 3
 * gives supplies to another ship, and 4 starts from the own ship's stock. OpenWindow checks the
 * payload, Open fills the starting amounts and limits, the plus, minus and typed changes are held
 * to them by ValidateRow, and Confirm checks again before sending. Finish closes the window and,
 * for kind 1, goes on towards putting to sea.
 */
#include "sea/windows/sea_supply.h"

#include <vector>

#include "account/zor_dialogs.h"
#include "account/zor_newrole.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "sea/ship_control.h"
#include "sea/build_ship.h"
#include "sea/shipyard_shared.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/windows/ship_invite.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"

namespace {

// Tops of rows 1..8: name and value column, editor, plus and minus.
constexpr std::array<int32_t, 9> SupplyNameTop{0, 82, 117, 155, 190, 230, 265, 303, 337};
// Index 0 is a filler in these tables, so a row number 1..8 indexes them directly.
constexpr std::array<int32_t, 9> SupplyEditTop{0, 81, 116, 154, 189, 230, 265, 303, 337};
constexpr std::array<int32_t, 9> SupplyButtonTop{0, 79, 116, 152, 190, 229, 265, 302, 338};

// The rows a payload names, read whole before anything changes.
struct SupplyRecord {
    uint8_t row = 0;
    uint16_t first = 0, second = 0;
};

// Reads the whole payload into records or raises. A kind 1 record is 3 bytes (row, u16) and for
// kinds 2 and 3 it is 5 bytes (row, u16, u16); kind 4 takes nothing from the payload.
std::vector<SupplyRecord> ReadSupplyPayload(uint8_t kind, std::string_view payload) {
    std::vector<SupplyRecord> out;
    if (kind == 4) return out;
    bytes::Cursor c(payload);
    while (!c.AtEnd()) {
        SupplyRecord r;
        r.row = c.U8();
        r.first = c.U16();
        if (kind != 1) r.second = c.U16();
        c.Require();
        // The row later indexes the per-row arrays unchecked, so a number outside them has to be
        // refused here.
        if (r.row < 1 || r.row > TDask_SeaSupply::MaxRows) throw RangeError();
        out.push_back(r);
    }
    return out;
}

Tzor_Button* SupplyButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(pic);
    b->visible = b->enabled = true;
    return b;
}

void SupplyText(int32_t x, int32_t y, uint16_t colour, const std::string& text) {
    Painter().DrawText(0, x, y, 0, colour, 0, 300, 18, text, true);
}

// A row outside 1..8 gets the first name instead of reading past the list.
const std::string& SupplyName(int32_t row) { return SupplyNames()[static_cast<size_t>(row >= 1 && row <= 8 ? row - 1 : 0)]; }

}  // namespace

TDask_SeaSupply& TDask_SeaSupply::OpenWindow(uint8_t kind, std::string_view payload) {
    (void)ReadSupplyPayload(kind, payload);  // a malformed payload ends the message here
    // The payload was parsed above just to let it raise before this point, so a bad message leaves
    // an open window as it was.
    if (auto* open = find<TDask_SeaSupply>()) open->Close();
    TDask_SeaSupply& w = FormInstance<TDask_SeaSupply>(kind);
    w.Open(payload);
    return w;
}

// Kind 3 shows an eighth row that the others lack; the editors and buttons exist for rows
// 1..rowCount, which is why the row methods check that range first.
TDask_SeaSupply::TDask_SeaSupply(uint8_t aKind) : kind(aKind), rowCount(aKind == 3 ? 8 : 7) {
    SetBounds(200, 25, 399, 507);
    UiPainter& paint = Painter();
    picture = paint.FindPic("seaf10");
    for (int32_t r = 1; r <= rowCount; ++r) {
        auto* e = new TDask_Editor(this);
        e->SetBounds(170, SupplyEditTop[static_cast<size_t>(r)], 64, 18);
        // Seven digits keep typed amounts at 9999999 or less, well under the cap in ValueOf.
        e->maxLength = 7;
        e->fontColor = 0xFFE0;
        e->id = r;
        e->visible = e->enabled = true;
        e->SetText("0");
        editors[static_cast<size_t>(r)] = e;
        auto* p = new Tzor_AddButton(this);
        p->SetBounds(244, SupplyButtonTop[static_cast<size_t>(r)], 15, 15);
        p->picture = paint.FindPic("seaf13");
        p->id = r;
        p->visible = p->enabled = true;
        // The button passes back its id, which was set to the row number, so one handler serves
        // all rows.
        p->OnPress = [this](int32_t row) { Increase(row); };
        plus[static_cast<size_t>(r)] = p;
        auto* m = new Tzor_AddButton(this);
        m->SetBounds(263, SupplyButtonTop[static_cast<size_t>(r)], 15, 15);
        m->picture = paint.FindPic("seaf14");
        m->id = r;
        m->visible = m->enabled = true;
        m->OnPress = [this](int32_t row) { Decrease(row); };
        minus[static_cast<size_t>(r)] = m;
    }
    okButton = SupplyButton(this, 115, 387, 64, 28, "seaf11");
    okButton->OnClick = [this] { Confirm(); };
    resetButton = SupplyButton(this, 225, 387, 64, 28, "seaf12");
    resetButton->OnClick = [this] { Reset(); };
    // Kind 1 has no close button, so of the window's own buttons OK is the one that leaves it, and
    // leaving passes through the checks in Confirm.
    if (kind != 1) {
        closeButton = SupplyButton(this, 317, 5, 23, 23, "seaf20");
        closeButton->OnClick = [this] { Finish(); };
    }
    visible = enabled = true;
}

TDask_SeaSupply::~TDask_SeaSupply() { forget<TDask_SeaSupply>(this); }

// Takes a snapshot of the player's ship when the window opens; without a ship the default values
// are returned.
TDask_SeaSupply::OwnShip TDask_SeaSupply::ReadOwnShip() {
    OwnShip s;
    const auto* ship = find<TDask_CtrlBoat>();
    if (!ship) return s;
    s.kind = ship->shipKind;
    for (int32_t r = 1; r <= MaxRows; ++r) s.stock[static_cast<size_t>(r)] = ship->supplies[static_cast<size_t>(r)];
    // The load amounts of the ship's parts: storerooms (food), quarters (sailors), the ammunition room.
    s.foodCapacity = ship->loadSums[1];
    s.sailorCapacity = ship->loadSums[2];
    s.ammunitionRoom = ship->loadSums[3];
    return s;
}

// Gives a row's amount as a number. Text that is not all digits counts as 0, and larger values
// stop at 99999999 so the result fits an int32.
int32_t TDask_SeaSupply::ValueOf(int32_t row) const {
    if (row < 1 || row > rowCount) return 0;
    const std::string& t = editors[static_cast<size_t>(row)]->Text();
    if (!IsAllDigits(t)) return 0;
    int64_t v = 0;
    for (char ch : t) v = v * 10 + (ch - '0');
    return v > 99'999'999 ? 99'999'999 : static_cast<int32_t>(v);
}

void TDask_SeaSupply::SetValue(int32_t row, int32_t value) {
    if (row < 1 || row > rowCount) return;
    editors[static_cast<size_t>(row)]->SetText(std::to_string(value < 0 ? 0 : value));
}

void TDask_SeaSupply::Open(std::string_view payload) {
    const std::vector<SupplyRecord> records = ReadSupplyPayload(kind, payload);
    own = ReadOwnShip();
    switch (kind) {
    case 1:
        for (const SupplyRecord& r : records) {
            // Kinds 1 and 2 have no row 8 on screen, so a record for it is dropped.
            if (r.row == 8) continue;
            onBoard[r.row] = r.first;
            SetValue(r.row, r.first);
        }
        break;
    case 2:
        for (const SupplyRecord& r : records) {
            if (r.row == 8) continue;
            // For kind 2 the first number is the most the ship may carry and the second what it
            // has now, which also becomes the lowest amount allowed.
            limit[r.row] = r.first;
            onBoard[r.row] = r.second;
            SetValue(r.row, r.second);
        }
        break;
    case 3:
        for (const SupplyRecord& r : records) {
            // For kind 3 both numbers describe the other ship: limit 500 with 300 aboard leaves
            // room for 200. The editors stay at 0, since they hold the amount to give.
            limit[r.row] = r.first;
            theirs[r.row] = r.second;
        }
        for (int32_t r = 1; r <= MaxRows; ++r) ownAmount[static_cast<size_t>(r)] = own.stock[static_cast<size_t>(r)];
        break;
    case 4:
        for (int32_t r = 1; r <= 7; ++r) {
            onBoard[static_cast<size_t>(r)] = own.stock[static_cast<size_t>(r)];
            SetValue(r, own.stock[static_cast<size_t>(r)]);
        }
        break;
    default: break;
    }
    if (kind == 2 || kind == 3) {
        // The ammunition rows share one room, so the first limit among rows 3..7 that is not zero
        // is taken as its size: limits 0, 120, 120 give 120.
        for (int32_t r = 3; r <= 7 && ammunitionRoom == 0; ++r) ammunitionRoom = limit[static_cast<size_t>(r)];
    } else {
        ammunitionRoom = own.ammunitionRoom;
    }
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TDask_SeaSupply::Close() {
    if (closed_) return;
    // The flag makes a second call do nothing. The pending ship value is cleared here, so a caller
    // that needs it must read it before closing.
    closed_ = true;
    PendingShipValue() = 0;
    CloseFormLater(this);
}

void TDask_SeaSupply::Increase(int32_t row) {
    if (row < 1 || row > rowCount) return;
    if (IsShellRow(row)) {
        if (PendingShipValue() == 7 || own.kind == 7) return notices::Notice("幽灵船不能补给弹药"_gbk, 0);
        if (own.kind == 8) return notices::Notice("爆炸船不能补给弹药"_gbk, 0);
    }
    if (!IsAllDigits(editors[static_cast<size_t>(row)]->Text())) return SetValue(row, 0);
    // Food and sailors rise by 100, ammunition by 10. The new amount may pass the limit for a
    // moment; ValidateRow then pulls it back.
    SetValue(row, ValueOf(row) + (row <= 2 ? 100 : 10));
    ValidateRow(row);
}

void TDask_SeaSupply::Decrease(int32_t row) {
    if (row < 1 || row > rowCount) return;
    const std::string& t = editors[static_cast<size_t>(row)]->Text();
    if (t == "0") return;
    if (!IsAllDigits(t)) return SetValue(row, 0);
    const int32_t v = ValueOf(row);
    // Supplies already aboard cannot be taken off, so the floor is the starting amount; aid can go
    // down to 0.
    const int32_t floor = kind == 3 ? 0 : onBoard[static_cast<size_t>(row)];
    // Steps by 10 while that stays at or above the floor, then by 1: with a floor of 95, 112 goes
    // to 102, then 101, 100 and on down to 95.
    if (v - 10 >= floor) SetValue(row, v - 10);
    else if (v - 1 >= floor) SetValue(row, v - 1);
    if (kind == 3) ownAmount[static_cast<size_t>(row)] = own.stock[static_cast<size_t>(row)] - ValueOf(row);
}

// The room left for one ammunition row once the other rows have their share: total 200 with 150 in
// the others leaves 50. The result is negative when the others already exceed the total.
int32_t TDask_SeaSupply::ShellRoomLeft(int32_t row, int32_t total) const {
    const int32_t last = kind == 3 ? 8 : 7;
    int32_t others = 0;
    for (int32_t r = 3; r <= last; ++r)
        if (r != row) others += ValueOf(r);
    return total - others;
}

void TDask_SeaSupply::Overload(int32_t row, const std::string& text) {
    // Repeated overloads of the same row give one notice, so holding plus does not flood the
    // player. Another row's overload arms it again: rows 3, 3, 4, 3 give three notices.
    if (lastOverloadRow == row) return;
    lastOverloadRow = row;
    notices::Notice(text, 0);
}

// Holds one row to its limits and writes the corrected amount back. Aid is checked against the
// other ship's room and the own stock; the other kinds stay between what is aboard and the
// capacity.
void TDask_SeaSupply::ValidateRow(int32_t row) {
    if (row < 1 || row > rowCount) return;
    const size_t i = static_cast<size_t>(row);
    if (editors[i]->Text().empty()) SetValue(row, 0);
    const int32_t c = ValueOf(row);
    const std::string& name = SupplyName(row);
    if (kind == 3) {
        const int32_t stock = own.stock[i];
        if (row <= 2) {
            // The receiver's room is checked before the own stock, and too much for it resets the
            // row to 0: with limit 500 and 300 aboard, 250 is over 200 and becomes 0.
            if (c > limit[i] - theirs[i]) {
                SetValue(row, 0);
                ownAmount[i] = stock;
                notices::Notice("援助"_gbk + name + "，已超载对方能容纳的最大量"_gbk, 0);
            } else if (c > stock) {
                // More than the own ship has: the whole own stock is given.
                SetValue(row, stock);
                ownAmount[i] = 0;
                notices::Notice("援助"_gbk + name + "，已超载我方的最大量"_gbk, 0);
            } else {
                ownAmount[i] = stock - c;
            }
            return;
        }
        const int32_t room = ShellRoomLeft(row, ammunitionRoom);
        if (c > room) {
            SetValue(row, 0);
            ownAmount[i] = stock;
            notices::Notice("援助"_gbk + name + "已超载，上限是"_gbk + std::to_string(room), 0);
        } else if (c > stock) {
            SetValue(row, stock);
            ownAmount[i] = 0;
            notices::Notice("援助"_gbk + name + "超过我方物资数量"_gbk, 0);
        } else {
            ownAmount[i] = stock - c;
        }
        return;
    }
    // An amount typed below what is aboard goes back up to it, as this window adds supplies and
    // never unloads them.
    if (c < onBoard[i]) return SetValue(row, onBoard[i]);
    if (row <= 2) {
        const int32_t cap = kind == 2 ? limit[i] : row == 1 ? own.foodCapacity : own.sailorCapacity;
        if (c > cap) {
            // A ship already over its capacity keeps what it has: cap 300 with 350 aboard gives
            // 350, not 300.
            SetValue(row, cap < onBoard[i] ? onBoard[i] : cap);
            Overload(row, name + "已超载，上限是"_gbk + std::to_string(cap));
        }
        return;
    }
    const int32_t total = kind == 2 ? ammunitionRoom : own.ammunitionRoom;
    const int32_t room = ShellRoomLeft(row, total);
    if (c > room) {
        // With a total of 200, 150 in the other rows and 20 aboard, typing 80 gives 50; were the
        // room only 10, the 20 aboard would stay.
        SetValue(row, room < onBoard[i] ? onBoard[i] : room);
        Overload(row, name + "已超载，弹药室总置入量是"_gbk + std::to_string(total));
    }
}

// Goes back to the amounts from opening: aid to 0 with the own stock whole again, other kinds to
// what was aboard.
void TDask_SeaSupply::Reset() {
    for (int32_t r = 1; r <= rowCount; ++r) {
        const size_t i = static_cast<size_t>(r);
        if (kind == 3) {
            SetValue(r, 0);
            ownAmount[i] = own.stock[i];
        } else {
            SetValue(r, onBoard[i]);
        }
    }
}

// Corrects the rows, totals the cost, collects the increases, and then checks money and crew
// before anything is bought. Each refusal closes the window without Finish, so a kind 1 window
// does not go on to sailing.
void TDask_SeaSupply::Confirm() {
    if (editingRow != 0) ValidateRow(editingRow);
    // A row changed without the editor's click (keyboard focus) is held to the same limits.
    for (int32_t r = 1; r <= rowCount; ++r)
        if (r != editingRow && ValueOf(r) != (kind == 3 ? 0 : onBoard[static_cast<size_t>(r)])) ValidateRow(r);
    int32_t zeros = 0;
    int64_t total = 0;
    std::string entries;
    for (int32_t r = 1; r <= rowCount; ++r) {
        const size_t i = static_cast<size_t>(r);
        if (editors[i]->Text().empty()) SetValue(r, 0);
        if (editors[i]->Text() == "0") ++zeros;
        // The aid window's rows are the amounts given; the others' are what the ship will carry.
        const int32_t added = ValueOf(r) - (kind == 3 ? 0 : onBoard[i]);
        if (rowCount == 7) total += int64_t{added} * SupplyUnitPrices[i];
        // An entry is the row byte and a u16 amount, 3 bytes in all. Unchanged rows are left out,
        // so empty entries mean nothing was added.
        if (added > 0) {
            entries += static_cast<char>(r);
            bytes::PutU16(entries, static_cast<uint16_t>(added > 0xFFFF ? 0xFFFF : added));
        }
    }
    auto* sender = find<Tzor_MsgSender>();
    // Before sailing, a refusal also sends ship command 18 with the byte 2; the other kinds send
    // nothing.
    auto doNotSail = [&] {
        if (kind == 1 && sender) sender->SendShipCommand(18, std::string(1, '\x02'));
    };
    // Aid comes from the own stock and costs nothing. Without a role the money counts as 0, so any
    // cost is refused.
    if (kind != 3) {
        const auto* role = find<Tzor_Role>();
        const int64_t money = role ? int64_t{role->Money()} : 0;
        if (total > money) {
            notices::Notice("钱不够"_gbk, 0);
            doNotSail();
            return Close();
        }
    }
    if (kind == 1 || kind == 4) {
        // The table is read just for kinds 1..8; any other ship kind needs no minimum crew.
        const int32_t minimum = own.kind >= 1 && own.kind <= 8 ? MinimumCrewTable[own.kind] : 0;
        if (ValueOf(2) < minimum) {
            notices::Notice("水手数不足(或水手室不够)，最小需要"_gbk + std::to_string(minimum), 0);
            doNotSail();
            return Close();
        }
    }
    if (!entries.empty()) {
        if (sender) {
            if (kind == 3) {
                std::string payload;
                // The receiving ship goes in front of the entries. It must be read before Finish,
                // because Close sets it to 0.
                bytes::PutI32(payload, PendingShipValue());
                sender->SendShipCommand(44, payload + entries);
                PendingShipValue() = 0;
            } else {
                sender->SendShipCommand(kind == 2 ? 26 : 21, entries);
            }
        }
        return Finish();
    }
    // Nothing was added and all seven rows are 0, so the player is asked first. The window stays
    // open until the answer, and the callback looks it up again because it may be closed by then.
    if (kind != 3 && zeros == 7) {
        if (auto* ask = find<Tzor_OKCancelForm>()) {
            ask->AskWithId(0, "倘若不补给任何物资，船身会动不了，确定不补给吗？"_gbk, [](bool ok, int32_t) {
                if (auto* w = find<TDask_SeaSupply>()) w->ConfirmNoSupply(ok);
            });
            return;
        }
    }
    Finish();
}

void TDask_SeaSupply::ConfirmNoSupply(bool ok) {
    if (ok) return Finish();
    // On a no, the window becomes modal again so the player can go on filling it in.
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, this);
}

void TDask_SeaSupply::Finish() {
    // Both values are copied before Close, so the rest does not depend on the closing window's
    // fields.
    const uint8_t shipKind = own.kind;
    const bool beforeSailing = kind == 1;
    Close();
    if (!beforeSailing) return;
    // Ship kinds 1 and 8 skip the crew invitation and go straight to the question about putting to
    // sea.
    if (shipKind != 1 && shipKind != 8) {
        if (!find<TDask_InvitManGetOnShip>()) FormInstance<TDask_InvitManGetOnShip>().Open();
    } else {
        AskPutToSea();
    }
}

void TDask_SeaSupply::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    const int32_t L = left, T = top;
    SupplyText(L + 65, T + 59, 0x07FF, "补给品"_gbk);
    if (kind == 3) {
        SupplyText(L + 170, T + 59, 0x07FF, "援助数量"_gbk);
        SupplyText(L + 290, T + 59, 0x07FF, "我船数量"_gbk);
    } else {
        SupplyText(L + 180, T + 59, 0x07FF, "数  量"_gbk);
        SupplyText(L + 300, T + 59, 0x07FF, "价  格"_gbk);
    }
    for (int32_t r = 1; r <= rowCount; ++r) {
        const size_t i = static_cast<size_t>(r);
        SupplyText(L + 57, T + SupplyNameTop[i], 0xFFFF, SupplyName(r));
        // The right column is the own stock left for aid, otherwise the cost of the increase.
        // While a typed amount is below what is aboard, the cost shows as negative until the row
        // is validated.
        const int64_t shown = kind == 3 ? ownAmount[i] : int64_t{ValueOf(r) - onBoard[i]} * SupplyUnitPrices[i];
        SupplyText(L + 295, T + SupplyNameTop[i], 0xF800, std::to_string(shown));
    }
}

void TDask_SeaSupply::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The picture and texts go down first so that the editors and buttons, updated as children,
    // appear on top of them.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

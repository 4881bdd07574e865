#include "sea/transport/cart_goal.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/transport/cart_lines.h"
#include "sea/transport/cart_manager.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t NoTicketCost = 1'000'000;

}  // namespace

CartTicketCover ReadCartTicketValue(uint16_t value) {
    return {(value >> 3) & 0x1F, (value >> 8) & 0x07, (value >> 11) & 0x1F};
}

OwnWalkingGroup FindOwnWalkingGroup() {
    OwnWalkingGroup g;
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!own || own->groupLeader == 0) return g;
    g.inGroup = true;
    g.leads = own->groupLeader == own->id;
    if (!g.leads) return g;
    if (auto* groups = find<Tzor_GroupManager>())
        if (const Tzor_Group* group = groups->GetGroup(groups->IndexOfGroup(own->id)))
            for (int32_t id : group->members)
                if (id != own->id && g.members.size() < Tzor_Group::MaxMembers) g.members.push_back(id);
    return g;
}

TDask_CartGoal::TDask_CartGoal() {
    SetBounds(290, 110, 238, 210);
    UiPainter& paint = Painter();
    background_ = paint.FindPic("add005");
    frame_ = paint.FindPic("yes003");
    confirmButton = MakeCartButton(this, 55, 160, 48, 20, "yes001", [this] { ConfirmClick(); });
    cancelButton = MakeCartButton(this, 140, 160, 48, 20, "yes002", [this] { CancelClick(); });
    listButton = MakeCartButton(this, 181, 111, 17, 20, "ivt005", [this] { ListButtonClick(); });
    pop = new TDask_CartGoalPop(names);
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(pop);
    visible = true;
}

TDask_CartGoal::~TDask_CartGoal() {
    forget<TDask_CartGoal>(this);
    FreeCartPop(pop);
}

void TDask_CartGoal::OpenForVehicle(int32_t aVehicleId, int32_t aLine, int32_t aStation) {
    names.clear();
    positions.clear();
    vehicleId = aVehicleId;
    line = static_cast<uint8_t>(cartline::IsLine(aLine) ? aLine : 0);
    station = static_cast<uint8_t>(aStation >= 0 && aStation <= 255 ? aStation : 0);
    position = static_cast<uint8_t>(LineTable::Position(line, station));
    currentName = LineTable::StopName(line, position);
    // A vehicle standing somewhere its line does not stop offers no destination.
    if (position != 0)
        for (int32_t q = position + 1; q <= LineTable::StopCount(line); ++q) {
            names.push_back(LineTable::StopName(line, q));
            positions.push_back(q);
        }
    pop->SetItemCount(static_cast<int32_t>(names.size()));
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

int32_t TDask_CartGoal::TicketCost(int32_t from, int32_t to, int32_t kind) {
    if (kind < 1 || kind > 7) return NoTicketCost;
    return (to - from) * 2000 * kind;
}

bool TDask_CartGoal::FindTicket(int32_t destination, int32_t persons) {
    ticketItem = ticketValue = 0;
    ticketUses = passDestination = 0;
    const auto* role = find<Tzor_Role>();
    if (!role || line == 0) return false;
    const BagPage& page = role->Page(3);
    const int32_t used = std::clamp(page.length, 0, BagPage::Slots);
    const bool inGroup = FindOwnWalkingGroup().inGroup;
    const int32_t ticket = LineTable::TicketItem(line);
    int32_t best = NoTicketCost;
    bool found = false;
    for (int32_t i = 0; i < used; ++i) {
        const InventorySlot& s = page.slots[static_cast<size_t>(i)];
        if (s.item != ticket) continue;
        const CartTicketCover c = ReadCartTicketValue(s.value);
        if (c.from > position || c.to < destination) continue;
        if (inGroup ? !(persons == 1 || c.persons >= persons) : c.persons != 1) continue;
        const int32_t cost = TicketCost(c.from, c.to, c.persons);
        if (cost >= best) continue;
        best = cost;
        found = true;
        ticketItem = s.item;
        ticketValue = s.value;
        ticketUses = s.uses;
    }
    if (found) return true;
    for (int32_t pass = FirstPass; pass <= LastPass; ++pass)
        for (int32_t i = 0; i < used; ++i) {
            const InventorySlot& s = page.slots[static_cast<size_t>(i)];
            if (s.item != pass) continue;
            ticketItem = s.item;
            ticketValue = s.value;
            ticketUses = s.uses;
            passDestination = static_cast<uint8_t>(destination);
            found = true;
            break;
        }
    return found;
}

std::string TDask_CartGoal::BuildRequest(int32_t persons) const {
    std::string out(1, static_cast<char>(persons == 1 ? 1 : 3));
    bytes::PutU16(out, static_cast<uint16_t>(vehicleId));
    out += static_cast<char>(station);
    bytes::PutU16(out, ticketItem);
    bytes::PutU16(out, ticketValue);
    out += static_cast<char>(ticketUses);
    if (passDestination != 0) out += static_cast<char>(passDestination);
    if (persons != 1) {
        const auto* men = find<Tzor_ManManager>();
        bytes::PutI32(out, men ? men->ownId : 0);
        for (int32_t id : FindOwnWalkingGroup().members) bytes::PutI32(out, id);
    }
    return out;
}

void TDask_CartGoal::ConfirmClick() {
    const int32_t row = pop ? pop->selected : -1;
    if (row >= 0 && row < static_cast<int32_t>(positions.size())) {
        const OwnWalkingGroup group = FindOwnWalkingGroup();
        const int32_t persons = group.leads ? static_cast<int32_t>(group.members.size()) + 1 : 1;
        if (FindTicket(positions[static_cast<size_t>(row)], persons)) {
            if (auto* sender = find<Tzor_MsgSender>()) sender->SendTransportCommand(BuildRequest(persons));
            // Further boarding clicks wait for the answer.
            if (auto* carts = find<TDask_CartManager>()) carts->BoardingPending = true;
        } else {
            notices::Notice("身上无符合的票"_gbk, 0);
        }
    }
    CloseWindow();
}

void TDask_CartGoal::ListButtonClick() {
    if (pop) pop->Popup(left + 52, top + 130);
}

void TDask_CartGoal::CloseWindow() {
    if (closed_) return;
    closed_ = true;
    FreeCartPop(pop);
    CloseFormLater(this);
}

void TDask_CartGoal::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawPicRect(frame_, left + 45, top + 105, UiRect{0, 0, 106, 32}, true);
    paint.DrawPicRect(frame_, left + 151, top + 105, UiRect{105, 0, 158, 32}, true);
    paint.DrawText(2, left + 68, top + 22, 0, 0x001F, 0, 144, 24, currentName, true);
    paint.DrawText(0, left + 72, top + 50, 0, 0x0841, 0, 144, 20, LineTable::Name(line), true);
    paint.DrawText(0, left + 45, top + 73, 0, 0x0841, 0, 144, 20, "请选择欲到达的站名"_gbk, true);
    if (pop && pop->selected >= 0 && pop->selected < static_cast<int32_t>(names.size()))
        paint.DrawText(0, left + 60, top + 114, 0, 0xFFFF, 0, 144, 20, names[static_cast<size_t>(pop->selected)], true);
}

/*
 * Shows one form in three modes, shipyard menu, harbour menu and ship market, and turns clicks on
 * its rows into ship commands or further windows. OpenFromService builds the menus from a number
 * and OpenMarket fills the market from a message; both go through Open and FinishOpen, which take
 * focus and modal state. MouseDown finds the row with RowAt and passes it to the handler for the
 * mode. In the market, the row list, the scroll bar's count and selectedRow have to change
 * together, because a purchase is confirmed later against the selected row.
 */
#include "sea/windows/main_sel_form.h"

#include <algorithm>
#include <array>

#include "account/dask_form.h"
#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "sea/ship_files.h"
#include "sea/ship_lists.h"
#include "sea/shipyard_shared.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/windows/do_new_boat.h"
#include "sea/windows/sea_supply.h"
#include "hud/hud_button.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "platform/files.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// These values index the row pitches in LayOut and choose the rows in HarbourRows. The market uses
// kind 1, outside this set, and Close tests for it.
enum : uint8_t {
    HarbourShipyard = 2,  // build, rebuild, repair
    HarbourPlain = 3,     // launch, buy, sell, supply
    HarbourSupply = 4,    // supply, repair
    HarbourConsign = 5,   // the plain harbour and consignment
};

void HarbourSend(uint8_t sub, std::string_view payload = {}) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(sub, payload);
}

void HarbourModal(Tzor_GrBasic* w) {
    if (auto* m = find<Tzor_MenuHandler>(); m && w) m->SetModal(true, w);
}

// The click handlers go by position, so the order here must match their row numbers. The
// consignment harbour adds its extra row at the end, which lets both harbours share rows 0 to 3 in
// HarbourRow.
std::vector<std::string> HarbourRows(uint8_t mode, uint8_t kind) {
    if (mode == TDask_MainSelForm::Shipyard) return {"造 新 船"_gbk, "改    造"_gbk, "修    理"_gbk};
    switch (kind) {
        case HarbourConsign: return {"领船出海"_gbk, "买    船"_gbk, "賣    船"_gbk, "補    給"_gbk, "寄卖船只"_gbk};
        case HarbourPlain: return {"领船出海"_gbk, "买    船"_gbk, "賣    船"_gbk, "補    給"_gbk};
        case HarbourSupply: return {"補    給"_gbk, "修    理"_gbk};
        default: return {};
    }
}

// Why the own character may not take a ship out: pet, mercenary, escort cargo, then a following mount.
std::string LaunchRefusal() {
    if (const auto* role = find<Tzor_Role>()) {
        if (role->HasPetWithPlayer()) return "宠物不能带上船"_gbk;
        if (role->CurrentMercenary()) return "佣兵不能带上船"_gbk;
        if (role->IsCarryingEscortCargo()) return "运镖不能上船"_gbk;
    }
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (own && own->horse) return "带马不能上船"_gbk;
    return {};
}

// The name has to stay at the front: MarketClick, SelectedStillAsked and BoughtShipNameEntered cut
// it back out of this text. When every part fits its column, a row is 16 + 2 + 10 + 10 = 38 bytes
// long.
std::string MarketRowText(const shiplists::MarketEntry& e) {
    return PadRight(e.name, 16) + "  " + PadRight(ShipKindName(e.kind), 10) + PadLeft(std::to_string(e.price), 10);
}

}  // namespace

TDask_MainSelForm::TDask_MainSelForm(uint8_t aMode, uint8_t aKind) : mode(aMode), kind(aKind) { LayOut(); }

TDask_MainSelForm::~TDask_MainSelForm() { forget<TDask_MainSelForm>(this); }

void TDask_MainSelForm::LayOut() {
    // Indexed by kind, so that few rows are spread wide and many sit close. Kind 3 has four rows,
    // at 135, 182, 229 and 276 below the window's top; kind 4 has two, at 135 and 230.
    static constexpr std::array<uint8_t, 6> pitches = {21, 21, 63, 47, 95, 38};
    rowPitch = kind < pitches.size() ? pitches[kind] : 21;
    firstRowTop = mode == Market ? 100 : 135;
    normalColour = mode == Shipyard ? 0x001F : mode == Harbour ? 0x07FF : 0xFFFF;
    const bool market = mode == Market;
    SetBounds(280, market ? 15 : 45, market ? 399 : 335, market ? 507 : 436);
    picture = Painter().FindPic(market ? "seaf17" : mode == Shipyard ? "seaf01" : "seaf06");
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 296, 1, 23, 23, market ? "seaf20" : "seaf08", [this] { Close(); });
    if (market) {
        scrollBar = new TDask_ScrollBar(this);
        scrollBar->SetBounds(360, 87, 15, 360);
        scrollBar->rowHeight = 20;
        scrollBar->SetUpButtonPicture("scr001");
        scrollBar->SetDownButtonPicture("scr002");
        scrollBar->SetThumbPicture("scr003");
        scrollBar->SetVisible(true);
    }
    visible = enabled = true;
}

void TDask_MainSelForm::OpenFromService(int32_t menu) {
    // A menu or market that is already open stays as it is; the request is dropped.
    if (find<TDask_MainSelForm>() || !find<Tzor_MenuHandler>()) return;
    // The tens carry the mode and the units the kind: 35 splits into m = 3 and k = 5. Both are
    // checked before the casts to uint8_t, so an out-of-range number cannot wrap into a valid one.
    const int32_t m = menu / 10, k = menu % 10;
    if (m < Shipyard || m > Harbour || k < HarbourShipyard || k > HarbourConsign) return;
    FormInstance<TDask_MainSelForm>(static_cast<uint8_t>(m), static_cast<uint8_t>(k)).Open({});
}

void TDask_MainSelForm::OpenMarket(std::string_view payload) {
    if (auto* open = find<TDask_MainSelForm>(); open && open->mode != Market) {
        // A harbour menu gives way; it has told the server nothing that needs undoing.
        open->closed_ = true;
        CloseFormLater(open);
    }
    TDask_MainSelForm* w = find<TDask_MainSelForm>();
    if (!w) {
        if (!find<Tzor_MenuHandler>()) return;
        w = &FormInstance<TDask_MainSelForm>(uint8_t{Market}, uint8_t{1});
    }
    w->Open(payload);
}

void TDask_MainSelForm::Open(std::string_view payload) {
    if (mode != Market) {
        rows = HarbourRows(mode, kind);
        return FinishOpen();
    }
    // A market that is already open is filled afresh. The selection goes too, since its index
    // would otherwise point into the new list.
    market.clear();
    selectedRow = -1;
    bytes::Cursor in(payload);
    try {
        while (!in.AtEnd()) {
            const shiplists::MarketEntry e = shiplists::ReadMarketEntry(in);
            // The name's byte length is kept next to the padded row text, because the padding
            // hides where the name ends and the purchase message needs the exact bytes.
            market.push_back({e.id, e.price, static_cast<uint8_t>(e.name.size()), MarketRowText(e)});
        }
    } catch (...) {
        // The entries read so far are shown; the message's guard hears of the bad one.
        FinishOpen();
        throw;
    }
    FinishOpen();
}

void TDask_MainSelForm::FinishOpen() {
    if (mode == Market) {
        scrollBar->SetItemCount(static_cast<int32_t>(market.size()));
        LoadShipItems();
    }
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TDask_MainSelForm::LoadShipItems() {
    // Emptied first, so a missing or unreadable file leaves no equipment names from an earlier
    // load. The file is read again on every market opening.
    shipItems.clear();
    std::string file;
    const auto path = ResolveDataPath("dat\\ShipItem.dat");
    if (!path || !platform::ReadWholeFile(*path, file)) return;
    try {
        shipItems = ReadShipItems(file);
    } catch (const RangeError&) {
        shipItems.clear();  // a table cut short names no equipment
    }
}

void TDask_MainSelForm::AddMarketEntry(std::string_view record) {
    bytes::Cursor in(record);
    const shiplists::MarketEntry e = shiplists::ReadMarketEntry(in);
    // Appending leaves existing indices alone, so selectedRow needs no change. The record is read
    // in full first; if that throws, the list is untouched.
    market.push_back({e.id, e.price, static_cast<uint8_t>(e.name.size()), MarketRowText(e)});
    if (scrollBar) scrollBar->SetItemCount(static_cast<int32_t>(market.size()));
}

void TDask_MainSelForm::RemoveMarketEntry(std::string_view record) {
    const uint8_t id = bytes::At(record, 0);
    const auto it = std::find_if(market.begin(), market.end(), [id](const MarketRow& r) { return r.id == id; });
    if (it == market.end()) return;
    const auto index = static_cast<int32_t>(it - market.begin());
    market.erase(it);
    // The selection stays on the entry it named: later entries move up one.
    if (selectedRow == index) selectedRow = -1;
    else if (selectedRow > index) --selectedRow;
    if (scrollBar) scrollBar->SetItemCount(static_cast<int32_t>(market.size()));
}

std::string TDask_MainSelForm::GetShipItemName(uint8_t id) const { return shiplists::ShipItemName(shipItems, id); }

UiRect TDask_MainSelForm::MenuRow(int32_t i) const {
    const int32_t y = top + firstRowTop + i * rowPitch;
    return {left + 135, y, left + 224, y + RowHeight};
}

// Returns an index into rows or market, or -1. In the market the visible line is shifted by the
// scroll position: with firstRow at 5, the third line is entry 7. Where rows overlap, the lower
// one wins.
int32_t TDask_MainSelForm::RowAt(int32_t x, int32_t y, bool clicked) const {
    int32_t found = -1;
    if (mode != Market) {
        for (int32_t i = 0; static_cast<size_t>(i) < rows.size(); ++i)
            if (MenuRow(i).Holds(x, y)) found = i;
        return found;
    }
    const int32_t first = scrollBar ? scrollBar->firstRow : 0;
    // A click counts only from 135 pixels in, while hovering lights a row from its text start at
    // 40.
    const int32_t from = left + (clicked ? 135 : 40);
    for (int32_t i = 0; i < MarketRowsShown; ++i) {
        const int32_t entry = i + first;
        if (entry < 0 || static_cast<size_t>(entry) >= market.size()) break;
        const int32_t rowTop = top + firstRowTop + i * MarketRowPitch;
        if (UiRect{from, rowTop, left + 350, rowTop + RowHeight}.Holds(x, y)) found = entry;
    }
    return found;
}

void TDask_MainSelForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t row = RowAt(x, y, true);
    if (row < 0) return;
    // Stored before the handlers run. In the market it stays set while the buyer looks at the
    // ship, and RemoveMarketEntry keeps it on that entry.
    selectedRow = row;
    if (mode == Shipyard) return ShipyardRow(row);
    if (mode == Market) return MarketClick(row);
    if (kind == HarbourSupply) return SeaSupplyRow(row);
    HarbourRow(row);
}

void TDask_MainSelForm::ShipyardRow(int32_t row) {
    Close();
    if (row == 0) {
        if (find<Tzor_MenuHandler>()) FormInstance<TDask_DoNewBoat>(1).Open(1);
    } else if (row == 1) {
        HarbourSend(9);
    } else if (row == 2) {
        HarbourSend(22);
    }
}

void TDask_MainSelForm::HarbourRow(int32_t row) {
    // Buying is handled before the Close below, because the name prompt's answer has to find this
    // form again. A lack of money or fishing skill therefore leaves the menu open too.
    if (row == 1) {
        const auto* role = find<Tzor_Role>();
        if (!role || role->Money() < static_cast<uint32_t>(LaunchMoney)) return notices::Notice("钱不够"_gbk, 0);
        if (role->lifeSkillTier1[9] < BuyFishingLevel) return notices::Notice("捕鱼技能不足"_gbk, 0);
        if (auto* input = find<Tzor_TextInputForm>())
            input->AskText("请输入船名"_gbk, [](bool ok, const std::string& text) {
                if (auto* w = find<TDask_MainSelForm>()) w->NewShipNameEntered(ok, text);
            });
        return;
    }
    // Read before Close, so nothing after it depends on the form any more.
    const bool consign = kind == HarbourConsign;
    Close();
    switch (row) {
        case 0:
            // The menu has already closed here, so a refused launch leaves just the notice.
            if (const std::string refusal = LaunchRefusal(); !refusal.empty()) return notices::Notice(refusal, 0);
            return HarbourSend(11);
        case 2: return HarbourSend(27);
        case 3: return HarbourSend(24);
        case 4:
            if (consign) FillListWindow(255, 105, {});
            return;
        default: return;
    }
}

void TDask_MainSelForm::SeaSupplyRow(int32_t row) {
    Close();
    if (row == 0) {
        // With the boat control window present the supply window opens directly; otherwise a
        // command is sent, the same one as the harbour's supply row.
        if (find<TDask_CtrlBoat>()) {
            TDask_SeaSupply::OpenWindow(4, {});
        } else {
            HarbourSend(24);
        }
    } else if (row == 1) {
        HarbourSend(22);
    }
}

// Remembers which ship was asked about by id and trimmed name. The id alone would not do for
// SelectedStillAsked if it came to stand for another ship in the meantime.
void TDask_MainSelForm::MarketClick(int32_t entry) {
    const MarketRow& r = market[static_cast<size_t>(entry)];
    askedId = r.id;
    askedName = shiplists::TrimBlanks(CutGbkWhole(r.text, shiplists::NameBytes));
    HarbourSend(68, std::string(1, static_cast<char>(r.id)));
}

// Cuts and trims the name exactly as MarketClick did; any difference between the two would make an
// unchanged entry look sold.
bool TDask_MainSelForm::SelectedStillAsked() const {
    if (selectedRow < 0 || static_cast<size_t>(selectedRow) >= market.size()) return false;
    const MarketRow& r = market[static_cast<size_t>(selectedRow)];
    return r.id == askedId && shiplists::TrimBlanks(CutGbkWhole(r.text, shiplists::NameBytes)) == askedName;
}

void TDask_MainSelForm::NewShipNameEntered(bool ok, const std::string& text) {
    if (ok && !text.empty()) {
        // With no name check installed every name is refused. The form closes in each case: after
        // sending, after a refusal, and when the prompt was cancelled or left empty.
        const auto& acceptable = TheShipyardWindowHooks().acceptableName;
        if (acceptable && acceptable(text)) HarbourSend(51, text);
        else notices::Notice("请输入适当的文字"_gbk, 0);
    }
    Close();
}

void TDask_MainSelForm::BoughtShipNameEntered(bool ok, const std::string& text) {
    TDask_Form* list = find<TDask_Form>();
    // Cancelling gives the input back to the list window that asked; without one, HarbourModal
    // does nothing.
    if (!ok) return HarbourModal(list);
    if (shiplists::TrimBlanks(text).empty()) return;
    const auto& acceptable = TheShipyardWindowHooks().acceptableName;
    if (!acceptable || !acceptable(text)) return notices::Notice("请输入适当的文字"_gbk, 0);
    // The entry may have been sold while the name was typed; the selection follows removals, so it
    // names the asked ship or nothing.
    if (!SelectedStillAsked()) {
        notices::Notice("船已售出"_gbk, 0);
        if (list) list->Close();
        return HarbourModal(this);
    }
    const MarketRow& r = market[static_cast<size_t>(selectedRow)];
    // The message holds the id, the old name's length, the old name and then the new name. Only
    // the old name needs a length, as the new one runs to the end: a 6-byte old name and a 4-byte
    // new one make 1 + 1 + 6 + 4 = 12 bytes.
    std::string payload(1, static_cast<char>(r.id));
    payload.push_back(static_cast<char>(r.nameLength));
    payload += r.text.substr(0, r.nameLength);
    payload += CutGbkWhole(text, shiplists::NameBytes);
    HarbourSend(67, payload);
    if (list) list->Close();
    HarbourModal(this);
}

void TDask_MainSelForm::Close() {
    // Several paths can close the same form; the flag makes sure the market's closing command goes
    // out once.
    if (closed_) return;
    closed_ = true;
    if (mode == Market && kind == 1) HarbourSend(69);
    CloseFormLater(this);
}

void TDask_MainSelForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    if (mode != Market) return;
    UiPainter& p = Painter();
    p.DrawText(0, left + 40, top + 60, 0, 0x07FF, 0, 300, 20, "船名"_gbk, true);
    p.DrawText(0, left + 182, top + 60, 0, 0x07FF, 0, 300, 20, "等级"_gbk, true);
    p.DrawText(0, left + 310, top + 60, 0, 0x07FF, 0, 300, 20, "价钱"_gbk, true);
}

void TDask_MainSelForm::DrawRow(int32_t x, int32_t y, int32_t width, const std::string& text, bool lit) {
    Painter().DrawText(0, x, y, 0, lit ? hoverColour : normalColour, lit ? hoverBackground : 0, width, 20, text, !lit);
}

void TDask_MainSelForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const int32_t px = manager.pointerX, py = manager.pointerY;
    if (mode != Market) {
        for (int32_t i = 0; static_cast<size_t>(i) < rows.size(); ++i) {
            // A menu row stays lit after a click as well as under the pointer, which shows while
            // the buy prompt leaves the menu open.
            const bool lit = i == selectedRow || MenuRow(i).Holds(px, py);
            DrawRow(left + 135, top + firstRowTop + i * rowPitch, 144, rows[static_cast<size_t>(i)], lit);
        }
    } else {
        const int32_t hovered = RowAt(px, py, false);
        const int32_t first = scrollBar ? scrollBar->firstRow : 0;
        for (int32_t i = 0; i < MarketRowsShown; ++i) {
            const int32_t entry = i + first;
            // Stops at the end of the list, so a market shorter than the visible area leaves the
            // remaining lines blank.
            if (entry < 0 || static_cast<size_t>(entry) >= market.size()) break;
            const bool lit = entry == hovered || entry == selectedRow;
            DrawRow(left + 40, top + firstRowTop + i * MarketRowPitch, 350, market[static_cast<size_t>(entry)].text, lit);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
